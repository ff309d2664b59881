#pragma once
// The open journal on paper in entry order: a page header on every page,
// the voucher mark of "tosvali.oma", and the closing totals block. The
// caller ends the print job.
#include "printouts/pvkotsikot.h"
#include "printouts/pvksarakkeet.h"
#include "printouts/sarajarjestys.h"

#include <QString>
#include <array>
#include <functional>

#include "output/sivulohkot.h"

class Kirjanpitoistunto;

// Where the columns of a paper journal go: in grid order, each column n
// units u wide (n from its grid width with the multiplier), or in the
// company's own order.
struct PvkPaperiAsettelu {
    PvkSarakkeet s{};
    double u = 0;          // column unit (cm)
    double kerroin = 1;    // width multiplier of the grid order
    bool omaJarjestys = false;
    PvkSaraKohdat kohdat{};
};

// One row of texts 0..9 at the current height (which is kept): in grid order
// the voucher number ends at the left margin + "MMMM", columns 1..8 follow
// from there + "MM", the amount ends at the right margin.
void PvkPaperiRivi(const PvkPaperiAsettelu& a, const std::array<QString, 10>& t);
// The rule across the printable width at the current height.
void PvkPaperiViiva();
// The voucher mark of "tosvali.oma" on paper.
void PvkPaperiTositevali(Tositevali vali);

// The layout of a run from the grid now: the column unit from the printable
// width (margins set), the row font chosen for it, the company's order.
PvkPaperiAsettelu PvkPaperiAsetteluNyt(const PvkSarakkeet& s);

// How a paper journal turns its pages: the header printed at y = 1 cm on a
// fresh page, the footer at a page's end, the page ending after a row that
// passes H − bottom − `katkoRivit` lines, and with `katkoEnnen` also before a
// row that would start below H − bottom − 1 line.
struct PvkPaperiSivut {
    std::function<void()> otsikko;
    std::function<void()> alaosa = [] { TulostaFooter(); };
    int katkoRivit = 1;
    bool katkoEnnen = false;
};
// Prints the rows of a walk into the started job: voucher marks, rows and
// page breaks; adds to `sum` (vouchers counted from the first row). False
// when the walk stopped at the empty-row message.
bool PvkRivitPaperille(const PvkPaperiAsettelu& a, const PvkKavely& kavely, const PvkPaperiSivut& sivut,
                       PvkSummat& sum);
// The x of the summary labels.
double PvkYhteenvedonX();

// The page header at the top of a page.
void TulostaPaivakirjanHeader(const PvkPaperiAsettelu& a, const QString& taulu);
// The five totals lines at x (credit printed negated).
void TulostaPaivakirjanYhteenveto(double x, qint64 debetSentit, qint64 kreditSentit, long rivit, long viennit,
                                  long tositteet);
// The character count N of the grid-order layout (voucher number slot "MMMM",
// each visible column 1..9 its width / divisor + 1 with the running rounding, + 2).
int PvkMerkkimaaraPaperilla(const PvkSarakkeet& s);

// Deletes the trailing empty rows, starts the job (nothing when cancelled)
// and prints the journal. False when nothing was printed or it failed.
// The session form prints in entry order (the job must be started).
// From the menu: when voucher types are in use it asks whether to print by
// type. In the month-end run nothing is asked: by type unless the argument
// "ei tositelajeittain" (any non-empty one) is given.
bool TulostaPaivakirjaPaperille();
bool TulostaPaivakirjaPaperilleKuunvaihteessa(const QString& argumentti);
bool TulostaPaivakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s);
