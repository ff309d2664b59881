#pragma once
// The comparison blocks of a statement of several periods: filled cell by
// cell from the cells of two computed blocks A and B of the result grid.
// Blocks are named by their first column; column X + k holds level L - k.
// A target cell whose condition fails stays as it is. Each routine advances
// the progress display by one step per row; an index outside the grid shows
// the frame coding warning naming the row, any other failure is logged.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>

// The comparison types in the dialog's list order.
enum class TpVertailuTyyppi {
    Ei = 0,              // " "
    Erotus = 1,          // "A - B"
    BProsA = 2,          // "B %:eina A:sta"
    ProsLiikevaihto = 3, // "A %:eina A:n liikevaihdosta"
    VastaRaha = 4,       // "A vastarahassa"
    MuutosPros = 5,      // "Muutos% B:stä A:han (A-B)/B%"
    Summa = 6,           // "A + B"
};

// The first column of the block at position n (from 1).
constexpr int TpLohkonSarake(int L, int n) { return (L - 1) * (n - 1) + 1; }

// A - B where both cells are not empty.
void LaskeTpErotuksetMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L);
// A + B where both cells are not empty.
void LaskeTpYhtMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L);
// 100 x B / A where A is not zero (an empty B gives 0).
void LaskeTpProsentteinaMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L);
// 100 x (A - B) / B where B is not zero.
void LaskeTpProsEroMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L);
// 100 x A / the turnover of block A (the level-2 cell of the one
// "vertailusumma" row). Another count of such rows, or a zero turnover,
// shows its message and writes nothing.
void LaskeTpProsLiikevaihdostaMoneenSaraan(const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int L);
// As above for the rows before the first "nollaus" row; that row and the
// rows after it as shares of the balance-sheet total (the level-2 cell of
// the last "summa" row). A frame without "nollaus" is an income statement.
void LaskeTpProsLvTasMoneenSaraan(const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int L);
// A in the other currency: `rahayksikko` is the currency of block A's
// period ("mk" divides by the mark factor, any other multiplies); written
// "###########0.00". The program's own currency is not touched.
void LaskeTpVastaRahassa(TpTaulukko& t, int R, int T, int A, int L, const QString& rahayksikko);
// Runs the routine of a comparison type (Ei writes nothing).
void LaskeTpVertailu(TpVertailuTyyppi tyyppi, const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int B,
                     int L, const QString& rahayksikkoA);

// Some cell of column c holds a "%".
bool OnkoSarakeProsentteja(const TpTaulukko& t, int c);
