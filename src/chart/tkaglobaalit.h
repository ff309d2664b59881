#pragma once
// The chart subsystem's shared state.
#include "common/globals.h"  // gKehittajaTila is program-wide

#include <QString>

// The add-account dialogs' answer: 0 before showing, -1 when accounts were accepted.
extern int gTilejaLisatty;
// Which account panel opened the search or change dialog: "Debet", "Kredit" or "".
extern QString gEtsintaPuoli;
// The new-period wizard's pick of a chart file or earlier period database,
// consumed by the first chart dialog that uses it, and its choice of how the
// chart starts: "malli", "windows" or "tyhjä".
extern QString gVelhoTilikarttaTiedosto;
extern QString gVelhoTilikartta;
// -1 while a new period is set up step by step (the wizard), 0 otherwise.
extern int gVaiheittain;
// The title of the chart-and-frame check listing on paper.
extern QString gTarkistusOtsikko;
