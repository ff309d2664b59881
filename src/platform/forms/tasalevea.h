#pragma once
// The font for text laid out in characters: listings, printouts on screen and
// examples whose columns are counted in characters line up only when every
// character takes the same width.
//
// The font is chosen by measuring, not by the font's fixed-pitch flag: the
// desktop's fixed font may carry a "not fixed" flag although its letters and
// digits have one width (a family that also covers double-width scripts), and
// a family that is missing silently resolves to a proportional one. Tried in
// order: the desktop's fixed font, the common fixed-width families, then any
// family the machine has; the first whose characters (letters, digits,
// blank, punctuation, Finnish letters) have one advance is taken. Found once
// per run.
#include <QFont>

// That font at the given point size (0: the desktop's fixed font's size).
QFont TasaleveaFontti(qreal pistekoko = 0);

// The first of the fonts whose characters have one width; the desktop's
// fixed font when none has. The order of the search above, for any list.
QFont EnsimmainenTasalevea(const QList<QFont>& ehdokkaat);
