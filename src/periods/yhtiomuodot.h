#pragma once
// Company-form models: a chart file ("<code>tk<yy>.tka") and a frame file
// ("<code><yy>.wtr", "<code><yy>l.wtr" for the extended balance sheet) per
// company form and model year, in the data root. A new period can be made
// from one of each.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Tietokanta;

struct Yhtiomuoto {
    QString koodi, nimi;
};
// The 24 company forms in list order.
const QList<Yhtiomuoto>& Yhtiomuodot();
// The code of a shown name ("Tienhoitokunta" gives "tk" too); "" when none.
QString YhtiomuodonKoodi(const QString& nimi);
// The forms that have both a frame model and a chart model in `juuri`
// (file names matched without regard to case).
QList<Yhtiomuoto> ListaaYhtiomuodot(const QString& juuri);

struct Vuosimalli {
    QString teksti;    // "2024", "1999", "2024, laaja tase"
    QString tiedosto;  // the file's name in the data root
};
// Chart model years of a form in name order, and the frame model years.
QList<Vuosimalli> TkaVuodet(const QString& juuri, const QString& koodi);
QList<Vuosimalli> WtrVuodet(const QString& juuri, const QString& koodi);
// Which entry is preselected: the last chart year; the last frame year whose
// text does not say "laaja" (-1 when every one does).
int TkaEsivalinta(const QList<Vuosimalli>& l);
int WtrEsivalinta(const QList<Vuosimalli>& l);
// The proposals: the first two characters of the folder's own name, the
// year's last two digits, ".qop" / the frame path.
QString MallinTiedostoehdotus(const QString& kansio, int vuosi);
QString MallinRunkoehdotus(const QString& kansio, int vuosi);

struct MallinTili {
    QString numero, nimi, alvtunnus;
};
struct MallinKanta {
    QString koodi;
    double prosentti = 0;
};
struct Mallikartta {
    QList<MallinKanta> kannat;
    QList<MallinTili> tilit;
};
// Reads a model chart file: line 1's rate tokens (split at byte 168 before
// decoding; token 1 unused, then pairs of code and rate with its "%"; a pair
// whose code and rate both read 0 gives no rate), then three lines per
// account, the name decoded from CP850 and padded or cut to 30. A file that
// ends inside an account is refused (Virhe naming the file).
Mallikartta LueMallikartta(const QByteArray& tavut, const QString& nimi);
// Fills `ALVkannat` and `Tilikartta` of a new database from the chart file;
// inside the caller's transaction. Throws Virhe.
void yhtmuodostaLueDOSistaWiniin(Tietokanta& uusi, const QString& tkaPolku);

struct MalliKausi {
    QString kansio;   // company folder without the closing "/"
    QString tiedosto, yritys, kausi, uusiRunko, ekaPaivakirja;
    QString muoto;    // the shown company-form name
    QString tka, wtr; // model file paths
    QString Polku() const { return kansio + QLatin1Char('/') + tiedosto; }
};
// The checks of "&Luo!" in order (the two "on jo levyllä" questions among
// them); returns the control to focus when one stops; nothing when all
// passed. `korvaa` tells whether the existing period file is to be replaced.
std::optional<QString> TarkistaMalliKausi(const MalliKausi& m, bool& korvaa);
// Creates the period: the chart file and the frame model are read first; an
// unknown form, an unreadable chart or a missing frame stops with a message
// and nothing made. An existing period file that the user agreed to
// replace is moved aside. True when the period is in place, also when its
// frame copy could not be put beside it (told as such).
bool LuoTilikausiMallista(const MalliKausi& m, bool korvaa);
