#pragma once
// The month ledger as fixed-width text: to a file, to the screen file
// "ruutu.tmp" and to the clipboard. The accounts, rows and figures are those
// of the paper ledger; rows carry their sign "+" (the account is the row's
// debit) or "-". The month's columns are not needed: an account's month
// debit and credit are summed from the rows listed under it, and which
// accounts without earlier balances are listed is found from the rows, so
// the listing is right before the month's recompute for printing has run.
#include "common/globals.h"
#include "journal/pvkrivi.h"
#include "ledger/paakirja.h"
#include "output/ruutuajo.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Kirjanpitoistunto;
class Tietokanta;

// What the listing needs of the open period besides its rows: the journal,
// the month's balance columns, the file's path and the company's name (for
// the header), taken where the listing is asked for (on the window thread):
// the lines may be made on a worker, which reads no program global.
struct PaakirjanLahde {
    QString taulu, debet, kredit, polku;
    QString yritys = gYrityksenNimi;
};
PaakirjanLahde PaakirjanLahdeIstunnosta(Kirjanpitoistunto& istunto);


// The line width L: every visible column's characters plus one, rounded
// (halves to even) after each column, plus one; at least 75.
int PaakirjanRivinPituus(const PvkSarakkeet& sarakkeet);


// The listing's lines. `leike` selects the clipboard layout (shorter header,
// lines not padded). `lisaa` takes each line and answers false to stop the
// walk (the clipboard limit). Throws Virhe like PaakirjanTilit.
void PaakirjanTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa);
// The same read from any connection to the period (a screen listing's worker).
// The first `indekseilla` lines (the first page) are written from the
// journal's account indexes, where it has them, before the whole journal is
// read for the rest; the lines are the same whatever it is. With `omaYhteys`
// the connection is the caller's alone during the listing (a worker's own):
// the journal is then read ahead on a helper thread while rows are made.
// With `tavut` a row line of plain ASCII may come there as its bytes (those
// the file holds of it) instead of to `lisaa`.
void PaakirjanTekstirivit(Tietokanta& db, const PaakirjanLahde& lahde, const PvkSarakkeet& sarakkeet, bool leike,
                          const std::function<bool(const QString&)>& lisaa,
                          qint64 indekseilla = Ruutuajo::kEnsimmainenSivu, bool omaYhteys = false,
                          const std::function<bool(QByteArrayView)>& tavut = {});
// The file's lines as a screen listing's worker writes them.
RuudunTavukirjoittaja PaakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet);

// Writes the listing to `polku` (Windows-1252, CR LF, replaced atomically).
// Failures are reported (step 44); false then.
bool TulostaPaakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const QString& polku);
// The listing in "ruutu.tmp" of the company folder, shown in the text viewer.
bool TulostaPaakirjaRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet);
// The listing on the clipboard, stopping at its limit with one message.
bool TulostaPaakirjaLeikeTasa(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet);
