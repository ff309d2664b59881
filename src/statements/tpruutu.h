#pragma once
// A computed statement on screen: the rows as texts of N = grid columns + 1
// screen columns (the row text indented four blanks per level, then the
// grid's figures re-formatted, headings in the main columns of row 1 and of
// the "nollaus" rows, rule rows as dashes or equals signs), written to the
// table "Tilinpäätös ruudulle" of "tpruutu.tmp" in the company folder and
// shown in the statement grid window.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <QStringList>
#include <functional>

// The headings of the blocks; a comparison fills its own list.
struct TpOtsikot {
    bool taseEnsin = false;
    // The heading of block `lohko` (1 the leftmost; the heading stands in the
    // block's last column). Empty: every block takes gTslOtsikko / gTaseOtsikko.
    std::function<QString(int lohko, bool tase)> lohkonOtsikko;
};

// The screen rows 1..R of a statement of depth L (cells as shown).
QList<QStringList> TpRuudunRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L,
                                 const TpOtsikot& otsikot);

// The latest screen table, a work file of its run's own in the company
// folder ("tpruutu-<tail>.tmp"); "" before any.
QString TpRuutuTiedosto();
// Deletes and rebuilds "tpruutu.tmp" with the rows; throws Virhe on failure.
void TpTaulukkoTGtulosteeseen(const QList<QStringList>& rivit, int sarakkeita);

// Zero rows removed, then the statement shown in the grid window. False on a
// failure (logged, step 371).
// `runkoPolku` names the frame shown (the frame window reloads it later).
// `otsikot`: the blocks' own headings (a comparison); without them every
// block takes gTslOtsikko / gTaseOtsikko.
bool TpLukuineenRuudulle(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                         const QString& runkoPolku = QString(), const TpOtsikot* otsikot = nullptr);

// The window side: shows "tpruutu.tmp" in the statement grid window,
// replacing an earlier one (set by the window layer; without it the table
// is only written).
using TpRuudunNayttaja = std::function<void(const QString& tiedosto, int sarakkeita)>;
void AsetaTpRuudunNayttaja(TpRuudunNayttaja nayttaja);
// Closes the shown statement so its file can be rebuilt.
using TpRuudunSulkija = std::function<void()>;
void AsetaTpRuudunSulkija(TpRuudunSulkija sulkija);
