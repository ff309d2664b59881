#pragma once
// The open journal as TAB text on the clipboard, as a TAB- or
// character-delimited file, and on screen (the fixed-width file shown in the
// text viewer).
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

// The TAB clipboard text; false on the empty-row message.
bool PaivakirjaLeikeTabTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti);
// Puts it on the clipboard (step 52); false when nothing was put there.
bool TulostaPaivakirjaLeikeTab();
// The delimited file (step 55). The separator is used as given; values are
// quoted with "'" (an apostrophe inside doubled) unless it is a TAB. False
// when the empty-row message stopped it (the lines so far are kept) or it failed.
bool TulostaPaivakirjaLevylleErottimella(const QString& polku, const QString& erotin);
bool TulostaPaivakirjaLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku,
                                         const QString& erotin);
// "ruutu.tmp" of the company folder shown in the text viewer (step 61).
bool TulostaPaivakirjaRuudulle();
