#pragma once
// The check every chosen file and folder passes: the open, save and folder
// dialogs of the interaction interface (the Qt one and the scripted one of
// the tests) hand their choice to it before a routine sees it. The shell
// installs it at start-up (AsennaTiedostovalintojenOvi: the door to another
// company's files); with none set every choice passes. The Qt dialogs also
// open in the open company's folder when the folder asked for is one the
// check refuses (or none), and leave no folder in Qt's shared dialog history.
// They list only the files and folders the check passes (nothing in a
// refused folder), and a refused folder's path typed into the name box ends
// in the refusal.
#include <QString>

class Vuorovaikutus;

// "" when the logged-in user may read or write `polku`, else the refusal
// shown to the user.
using ValinnanTarkistus = QString (*)(const QString& polku);
// Returns the previous check; nullptr removes it.
ValinnanTarkistus AsetaValinnanTarkistus(ValinnanTarkistus tarkistus);
// A dialog's choice through the check: a refused choice is told through `ui`
// (an exclamation box) and comes back as no choice ("").
QString TarkistettuValinta(Vuorovaikutus& ui, const QString& valinta);
// True when the latest dialog's choice was refused (the refusal has been
// shown), so a routine that tells of a cancelled choice says nothing more.
bool ValintaEvattiin();
