#pragma once
// One row of a journal: the fields at ordinals 0 to 10, as the journal grid
// numbers its columns. The hidden order column is not part of it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

enum PvkKentta : int {
    kTositenumero = 0,
    kPaivamaara,
    kTositelaji,
    kKustannuspaikka,
    kLaskunnumero,
    kSelite1,
    kSelite2,
    kDebet,
    kKredit,
    kSumma,
    kTunniste,
    kPvkKenttia
};

using PvkRivi = std::array<QVariant, kPvkKenttia>;

// The field names of a journal table, ordinals 0 to 10.
inline const QStringList& PvkKenttaNimet()
{
    static const QStringList n = {QStringLiteral("Tositenumero"), QStringLiteral("Paivamaara"),
                                  QStringLiteral("Tositelaji"),   QStringLiteral("Kustannuspaikka"),
                                  QStringLiteral("Laskunnumero"), QStringLiteral("Selite1"),
                                  QStringLiteral("Selite2"),      QStringLiteral("Debet"),
                                  QStringLiteral("Kredit"),       QStringLiteral("Summa"),
                                  QStringLiteral("Tunniste")};
    return n;
}

// An account side that names an account: not empty, "****" or "????" after trimming.
inline bool OnTiliPuoli(const QString& tili)
{
    const QString t = tili.trimmed();
    return !t.isEmpty() && t != QStringLiteral("****") && t != QStringLiteral("????");
}
