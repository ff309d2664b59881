#pragma once
// The statement engine: walks a run's frame copy once per column block and
// writes the block's figures into the result grid from the chart's month
// sums.
//
// Row types (`Kerroin`, trimmed first): "1"/"-1" account rows (on a leaf
// row, the sign times debit - credit of the matching accounts), "summa" and
// "vertailusumma" (the own-level column summed since the last "nollaus",
// sum and block rows skipped), "laske voitto/tappio" (computed like "summa";
// its text is the block's profit or loss), "näytä voitto/tappio" (shows the
// block's profit or loss, also when it stands before its "laske" row, and
// adds it to the block accumulator; nothing when the block has no "laske"
// row), "nollaus", "lohko alkaa" (accumulator to zero) and "lohko päättyy"
// (shows the accumulator). A group's subtotals stand in its last row, one
// column to the right per level step.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"
#include "statements/tptilit.h"

#include <QString>

// Computes the block starting at column F for months m1..m2 into rows
// 1..R. A frame coding error (a figure for a row of fewer than two stars, a
// column outside the grid) shows the warning naming the row and returns
// false; any other failure is logged (step 345) and returns false. The
// caller renders nothing after false.
bool LaskeTpLuvutMoneenSaraan(TpRunko& runko, TpTaulukko& taulukko, TpTilit& tilit, int R, int L, int F, int m1,
                              int m2);

// The frame coding warning naming the row being computed (the mouse
// pointer reset first).
void NaytaKoodausvirhe(int rivi);

// Every cell of row i reads as zero (empty cells read as zero).
bool OnkoPelkkaaNollaa(const TpTaulukko& taulukko, int i);
// The row's own-level cell reads as zero in every block.
bool OnkoSaldotNollia(const TpRunko& runko, const TpTaulukko& taulukko, int i, int L);
// Row i of the run's frame lies on the account level (OnTilienTasolla; the
// closing empty row after row R is the row past the last).
bool OllaanTilienTasolla(const TpRunko& runko, int i);
// Row i is the last account row of its run.
bool OllaanVikallaTililla(const TpRunko& runko, int i);
// A frame row text for printouts: the stars as they are, the rest translated.
QString KaannaRunkorivinTeksti(const QString& teksti);
