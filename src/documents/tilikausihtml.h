#pragma once
// The period report as one self-contained web page: the statements of this
// and the previous period, the same by account, the journal and the general
// ledger, joined by anchors and a navigation bar. The page is Windows-1252
// (declared in its head), every text from the books is escaped, and the
// file is streamed under a temporary name and put in place only when whole.
#include "ledger/vuodenpkhtml.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <functional>
#include <optional>

class Kirjanpitoistunto;
class Ruutuajo;
class Tietokanta;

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
    // The journals of the journal section by serial, as narrowed in the
    // whole-period journal window; 0: the whole period.
    int pvkEnsimmainen = 0, pvkViimeinen = 0;
};

// The user's own body font rule and style block as the settings window
// offers them: `lomakkeelle` the text a first use shows (the font rule on
// two lines, the style block ending with a line end), otherwise the text the
// reset buttons write (the rule on one line, no line end after the block).
QString TilikausiHtmlOletusFontti(bool lomakkeelle);
QString TilikausiHtmlOletusCss(bool lomakkeelle);

// The column headings of one period picked from its journals' dates: the
// first day of the month of the first row of journal 01 and the last day of
// the month of the last row of the journal with the highest serial (so a gap
// in the serials does not lose the end). The income-statement heading is
// "start-end" with the start as "1.1." when both fall in the same year, the
// balance-sheet heading the end alone. None when either date is missing.
struct TilikausiPvmOtsikot {
    QString tsl, tase;
};
std::optional<TilikausiPvmOtsikot> PoimiOtsikoihinPaivamaarat(Tietokanta& db);

// The page title from a pattern: when the balance-sheet heading is a date
// (d.m.yyyy), %1 the company, %2 its month without a leading zero, %3 the
// year's last two digits, %4 the year; %5 always the income-statement
// heading. One pass: inserted text is not searched again.
QString TilikausiHtmlOtsikko(const QString& kuvio, const QString& taseOtsikko, const QString& tslOtsikko);

// The report's sections in the order they are written.
enum class TilikausiHtmlOsio { Tilinpaatos, Tileittain, Paivakirja, Paakirja };

// Writes the report to `polku`. False on failure (reported) or when stopped;
// the previous file at `polku` then stays as it was and no temporary is left.
// `askel` is called at every step of work (the start of each section, each
// statement row, journal row and ledger account month) with the section it
// belongs to, for a progress counter; its false stops the report there,
// quietly. The journal's trailing empty voucher rows are removed first, as
// the journal printouts do. Each journal is read once, in order: its rows
// make the journal section and are kept under their accounts for the ledger.
// It is read in short slices by the row key, each its own read of the file,
// so a save elsewhere never waits long; the journal and the ledger show the
// rows present when they begin.
bool TilikausitulosteHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const TilikausiHtmlAsetukset& a,
                          const QString& polku, const std::function<bool(TilikausiHtmlOsio)>& askel = {});
// The same with the journal and the ledger (nearly all of a big report)
// written by a worker with its own read connection (Ruutuajo): the head and
// the statements are made here first (`askel` as above), then `odota` is
// called with the run, to show its line count and let the user stop it
// (Ruutuajo::Pysayta) until it has ended; the worker looks for the stop at
// its every step (each row read, each ledger account month). A stopped run leaves the previous
// file at `polku` as it was and nothing else; a failure is reported with
// the report's step. True when the file is whole.
bool TilikausitulosteHtmlTaustalla(Kirjanpitoistunto& istunto, const PvkSarakkeet& s,
                                   const TilikausiHtmlAsetukset& a, const QString& polku,
                                   const std::function<bool(TilikausiHtmlOsio)>& askel,
                                   const std::function<void(Ruutuajo& ajo)>& odota);
