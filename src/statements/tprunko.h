#pragma once
// A statement run's own copy of the frame. The engine, the zero-row removal
// and the reordering change only this copy; the frame loaded in the frame
// editor is never touched.
//
// Rows are indexed from 1 to R, with one empty row after the last (read as
// the next row of row R). L is the frame's depth: the most leading stars of
// any row.
#include "chart/runkorivi.h"

#include <QList>
#include <QString>
#include <vector>

struct TpRunko {
    int R = 0;
    int L = 0;
    // Rows 1..R + 1 (index 0 unused); Virhe 9 outside.
    RunkoRivi& operator[](int i);
    const RunkoRivi& operator[](int i) const;
    // The level of row i: its leading stars.
    int Taso(int i) const;
    // Sets the rows: trailing rows whose text and type are both empty are
    // not counted; R, L and the closing empty row follow.
    void Aseta(QList<RunkoRivi> rivit);
    // Row i replaced (its level follows).
    void AsetaRivi(int i, const RunkoRivi& rivi);
    // Room for rows 1..n and the empty row after them, keeping those that stay.
    void Mitoita(int n);

    std::vector<RunkoRivi> rivit;
    std::vector<int> tasot;
};

// Where the single-column renderers put a row's figures. Block column k
// (1..L-1) holds the figures of level L - k + 1: the row's own figure stands
// in its own column, TpOmaSarake (columns left of it are printed on the row's
// line too), and each column right of it holds the total of a group the row
// closes, printed on a line of its own under the group's name.
int TpOmaSarake(const TpRunko& runko, int i);
// The row naming the group whose total of level `taso` row i closes: the
// nearest row from i upwards of that level, never row 1; 0 when there is
// none. A total row of that level ("summa", "vertailusumma", "laske
// voitto/tappio", "lohko päättyy") ends the search with 0: the group after a
// total has no heading of its own, and the total's text is no group's name.
int TpRyhmanNimirivi(const TpRunko& runko, int i, int taso);

// Reads a frame file (.wtr) into a run's copy. Virhe 53 when it is missing.
TpRunko LueTpRunko(const QString& polku);
