#pragma once
// The logger's side of the problem dialog frmPulma and of the printer, kept
// apart so that the logger itself includes no window or printer classes.
#include <QString>

// Shows frmPulma modally with the problem text (and hints), the help query and
// the stage text. False when the report must not be logged: the dialog could
// not be shown, or the user ended the program from it.
bool NaytaPulmaIkkunassa(const QString& pulmaJaVihjeet, const QString& ohjekysely, const QString& vaihe);

// The name of the current printer ("" when none can be had).
QString NykyisenTulostimenNimi();
// Prints the report on the named printer: Times New Roman 14 from 2 cm left
// and 4 cm down, the first text and then the second. Throws Virhe on failure.
void TulostaPulmaraportti(const QString& tulostin, const QString& teksti, const QString& pulma);

// Ends the program through the exit hook the shell sets (AsetaOhjelmanLopetus);
// without one at once.
void LopetaOhjelma();
