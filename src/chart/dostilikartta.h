#pragma once
// The chart file (".tka"): a chart of accounts with its VAT rates as text.
//
// Line 1 is the rate header: tokens each ended by the byte 0xA8; the first
// token ("24%" when written) is ignored, then pairs of a rate code and a rate
// ("24%", "25.5%", ".5%"). Then three lines per account: the number, the name
// (30 characters in the OEM code page) and the VAT code. Lines end in CR LF;
// a reader takes LF too. The other lines are plain 8-bit text.
//
// The reader is a pure function from the file's bytes to Tilikarttatiedosto;
// it refuses a file that ends inside an account's three lines or holds a
// value longer than its column, naming the line. Storing into a database
// replaces chart and rates in one transaction, so a refused or failing file
// leaves both as they were.
#include "platform/system/koodisivu.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Kirjanpitoistunto;
class Tietokanta;

struct TkaKanta {
    QString koodi;            // Null: no code
    double prosentti = 0;
    bool prosenttiNull = false;
};

struct TkaTili {
    QString numero, nimi, alvtunnus;   // Null texts are written as empty lines
};

struct Tilikarttatiedosto {
    QList<TkaKanta> kannat;
    QList<TkaTili> tilit;
};

// The OEM code page of the name lines: DOS 850, or DOS 437 when the program
// setting "OEMkoodisivu" (in "velmo.oma") says 437.
Koodisivu TkaOemKoodisivu();

// Parses a chart file. Throws Virhe (62 past the end of the file, 3163 a
// value too long) whose message names the line.
Tilikarttatiedosto JasennaTilikarttatiedosto(const QByteArray& tavut, Koodisivu oem);
// The bytes of a chart file: "24%", the first five rates (missing ones as
// empty pairs), then the accounts in the given order, numbers cut to 6,
// names padded or cut to 30, codes cut to 9.
QByteArray TilikarttatiedostonTavut(const Tilikarttatiedosto& tka, Koodisivu oem);
// The rate as the file writes it: "." for the point, no trailing zeros, no
// zero before the point (24, 25.5, .5).
QString TkaProsenttiTekstiksi(double prosentti);
// Account numbers that occur more than once, each once, in file order.
QStringList TkaTuplanumerot(const Tilikarttatiedosto& tka);
// What a chart would lose in the file: numbers longer than 6, numbers equal
// in their first 6, rates after the fifth; one line each. Empty: nothing.
QStringList TkaMenetykset(const Tilikarttatiedosto& tka);

// The chart and rates of a database (accounts in number order).
Tilikarttatiedosto LueTilikarttaTietokannasta(Tietokanta& db);
// Replaces `Tilikartta` and `ALVkannat` of the database with the file's
// accounts and rates; new accounts get 0 in every numeric column. Runs
// inside the caller's transaction; throws Virhe.
void KorvaaTilikartta(Tietokanta& db, const Tilikarttatiedosto& tka);

// Reads a chart file into the open period: the whole file first, then chart
// and rates replaced in one transaction. A file with two equal account
// numbers is refused. True when the chart was replaced.
bool LueDOSistaWiniin(Kirjanpitoistunto& istunto, const QString& polku);
// The same into the model chart's work database; equal numbers are loaded
// with a warning naming them.
bool LueDOSistaWiniin2(Tietokanta& db, const QString& polku);

// Asks a file name in the company folder and writes the period's chart.
void TallennaDOStilikartaksi(Kirjanpitoistunto& istunto);
// Writes the chart of the database to `polku` (no dialog): asks Yes/No when
// the file would lose numbers or rates. True when written. The file is
// replaced atomically.
bool KirjoitaDOStilikartta(Tietokanta& db, const QString& polku);
// The model chart: with `nykyinen` non-empty and not "Nimetön" it is written
// there without a dialog, else a save dialog asks. Asks before saving without
// rates and shows each account whose VAT code the check refuses. Returns the
// path written, "" when nothing was.
QString TallennaDOStilikartaksi2(Tietokanta& db, const QString& nykyinen = QString());
