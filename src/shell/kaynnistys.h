#pragma once
// Program start-up: the program-wide state, the login, a copy of the program
// that is already running, the column table of new journals, and then either
// the quick start of a period and journal named on the command line or the
// company list.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The entry point: runs the start-up and then the event loop; the exit code.
int Main(int argc, char** argv);
// The start-up up to the first window (the splash at once, then the company
// list, or the period named on the command line). False when the program is
// to end (login refused, another copy brought forward); a failure throws.
bool KaynnistaEnsimmaiseenIkkunaan(const QStringList& argumentit);

// Developer mode is a developer's deliberate choice: the environment
// variable TAMLOR_KEHITTAJA set to 1. Where the program is built or started
// from does not matter.
bool KehittajanKaytto();
// The debug and developer modes of a run: both on for a developer; for
// everyone else debug mode only from the user's own switch ("debug.oma") and
// developer mode off.
void AsetaKayttotilat();

// The column table of new journals (entries 1..11, index 0 unused) as the
// state file "pvkKentLev.oma" of frmMaaritaTietokanta chooses it: the
// defaults with "optPerus" (also without a file), else the chosen set with
// each width raised to its column's smallest ("abc" and "0" give the smallest).
QList<int> PvkKenttaLeveydetTiedostosta(const QString& tiedosto);
// Fills gPvkKenttaNimet and gPvkKenttaLeveydet from "pvkKentLev.oma" of the data root.
void AlustaPvkKenttaTaulu();
// The default widths of the four sets of the window (set 1..4, column 1..11).
int PvkOletusleveys(int sarja, int sarake);
// The smallest accepted width of a column (1..11).
int PvkPieninLeveys(int sarake);
// The box name prefixes of the window's columns ("txtTosno" … "txtTunniste").
QString PvkLeveyslaatikko(int sarake, int sarja);
// The column-spacing multiplier of voucher rows: key "txt" of "rivikerr.oma"
// in the data root; 0, a missing file or key give 1.
double LueRivikerroin();
// The most characters a journal column holds: the open journal's field, or
// the column table without one. Accepts the field name, an alias or the
// column number as text; an unknown name gives 30 without a journal.
int PvkKentanPituus(const QString& nimi);

// The command line of the quick start: "<company>/<file>.qop*<journal>"
// ("\" is read as "/"). `virhe` is empty when the path is a period file
// inside the data root (and, for a named user, of a company the user may
// open); `polku` is then its canonical path. Without "*" the journal is empty.
struct Pikakohde {
    QString polku;
    QString pvk;
    QString virhe;
};
Pikakohde TulkitseKomentorivi(const QString& komentorivi, const QString& juuri);
// Opens the company, the period and the journal directly; a failure is told
// and the program ends through Lopeta.
void Pikakaynnistys(const QString& polku, const QString& pvk);

// The running-copy question and its answer (vbYes, vbNo, vbCancel).
QString AinoaKopioKysymys();
QString AinoaKopioOtsikko();
// The key of the single-running-copy lock: the program and the data root
// (the lock lies in the machine's temporary folder, per OS user).
QString KopionAvain();
// Handles a copy already running; false when this copy is to end at once.
bool HoidaToinenKopio();
// Makes every open, save and folder dialog pass the door to another company's files
// (yritysovi.h): a refused choice is told and comes back as no choice. The
// writers, the database opens and the desktop's openers (tyopoydanovi.h) get
// the door too. The start-up calls it once.
void AsennaTiedostovalintojenOvi();
// A long text write (a printout to screen or file, an export) shows the
// hourglass and the lines written so far in the progress panel. The start-up
// calls it once.
void AsennaKirjoituksenEdistyminen();
