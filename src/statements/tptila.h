#pragma once
// Program-wide state of the statement commands.
#include "common/globals.h"

#include <QString>

extern int gVainTsl;          // -1: only the income statement
extern int gVainTase;         // -1: only the balance sheet
extern int gVainTslVertailu;  // -1: an income-statement-only comparison (no balance check)
// The headings, gTpGridiJako, gOtsikotPeruttu and the month-end run's flags
// are program-wide (common/globals.h): the month-end run sets them.
// The heading window's "use the default frame without asking" (kept while
// the program runs).
extern bool gTpAlaKysy;
// -1: the notice that a comparison does not fit in several columns is not
// shown again while the program runs (set when several copies are printed).
extern int gProsVertailuValittu;

// The settings files of the company folder.
QString NollarivitTiedosto();    // "nollariv.oma"
QString Nollarivit2Tiedosto();   // "nollari2.oma"
QString TaseEnsinTiedosto();     // "taseensi.oma"
// The saved choices, as the windows would restore them.
bool TulostetaankoNollarivit();
bool NollatulosTaseeseen();
bool TaseEnsin();

// Puts the statement flags back when a command ends, on every way out.
class TpTilanVahti {
public:
    TpTilanVahti();
    ~TpTilanVahti();
    TpTilanVahti(const TpTilanVahti&) = delete;
    TpTilanVahti& operator=(const TpTilanVahti&) = delete;

private:
    int vainTsl_, vainTase_, vainTslVertailu_;
};
