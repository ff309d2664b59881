#pragma once
// The open journal as fixed-width text: a file (also the screen listing) and
// the clipboard. Columns follow the journal grid; every line is L characters.
#include "output/ruutuajo.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

// Writes the file (Windows-1252, CR LF, replaced whole). True when written;
// false on the empty-row message or a failure (logged, step 54).
bool TulostaPaivakirjaLevylle(const QString& polku);
bool TulostaPaivakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku);
// The lines of that file written from any connection to the period (the
// screen listing's worker reads its own): the header made now from the
// session, the rows read when the writer runs. Throws Virhe when no journal
// is open.
// `luenta`: PvkLuenta::Viipaleina on a worker's own connection.
RuudunKirjoittaja PaivakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& s,
                                            PvkLuenta luenta = PvkLuenta::Lukijasta);
// The same lines on the clipboard, up to its limit (step 53).
bool TulostaPaivakirjaLeikeTasa();
// The clipboard text (without putting it on the clipboard); false on the empty-row message.
bool PaivakirjaLeikeTasaTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti);
