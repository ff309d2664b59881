#pragma once
// The print layout of a statement: the horizontal positions of the row
// texts and of the number columns, the orientation and the base font size,
// from fixed tables.
//
// x[l] (0 <= l <= L) is the left edge of the text of a row of level l; x[L + c]
// is the right edge of grid column c, where its figures end. In the
// multi-column layout a statement column is a block of L - 1 grid columns;
// in the single-column layout it is one grid column.
#include <optional>
#include <vector>

struct TpAsettelu {
    bool monisarakkeinen = true;
    std::vector<double> x;   // cm
    int suunta = 0;          // 1 portrait, 2 landscape, 0 as the printer stands
    double perusKoko = 11;   // the font size before the user's step
    // The right edge of grid column c.
    double Sarake(int L, int c) const { return x.at(size_t(L + c)); }
};

// The current-period statement by depth: depths 5 to 7 from their table
// (portrait, size 10), other depths by the general rule (text edges 1, 1 and
// 0.5 cm more per level; number columns ending at 16 cm, 4 cm apart). When
// that would put the leftmost number column below 8 cm (depth 8 and more),
// the number columns share 8..16 cm evenly instead. Base size 11.
TpAsettelu TpSyvyydenAsettelu(int L);

// The multi-column table: 1 to 4 statement columns by 3 to 7 levels as far as
// they fit; nullopt outside it.
std::optional<TpAsettelu> TpMonisarakeTaulukosta(int sarakkeita, int L);
// The single-column table: 1 to 8 statement columns; text edges by level
// (3 to 7 from the table, other depths by the general rule). nullopt for
// more than 8 columns or none.
std::optional<TpAsettelu> TpYksisarakeTaulukosta(int sarakkeita, int L);

// The text edges of the general rule: 1, 1, then 0.5 cm more per level.
std::vector<double> TpYleisetTekstireunat(int L);

// Applies a layout to the printer: orientation (when it has one), centimetres,
// the normal print font at the step + base size (at least 1 point).
void TpAsetaKirjoitin(const TpAsettelu& a);

// Multi-column layout for `sarakkeita` statement columns: the table's row
// applied to the printer. A combination outside the table is laid out
// single-column instead (never with the positions of an earlier statement).
// nullopt (after a message) when not even that fits.
std::optional<TpAsettelu> AsetaKirjoitinTpVertailuun(int sarakkeita, int L);
// Single-column layout; more than 8 columns is refused with a message.
std::optional<TpAsettelu> AsetaKirjoitinYksisarTpVertailuun(int sarakkeita, int L);

// Multi-column when B blocks of depth L fit: B < 5 except B = 4 with L > 3
// and B = 3 with L > 4. `yksisarValittu`: the single-column option chosen.
// Tells "Ei mahdu monisaraisesti, tulostan yksisaraisesti." when it does not
// fit, unless `hiljaa` (the percentage comparison).
bool ValitseSaraisuus(int B, int L, bool yksisarValittu = false, bool hiljaa = false);
// The same rule for the percentage comparison (no single-column option).
bool ValitseSaraisuusProsVert(int B, int L, bool hiljaa = false);
