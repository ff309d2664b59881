#pragma once
// The open journal on paper in entry order: a page header on every page,
// the voucher mark of "tosvali.oma", and the closing totals block. The
// caller ends the print job.
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

// The page header at the top of a page, for the column unit u (cm).
void TulostaPaivakirjanHeader(const PvkSarakkeet& s, double u, const QString& taulu);
// The five totals lines at x (credit printed negated).
void TulostaPaivakirjanYhteenveto(double x, qint64 debetSentit, qint64 kreditSentit, long rivit, long viennit,
                                  long tositteet);
// The character count N of the grid-order layout (voucher number slot "MMMM",
// each visible column 1..9 its width / divisor + 1 with the running rounding, + 2).
int PvkMerkkimaaraPaperilla(const PvkSarakkeet& s);

// Deletes the trailing empty rows, starts the job (nothing when cancelled)
// and prints the journal. False when nothing was printed or it failed.
bool TulostaPaivakirjaPaperille(const QString& argumentti = QString());
bool TulostaPaivakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s);
