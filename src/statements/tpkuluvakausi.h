#pragma once
// The statement of the open period, from the opening balances through the
// open journal, as one column block.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <functional>

// The last run's frame copy and grid (for the balance check after it).
struct TpAjonTulos {
    TpRunko runko;
    TpTaulukko taulukko;
    int R = 0;
    int L = 0;
};
const TpAjonTulos& ViimeisinTpAjo();
void TpAsetaViimeisinAjo(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L);

// Runs the chart layer's frame check over a run's copy; the frame loaded in
// the frame editor is put back afterwards. `tileittain` "tileittäin": the
// by-account mode (a range followed by deeper account rows is sound).
void TpTarkistaRungonKopio(const TpRunko& runko, const QString& tileittain = QString());

// Destinations "ruutu" (the screen), "paperi" (a print job the caller ends),
// "leikeTab" (TAB text on the clipboard) and "levyTasa" (a fixed-width text
// file asked first, "tsltase.txt" in the company folder offered). Chooses the frame (the month-end run's
// gKvRunko; the default frame without asking under gTpAlaKysy when it
// exists; else the open dialog), refreshes the open month's balances, reads
// and checks the frame, computes months 0 .. the open journal's serial and
// shows it. Every early end (cancel, no frame, a frame of too few levels, a
// failure) leaves gTulostusAloitettu at -1.
void TpKuluvaKausi(const QString& kohde);

// The journal window's command: the heading window, the run on screen, the
// balance check. `kysyOtsikot` shows the headings and returns false on cancel.
void TpKuluvaKausiRuudulle(const std::function<bool()>& kysyOtsikot);

// The paper command: the headings, the run, and the job ended when it
// printed. In the month-end run (gKuunvaihdeajo) nothing is asked and the
// job is left to the run, which ends it after all its printouts.
void TpKuluvaKausiPaperille(const std::function<bool()>& kysyOtsikot);
// The clipboard and file commands ("leikeTab", "levyTasa"); each runs its
// own balance check.
void TpKuluvaKausiTekstina(const QString& kohde);
