#pragma once
// The journal grid as data: which of the journal fields 0..10 are shown and
// how wide their grid columns are (twips). Every journal printout lays its
// columns out from such a model. The journal window sets the source of the
// live model when it loads; without one the model is read from the period's
// `KirjausMukautus` (ten rows, column 10 hidden).
#include "output/tulostustyo.h"

#include <QString>
#include <array>
#include <functional>

class Tietokanta;

struct PvkSarake {
    bool nakyvissa = true;
    int leveys = 0; // twips
    // The program's factors of a text column's characters (gPvkSaraKerroinTeksti
    // x W / gPvkSaraJakaja), taken with the model where it is made (on the
    // window thread): a listing made on a worker reads its widths from its
    // own model, never from the program globals.
    double tekstikerroin = gPvkSaraKerroinTeksti;
    double jakaja = gPvkSaraJakaja;
};
using PvkSarakkeet = std::array<PvkSarake, 11>;

using PvkSarakkeidenLahde = std::function<PvkSarakkeet()>;
// Sets (an empty function clears) the source of the live model.
void AsetaPvkSarakkeidenLahde(PvkSarakkeidenLahde lahde);
// The model of the journal grid now.
PvkSarakkeet PvkSarakkeetNyt();
// The model stored in `KirjausMukautus` of the database (design widths for missing rows).
PvkSarakkeet PvkSarakkeetTaulusta(Tietokanta& db);

// Characters of a text column: its text factor × W / its divisor, halves to even.
int PvkTekstiLeveys(const PvkSarake& s);
// The same of every column 0..10, for a listing that lays out many rows.
std::array<int, 11> PvkTekstiLeveydet(const PvkSarakkeet& s);
// The line width of the fixed-width outputs: over the visible columns 0..9 the
// running sum of 2.1 × W / 200 + 1, rounded after each column, plus 1.
int PvkRivinPituus(const PvkSarakkeet& s);
// Visible columns among 0..9.
int PvkNakyvia(const PvkSarakkeet& s);

// The column headings of the text, clipboard and delimited outputs, 0..9 (translated).
QString PvkTekstiOtsikko(int kentta);
