/*
 * Picks the chart's balance columns up to a chosen month and turns one account's cells into
 * opening, month and closing figures. The calculation relies on the column order: debit and credit
 * alternate, and the last pair is the open month.
 */
#include "journal/tilinsaldot.h"

#include "common/kaksdes.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <cmath>

QStringList SaldoSarakkeet(Tietokanta& db, const QString& debetKentta, const QString& kreditKentta)
{
    QStringList nimet;
    for (const Kentta& k : db.Kentat(QStringLiteral("Tilikartta"))) nimet << k.nimi;
    const qsizetype alku = nimet.indexOf(QStringLiteral("Tilinavausdebet"));
    const qsizetype debet = nimet.indexOf(debetKentta);
    const qsizetype kredit = nimet.indexOf(kreditKentta);
    if (alku < 0 || nimet.value(alku + 1) != QStringLiteral("Tilinavauskredit") || debet < alku || kredit != debet + 1)
        throw Virhe(virhe::EiKokoelmassa,
                    QStringLiteral("Tilikartasta puuttuvat kuukauden saldosarakkeet %1 ja %2.").arg(debetKentta, kreditKentta));
    return nimet.mid(alku, kredit - alku + 1);
}

bool OnkoTilillaSaldoja(const std::vector<qint64>& solut)
{
    for (qint64 s : solut)
        if (s != 0) return true;
    return false;
}

TilinSaldot LaskeTilinSaldot(const std::vector<qint64>& solut)
{
    TilinSaldot t;
    const size_t n = solut.size();
    if (n < 2) return t;
    qint64 debet = 0, kredit = 0;
    // Stops before the last pair. Cells 500, 0, 200, 50, 30, 80 give the opening balance 700 - 50
    // = 650, the month 30 - 80 = -50 and the closing balance 600. Fewer than two cells give zeros.
    for (size_t i = 0; i + 2 < n; i += 2) {
        debet += solut[i];
        kredit += solut[i + 1];
    }
    t.alkusaldo = debet - kredit;
    t.kuunDebet = solut[n - 2];
    t.kuunKredit = solut[n - 1];
    t.kuunSaldo = t.kuunDebet - t.kuunKredit;
    t.loppusaldo = t.alkusaldo + t.kuunSaldo;
    return t;
}
