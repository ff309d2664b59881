#pragma once
// The open journal as fixed-width text: a file (also the screen listing) and
// the clipboard. Columns follow the journal grid; every line is L characters.
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

// Writes the file (Windows-1252, CR LF, replaced whole). True when written;
// false on the empty-row message or a failure (logged, step 54).
bool TulostaPaivakirjaLevylle(const QString& polku);
bool TulostaPaivakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku);
// The same lines on the clipboard, up to its limit (step 53).
bool TulostaPaivakirjaLeikeTasa();
// The clipboard text (without putting it on the clipboard); false on the empty-row message.
bool PaivakirjaLeikeTasaTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti);
