#pragma once
// The account transaction window's printouts: its rows with the cumulative
// balance on paper and as TAB text on the clipboard, closed by the account's
// figures of the open month: those of the rows it shows.
#include "journal/tilinsaldot.h"
#include "ledger/tilintapahtumat.h"
#include "printouts/pvksarakkeet.h"

#include <functional>

class Kirjanpitoistunto;

// The account's five figures of the open month as the window's rows give
// them: the opening before the month (from the chart, read with the rows),
// the debit and credit summed from the rows, in cents. So the figures agree
// with the rows printed above them however the file changed since the
// window read them; zeros for an account the chart lacks without rows.
TilinSaldot TilinTapahtumienLuvut(const TilinTapahtumat& t);

// `s` are the window's columns 0..9, `saldoNakyvissa`/`saldoLeveys` its balance column.
struct TilinTapSarakkeet {
    PvkSarakkeet s;
    bool saldoNakyvissa = true;
    int saldoLeveys = 1200; // twips
};

// The clipboard lines (the header, the rows with an amount, the summary);
// `lisaa` answers false when no more fit.
void TilinTapahtumatLeikeRivit(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& s,
                               const std::function<bool(const QString&)>& lisaa);
bool TilinTapahtumatLeikeTab(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& s);
// Starts and ends its own job; false when nothing was printed.
bool TilinTapahtumatPaperille(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& s);
