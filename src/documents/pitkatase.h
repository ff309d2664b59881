#pragma once
// The long income statement and balance sheet: the statement over a frame
// expanded by account, period to date (the opening balances alone in the
// opening-balance phase), to paper, the screen or the clipboard.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>

enum class PitkaKohde { Paperi, Ruutu, LeikeTab };

// The destination chosen in the dialog; the month-end run always prints.
extern PitkaKohde gPitkaKohde;

// Computes and outputs the long statement over the frame file. Failures
// are logged (step 378) and output nothing. False when nothing was output.
bool TaseErittely(const QString& runkotiedosto);

// The computed statement on paper in the single-column layout: zero rows
// removed (R becomes the last printed row), the parts by the part flags (the
// rows before the balance sheet skipped when it prints alone), the section's
// column heading, each group total on its labelled line, page breaks; then
// the balance check. The job is the caller's.
struct TpSivukehys;
void TaseErittelyPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);

// The grid of the last run (for the clipboard text and its tests).
struct PitkaAjo {
    TpRunko runko;
    TpTaulukko taulukko;
    int R = 0;
    int L = 0;
    // The last journal serial the figures count (the open journal's; 0 in
    // the opening-balance phase or with no journal open: the opening
    // balances alone).
    int viimeinen = 0;
};
// Computes the expanded frame and its grid without output. `tarkista`:
// refresh the open month's balances first and check the expanded frame
// (the breakdown window has refreshed them already and runs no check).
PitkaAjo LaskePitkaTase(const QString& runkotiedosto, bool tarkista = true);

// The clipboard text of a computed statement whose zero rows are already
// removed: company name, headings where paper prints them, one line per row.
QString PitkaLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L);

// The heading of section n: the balance-sheet heading or the
// income-statement heading.
QString PitkaOtsikko(int n, bool taseEnsin);
