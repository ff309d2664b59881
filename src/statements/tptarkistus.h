#pragma once
// The balance check after a statement, and the default frame's path.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

// One critical box per result column whose assets and liabilities totals
// differ by 0,01 or more. The totals are the last "summa" rows before the
// "nollaus" rows that close the assets and the liabilities (with the balance
// sheet first the counting starts at one). Nothing under gVainTslVertailu.
// Returns the number of boxes shown.
int VertaaVastaavaaJaVastattavaa(const TpRunko& runko, const TpTaulukko& taulukko, bool taseEnsin);

// The period's default frame: OmatTiedot.Tilirunko, a bare name taken from
// the company folder; empty when Null.
QString OletusTilirunko();
