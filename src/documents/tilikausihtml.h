#pragma once
// The period report as one self-contained web page: the statements of this
// and the previous period, the same by account, the journal and the general
// ledger, joined by anchors and a navigation bar. The page is Windows-1252
// (declared in its head), every text from the books is escaped, and the
// file is streamed under a temporary name and put in place only when whole.
#include "ledger/vuodenpkhtml.h"
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

struct TilikausiHtmlAsetukset {
    QString otsikko;  // the page title; empty: "Tilikausituloste - company"
    enum class Tyyli { Oletus, Arial, OmaFontti, OmaCss };
    Tyyli tyyli = Tyyli::Oletus;
    QString omaTyyli;  // the user's own font rule or style block, written as typed
    QString tslOtsikot[2], taseOtsikot[2];
    QString yhteensaSana;
    bool taseEnsin = false;
    VuodenPkHtmlLinkit linkit;
    bool eiTosnoLinkkiaPvk = false;  // journal voucher numbers without links
    bool kkSummatPvk = true;         // month totals under each journal
    bool kkValiPvk = true;           // a blank row after each journal
    bool kuukausisaldotPk = true;    // month totals in the ledger
    QString edellinenKausi;          // the previous period's database (may not exist)
    QString runko;                   // the statement frame file
};

// The page title from a pattern: when the balance-sheet heading is a date
// (d.m.yyyy), %1 the company, %2 its month without a leading zero, %3 the
// year's last two digits, %4 the year; %5 always the income-statement
// heading. One pass: inserted text is not searched again.
QString TilikausiHtmlOtsikko(const QString& kuvio, const QString& taseOtsikko, const QString& tslOtsikko);

// Writes the report to `polku`. False on failure (reported); the previous
// file at `polku` then stays as it was.
bool TilikausitulosteHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a,
                          const QString& polku);
