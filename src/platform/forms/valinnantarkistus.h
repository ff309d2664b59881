#pragma once
// The check every chosen file and folder passes: the open, save and folder
// dialogs of the interaction interface (the Qt one and the scripted one of
// the tests) hand their choice to it before a routine sees it. The company layer sets it at
// start-up (its door to another company's files); with none set every
// choice passes.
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
