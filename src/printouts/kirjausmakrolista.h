#pragma once
// The period's entry macros (`Kirjausmakrot`, in their stored order) on
// paper, laid out on the journal grid's columns: the macro key where the
// journal has its voucher number, then the grid's visible voucher-row
// columns with their widths, the amount at the right margin.
#include "printouts/pvksarakkeet.h"

class Kirjanpitoistunto;

// The character cell (cm) for a printable width W: W / N, N = 12 plus, over
// the visible grid columns 2.., width / gPvkSaraJakaja + 1 rounded after
// each, plus 2.
double KirjausmakrojenYksikko(const PvkSarakkeet& s, double leveys);
void TulostaKirjausmakroHeader(const PvkSarakkeet& s, double yksikko);
// On the job started here; an empty table says "Ei tulostettavia rivejä."
// before the printer choice. True when printed.
bool TulostaKirjausmakrot(Kirjanpitoistunto& istunto, const PvkSarakkeet& s);
bool TulostaKirjausmakrot();
