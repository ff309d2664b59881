#pragma once
// Changing one field of many journal rows by one of 31 editing methods: the
// methods as a pure table, the row selection by one condition, and the run
// that writes every changed row through the row commit in one transaction
// (so the month columns follow a changed side or amount, and a failing row
// leaves the journal as it was).
#include "journal/pvkrivi.h"
#include "platform/db/tietokanta.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Kirjanpitoistunto;

namespace muutarivit {

constexpr int kTapoja = 31;

// The parameter boxes of the methods. Field choices are ordinals of the
// journal's fields (-1: none chosen). The counters of methods 12, 13 and 28
// advance as rows are handled.
struct Parametrit {
    QString numerosta;             // 12
    QString numerostaViitteeksi;   // 13
    int kopioKentta = -1;          // 14
    QString vakioTeksti;           // 15
    QString alustaPois;            // 16
    QString alussaSailytetaan;     // 17
    QString lopustaPois;           // 18
    QString merkkiinPois;          // 19
    QString merkistaPois;          // 20
    QString kerroin;               // 21
    int kerrotaanKentta = -1;      // 22
    int yhdista1 = -1, yhdista2 = -1;  // 23
    QString alkuunTeksti;          // 24
    QString loppuunTeksti;         // 25
    QString korvattava, korvaava;  // 26
    QString eanNumerosta;          // 28
    int laske1 = -1, laske2 = -1;  // 29
    int laskeY1 = -1, laskeY2 = -1;  // 30
};

// The captions of the methods 0 to 30.
const QStringList& Tapaotsikot();

// A field's value as the methods see it: Null as "", a number in the
// regional format.
QString ArvoTekstina(const QVariant& arvo);

// The new text of the value `v` by method `tapa` (0 to 30); `rivi` is the
// row the value belongs to (for the methods that read other fields). The
// counters in `p` advance for methods 12, 13 and 28.
QString UusiArvo(int tapa, const QString& v, const PvkRivi& rivi, Parametrit& p);

// The text as the field `k` stores it: a whole-number field its leading
// number ("." as the decimal point, "12,5" and "12.5" give 12), a Double
// field fe_yleisval of it, a text field the text cut to the field's size.
// Throws Virhe for a number too large for the field.
QVariant KentanArvoksi(const Kentta& k, const QString& teksti);

// The condition of "Niitä, joilla": field ordinal, operator ("=",
// "sisältää", ">", ">=", "<", "<=", "<>") and value.
struct Ehto {
    int kentta = -1;
    QString operaattori = QStringLiteral("sisältää");
    QString arvo;
};

// The order keys of the open journal's rows that meet the condition (all
// rows without one), in stored order. The value is always bound, never
// written into the statement.
std::vector<qint64> ValitutRivit(Kirjanpitoistunto& istunto, const std::optional<Ehto>& ehto);

// One change of a test run: false from `nayta` ends the run.
using Naytto = std::function<bool(const QString& vanha, const QString& uusi)>;

// Runs method `tapa` on the field `kentta` of the selected rows. With
// `nayta` it is a test run: every change is shown and nothing is written.
// Without it every row is written through the row commit in one
// transaction; a row that fails rolls the whole run back and throws Virhe
// naming the row (its place in the run, 1 = first). Returns the rows handled.
int Muokkaa(Kirjanpitoistunto& istunto, int kentta, int tapa, const std::optional<Ehto>& ehto, Parametrit& p,
            const Naytto& nayta = {});

// Copies the open period database beside it as
// "<name>-ennen-muutosta-YYYYMMDD-HHNNSS.qop" through the engine's online
// copy; returns the copy's path. Throws Virhe when it cannot be written.
QString VarmuuskopioiKausi(Kirjanpitoistunto& istunto, const QDateTime& nyt);

}  // namespace muutarivit
