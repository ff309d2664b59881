#pragma once
// A computed statement on paper in the multi-column layout: one line per
// frame row, the text indented by its level and the amounts right-aligned at
// their column edges, rules under the block's main column, page breaks where
// the frame asks and where the page is full. The print job is the caller's.
#include "statements/tprunko.h"
#include "statements/tpsivu.h"
#include "statements/tptaulukko.h"

// Zero rows removed (R may shrink), printed, then the balance check; the
// balance-sheet-only flag gVainTase is cleared at the end. With the four
// percentage-comparison headings in k.otsikot.pros those stand over the blocks. A failure is
// logged (step 370) and ends the job with what was printed.
void TpLukuineenPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);
// A by-account statement: the zero last account of a group prints only its
// group totals, on the line of the account above; zero account rows are
// left out (step 367).
void TpLukSaldPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);
