#pragma once
// The ledger of chosen months as text: the screen listing (the run's own
// work file "~ruutu-<tail>.tmp" of the company folder, fixed-width) and the TAB-separated file. The accounts,
// months and figures are those of the paper ledger of chosen months. The
// listing reads each month's journal once, in order, makes each row's line
// once and keeps it under its accounts (TilienRivivarasto, within a fixed
// memory budget), then writes the accounts in the chart's order.
#include "ledger/vuodenpk.h"

#include <QString>
#include <functional>

class Kirjanpitoistunto;

// The lines of either form; `tab` selects the TAB-separated form. `lisaa`
// takes each line. Throws Virhe like VuodenPkKayTilit.
void VuodenPkTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta, bool tab,
                         const std::function<void(const QString&)>& lisaa);

// Writes the run's own "~ruutu-<tail>.tmp" and shows it (in the text output window when one is
// registered as "formTabTuloste", else in the text viewer). False on failure (reported).
bool VuodenPkRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta);
// Writes the TAB-separated file (Windows-1252, CR LF, replaced atomically).
bool VuodenPkLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                                const QString& polku);
