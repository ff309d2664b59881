#pragma once
// The long balance sheet with breakdowns: the balance sheet by account
// with each account's breakdown (by its code in the chart) written
// under its row, in fixed width or TAB-separated.
#include "documents/erittelyaineisto.h"
#include "documents/taseerittely.h"
#include "statements/tptaulukko.h"

#include <QString>

// Writes the balance sheet rows of a computed, expanded statement (one
// period column, zero rows already removed, R the last printable row) with
// the breakdowns. The page title is gSivunOtsikko; when the breakdown data
// leaves later journals out (its cut-off is the statement's), a line under
// it names the journal the figures end with.
void KirjoitaPitkaTaseErittely(Tekstikirjoittaja& f, const TpRunko& runko, const TpTaulukko& taulukko, int R,
                               const ErittelyAineisto& a, const ErittelyMuoto& m, bool taseEnsin);

// The run from the frame choice to the file in place (`tasa`: fixed width,
// otherwise TAB). gVainTase is -1 while it runs and 0 afterwards, also after
// a failure, which is reported and keeps the old file.
ErittelyTulos TaseErittely2(const QString& polku, bool alaKysy, bool tasa);
