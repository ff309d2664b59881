#pragma once
// The management report: the statement figures of every month of the open
// period side by side, one column per month holding that month's own
// movement, divided by the chosen divisor and shown in whole units; to
// paper (landscape, fourteen months a page) or to the clipboard as TAB text.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <QStringList>

class Tietokanta;

// "johdtark.oma" in the company folder: the divisor's only line.
QString JohdonTarkkuusTiedosto();
// The divisor: the file's first line read as a number; 100 when the file is
// missing or the value is 0.
double JohdonJakaja();
// The precision window's choices and the index of a stored divisor: the
// base-10 logarithm rounded to the nearest whole number (clamped into the
// list), "100" for 0 or a missing value.
QStringList JohdonTarkkuudet();
int JohdonTarkkuusIndeksi(double jakaja);

// A grid cell divided by the divisor in whole units rounded half away from
// zero; grouped by blanks only for divisors 1, 1000 and 1000000.
QString JohdonSumma(const QString& solu, double jakaja);

// The label of month m (1..N): the name of the first journal table whose
// serial is m, without its "pvkNN_" prefix; empty when there is none.
QStringList JohdonKuukausiNimet(Tietokanta& db, int kuukausia);

// A computed report: the frame copy, the grid of N blocks of L - 1 columns.
struct JohdonAjo {
    TpRunko runko;
    TpTaulukko taulukko;
    int R = 0;
    int L = 0;
    int N = 0;
};
// Computes every month of the frame over the open period (the balances of
// the open journal refreshed first). N = 0 leaves the grid empty.
JohdonAjo LaskeJohdonRaportti(const QString& runkotiedosto);

// The clipboard text of a computed report whose zero rows are removed and
// whose row count is cut to the last printable row.
QString JohdonLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int N,
                             const QStringList& nimet, double jakaja);

// The paper positions: text levels 0..L, then the right edges of the
// fourteen month columns of a page at L + 1 .. L + 14, in centimetres.
std::vector<double> JohdonSarakeX(int L);

// Prints a computed report (zero rows removed, row count cut) into the job
// in force, fourteen months a page; with vainTsl the income statement alone.
void JohdonLuvutPaperille(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int N,
                          const QStringList& nimet, double jakaja, bool vainTsl);

// The report on paper in landscape over the frame file; the printer is
// chosen by the caller. Failures are logged (step 366).
bool TpJohdonRaporttiPaperille(const QString& runkotiedosto, bool vainTsl);
// The same over the frame chosen in the dialog (none when cancelled).
bool TpJohdonRaporttiPaperille(bool vainTsl);

// The report to the clipboard over the frame chosen in the dialog (none
// when cancelled). Failures are logged (step 366). False when nothing was
// output.
bool TpJohdonRaporttiLeikepoydalle();
// The same over a given frame file.
bool TpJohdonRaporttiLeikepoydalle(const QString& runkotiedosto);
