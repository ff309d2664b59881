#pragma once
// Fixtures of the statement tests: a period database whose chart has month
// pairs, accounts with movements in cents, and frames written as rows.
#include "journal/saldokentat.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include "platform/system/tekstitiedosto.h"

#include <QStringList>

// A frame row: text, first account, last account, type.
inline RunkoRivi Rivi(const QString& teksti, const QString& pienin = {}, const QString& suurin = {},
                      const QString& kerroin = {})
{
    return RunkoRivi{teksti, pienin, suurin, kerroin};
}

inline TpRunko Runko(const QList<RunkoRivi>& rivit)
{
    TpRunko r;
    r.Aseta(rivit);
    return r;
}

class TpKirjanpito : public TestiKirjanpito {
public:
    explicit TpKirjanpito(int kuukausia)
    {
        for (int k = 1; k <= kuukausia; ++k) saldokentat::LisaaSeuraavaPari(db());
    }
    // Sets an account's debit and credit of month m (0 the opening pair), in cents.
    void Kirjaa(const QString& tili, int m, qint64 debet, qint64 kredit)
    {
        Tietue_t(tili);
        const QString d = m == 0 ? QStringLiteral("Tilinavausdebet") : saldokentat::DebetNimi(m);
        const QString k = m == 0 ? QStringLiteral("Tilinavauskredit") : saldokentat::KreditNimi(m);
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = ?, \"%2\" = ? WHERE Tilinumero = ?").arg(d, k),
                     {double(debet) / 100.0, double(kredit) / 100.0, tili});
    }

private:
    void Tietue_t(const QString& tili)
    {
        if (!tilit_.contains(tili)) {
            LisaaTili(tili, QStringLiteral("Tili ") + tili);
            tilit_ << tili;
        }
    }
    QStringList tilit_;
};

// The grid as text, one line per row, cells joined by " | ".
inline QString Ruudukko(const TpTaulukko& t)
{
    QStringList rivit;
    for (int i = 1; i <= t.Riveja(); ++i) {
        QStringList solut;
        for (int c = 1; c <= t.Sarakkeita(); ++c) solut << t(i, c);
        rivit << solut.join(QStringLiteral(" | "));
    }
    return rivit.join(QLatin1Char('\n'));
}

// The expected text beside the tests ("odotetut/<name>"); with
// TAMLOR_KIRJOITA_ODOTETUT set the text is written there first.
inline QString Odotettu(const char* nimi, const QString& nyt)
{
    const QString polku = QStringLiteral("odotetut/") + QString::fromLatin1(nimi);
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(polku, nyt.toUtf8());
    return QString::fromUtf8(LueTavut(polku));
}
