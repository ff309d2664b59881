#pragma once
// Adding missing accounts and VAT rates to period databases, one database
// or every period database under a folder, as an accounting office does
// when the rates change.
//
// One reader per source: an account-addition database (".kpt", or a period
// database ".qop") gives its `Tilikartta` and `ALVkannat`; two ";" CSV files
// give accounts and rates, read with the CSV field reader. One adder puts a
// source into one target: an account whose number (as text) the target has,
// and a rate whose code the target has, are passed over and logged; the rest
// are added and logged; rates with an empty code are removed at the end.
// Each target changes in one transaction and its log lines count only once
// it committed, so a busy, locked or foreign file is listed as not processed
// and left as it was.
//
// The bulk run asks its question, backs up (the one database beside itself;
// in a bulk run the databases it may change, into the data root's backup
// folder "rividororodir", which is no company), walks the tree breadth first without
// following symbolic links, passes over the databases of companies the
// logged-in user has no right to, and writes the four list files of the data
// root.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct Lisayslahteentili {
    QString numero, alvtunnus, nimi;
};
struct LisattavaKanta {
    QString koodi;
    QVariant prosentti;        // Null stays Null
    QString prosenttiTeksti;   // as the log writes it
};
struct Lisayslahde {
    QList<Lisayslahteentili> tilit;
    QList<LisattavaKanta> kannat;
};

// The log lines of a run: passed over, and added.
struct Lisaysloki {
    QStringList eiLisatty;
    QStringList lisatty;
};

// The template database "verotili.kpt" of the data root: created with its
// accounts and the rate 12 when missing, never touched when it exists.
QString LuoVerotiliKpt();
// A new, empty account-addition database (its chart and rate tables) at
// `polku`: made complete beside it and renamed into place, an old file there
// kept in "korvatut/". Throws Virhe; then the old file is as it was.
void LuoTilinlisaysTietokanta(const QString& polku);

// The accounts and rates of an account-addition or period database, in
// stored order (accounts in number order). Throws Virhe.
Lisayslahde LueLisayslahde(const QString& polku);

// Reads the two CSV files, asking the user about each doubtful row (too long
// fields, a number shorter than 4, a rate code longer than 3). False when the user
// stopped at a question. An empty rates path reads no rates.
bool LueLisaysCsv(const QString& tiliCsv, const QString& kantaCsv, Lisayslahde& lahde);

enum class Lisaystulos { Lisatty, Kiireinen, EiTilikausi, VarmuuskopioEpaonnistui };

// The single-database backup: "<path without .qop>_qop_<yyyymmddhhmmss>.var".
QString YksittaisvarmuuskopionNimi(const QString& polku, const QDateTime& aika);

// Adds the source to the target in one transaction (with `varmuuskopio` the
// database is first copied beside itself; a failed copy stops it). Log
// lines go to `loki` only when the database committed. `kopio` gets the
// copy's path when one was made.
Lisaystulos LisaaPuuttuvatTilitJaVerokannat(const QString& polku, const Lisayslahde& lahde, Lisaysloki& loki,
                                            bool varmuuskopio = false, QString* kopio = nullptr);
// The CSV form: reads the files (with the questions), then adds. False when
// the user stopped at a question (nothing changed).
bool LisaaTilitJaVerokannatCsvsta(const QString& polku, const QString& tiliCsv, const QString& kantaCsv,
                                  Lisaysloki& loki, bool varmuuskopio = false);

// Every file ending in ".qop" (any case) under `kansio`, folders breadth
// first in name order, symbolic links not followed, the data root's backup
// folder left out; with `teksti` only names containing it (any case).
QStringList KohdeTietokannat(const QString& kansio, const QString& teksti = QString());

// The bulk run of both windows.
enum class Kohdetapa { Yksi, Kaikki, Teksti };
struct Lisayskohde {
    Kohdetapa tapa = Kohdetapa::Yksi;
    QString tietokanta;   // optYhteen
    QString kansio{};     // optKaikkiin / optTeksti
    QString teksti{};     // optTeksti
};
enum class Lisayslaji { Tietokannasta, Csvsta };
struct Lisaysajo {
    bool aloitettu = false;         // the question was answered Yes
    QString varmuuskopio;           // the tree backup folder, when made
    QStringList kasitellyt;         // databases changed
    QStringList ohitetut;           // databases not processed, with the reason (those of companies
                                    // without the right as one line that counts them)
    QString eiLisattyLoki;          // the run's own "~tilejdb-….tmp" / "~tilicsv-….tmp"
    QString lisattyLoki;            // the run's own "~tiledb2-….tmp" / "~tilics2-….tmp"
    QString yhdistettyLoki;         // the run's own "~tilidb3-….tmp" / "~tilics3-….tmp"
};
// The run after the window's checks: `lahde` has been read; `kuvaus` names
// the source in the question (the CSV file for the CSV run). The list files
// are written to the data root; the joined one, which begins with the
// copies taken ("Varmuuskopio: <path>"), is shown when not empty.
// A source without accounts and rates is told and asks nothing.
Lisaysajo AjaTilienLisays(Lisayslaji laji, const Lisayslahde& lahde, const Lisayskohde& kohde,
                          const QString& kuvaus = QString());
// The tree backup folder for `kansio` started at `aika`.
QString PuunVarmuuskopionKansio(const QString& kansio, const QDateTime& aika);
// The backup of a bulk run: a consistent copy of each database of
// `tietokannat` (those the run will change) into the tree backup folder of
// `kansio`, under its path relative to `kansio`; nothing else of the tree.
// The copies are private to their owner. Returns the backup folder; throws
// Virhe when a database cannot be copied.
QString VarmuuskopioiTietokannat(const QString& kansio, const QStringList& tietokannat, const QDateTime& aika);
