#pragma once
// The chart subsystem's shared state.
#include "common/globals.h"  // gVelhoTilikartta, gVaiheittain, gKehittajaTila

#include <QString>

// The add-account dialogs' answer: 0 before showing, -1 when accounts were accepted.
extern int gTilejaLisatty;
// Which account panel opened the search or change dialog: "Debet", "Kredit" or "".
extern QString gEtsintaPuoli;
// The new-period wizard's pick of a chart file or earlier period database,
// consumed by the first chart dialog that uses it (its choice of how the chart
// starts, gVelhoTilikartta, is a program-wide global).
extern QString gVelhoTilikarttaTiedosto;
// The title of the chart-and-frame check listing on paper.
extern QString gTarkistusOtsikko;
