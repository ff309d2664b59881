#pragma once
// The period's own information: the one row of table OmatTiedot (company
// name, period name, statement frame file, currency word), and the
// application title that follows the open company.
#include <QString>

struct OmatTiedot {
    QString yrityksenNimi;
    QString tilikaudenNimi;
    QString tilirunko;
    QString rahayksikko;  // "", "mk" or "EURO"
};

// True when the database has a table named exactly "OmatTiedot".
bool OmatTiedotOlemassa(const QString& tietokanta);
// The first row (empty values when none); the number of rows in `rivit`.
OmatTiedot LueOmatTiedot(const QString& tietokanta, int* rivit = nullptr);

// The application title: "TAMLOR KIRJANPITO - " + the company caption.
void PaivitaTehtavaLuettelo(const QString& tietokanta);
QString SovelluksenOtsikko();
// The main window's caption for the open period.
QString PaaikkunanOtsikko();

// True for an empty text, only blanks, or "****".
bool OnkoTyhjaTaiTahdet(const QString& teksti);

// The statement frame a period may name in `Tilirunko`, judged where the
// path leads (every link followed) whoever typed, chose or stored it: a
// ".wtr" file directly in the period's own company folder (the folder of
// `tietokanta`), or a shared model frame at the top of the data root
// (OnJuurenMallitiedosto, juurenkansiot.h), and one the door lets the user
// read. "" when it may be stored or followed, else the refusal (one Finnish
// sentence naming the path). A stored path is judged again wherever it is
// followed: opening the period's frame, the frame editor, the period archive.
QString TilirungonEste(const QString& runko, const QString& tietokanta);

// The OK of the own-information dialog: refuses a blank company name (1), a
// blank period name (2) and a frame file that does not exist or that the
// period may not name (TilirungonEste) (3), each with
// its message; more than one row is refused with a warning (4). Otherwise
// writes the row (or adds it to an empty table), and only then sets
// gYrityksenNimi, gTilikaudenNimi and gRahayksikko, renews the period in the
// list of opened periods and asks the main window (named action
// "AsetaPaaikkunanOtsikko") to take the new caption. A failed save (5)
// leaves the globals and the list as they were. 0 when saved.
int HyvaksyOmatTiedot(const QString& tietokanta, const OmatTiedot& tiedot);

// The period settings: true when the voucher image menu is to be shown
// (option "optKuvaTosno" or "optKuvaSelite2" of the period settings file is on).
bool TositteenKuvaKaytossa();
