#pragma once
// The company's own column order of the paper journal ("pvksarat.oma",
// written by frmPvkSarajarjestys): the printable width is shared among the
// visible columns in proportion to their grid widths, with a gap after
// every position (a double gap after the date and the amount).
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <array>

// The field printed at each position 0..9 (-1 for none).
using PvkSaraKohdat = std::array<int, 10>;

// Reads "pvksarat.oma". True when it holds a numbering that is a permutation
// of 1..10 other than 1..10 in order; `kohdat` then tells the field at each
// position. A missing file, the default numbering or one that is not a
// permutation leaves the journal in grid order.
bool LueSaraJarjestys(PvkSaraKohdat& kohdat);
// The same without the positions; false on a failure (logged, step 8335).
bool OnkoSaraJarjestys();

// Gap between positions (cm).
inline constexpr double kPvkSaraVali = 0.2;

// One row of texts 0..9 at the printer's current height in the company's
// order: date and amount right-aligned in their columns, the others cut to
// their width. The height is kept.
void PvkSaraJarjestysRivi(const PvkSarakkeet& s, const PvkSaraKohdat& kohdat, const std::array<QString, 10>& t);
// The headings line of that order (the full field names); failure step 7201.
void PvkSaraJarjestysOtsikotPap(const PvkSarakkeet& s, const PvkSaraKohdat& kohdat);

// The numbering the column-order window accepts: each of 1..10 exactly once.
// Returns the first number 1..10 not used exactly once, 0 when all are.
int SaraJarjestyksenVirhe(const std::array<QString, 10>& arvot);
