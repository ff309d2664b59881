#pragma once
// The new-period wizard's first step: the proposal and checks of the new
// database's path and its creation with the own information.
#include <QString>
#include <optional>

// The first two letters A-Z/a-z of the text in their own case ("Oy
// Esimerkki Ab" gives "Oy", "Äänekosken Sähkö" gives "ne").
QString KaksiEkaaKirjainta(const QString& teksti);
// The proposal: the two letters, the current year's last two digits, ".qop".
QString VelhonTiedostoehdotus(const QString& yritys, int vuosi);
// Why the chosen path cannot be the new period ("" when it can): a base
// name over four characters, an existing file, a file name with other than
// A-Z, a-z, digits and ".", a folder that is missing or not writable.
QString VelhonPolunVirhe(const QString& polku);
// Creates the period at `polku` with its own-information row (currency
// "EURO", no frame) under a temporary name, renamed into place when made.
// Throws Virhe; nothing stays on failure.
void KirjoitaVelhoOmatLevylle(const QString& polku, const QString& yritys, const QString& kausi);
