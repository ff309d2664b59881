#pragma once
// A journal row for the tests: number, type, accounts and amount on 1.1.2026.
#include "journal/pvkrivi.h"

#include <QString>
#include <QVariant>

inline PvkRivi Rivi(QVariant nro, const QString& laji, const QString& debet, const QString& kredit, QVariant summa,
                    const QString& selite = QString())
{
    PvkRivi r;
    r[kTositenumero] = nro;
    r[kPaivamaara] = QStringLiteral("1.1.2026");
    r[kTositelaji] = laji;
    r[kSelite1] = selite;
    r[kDebet] = debet;
    r[kKredit] = kredit;
    r[kSumma] = summa;
    return r;
}
