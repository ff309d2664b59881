#pragma once
// Barcodes drawn on the current printer at its print position.
#include <QString>

// A Code 39 barcode with its text under the symbols; the argument gets the
// "*" framing. Every font and text setting changed is restored, bold, italic
// and underline are left off.
void se_TulostaCode39(QString& teksti);
// An EAN-13 symbol with its digits below (a 12-digit code gets "0" in front,
// a leading "0" is not printed). `leveys` in centimetres ("" or 0: the
// standard 3.135 cm), `korkeus` in centimetres or "1/2" for half height.
// An invalid code draws nothing. Every setting changed is restored.
void se_TulostaEAN13(const QString& koodi, const QString& leveys = QString(), const QString& korkeus = QString());
