#pragma once
// The company's basic facts in "perus.oma" of the company folder, a form
// state file of the basic-information window: "txtTieto(0)" … "txtTieto(19)",
// the multi-line "txtMultiTieto(0)" … "txtMultiTieto(4)" (a carriage return
// stored as character 254, a line feed as 255, so each value stays on its
// line) and "chkTulostaYtunnus". Other code reads single keys with
// fe_LueAsetus. Also the company's reference-number table "viiteal.oma".
#include <QList>
#include <QString>
#include <functional>

class Tulostin;

constexpr int kPerusKenttia = 20;
constexpr int kPerusMonirivisia = 5;

struct Perustiedot {
    QString tieto[kPerusKenttia];
    QString multi[kPerusMonirivisia];  // line breaks as "\r\n"
    bool tulostaYtunnus = false;
};

// The labels of the fields, untranslated.
QString PerusOtsikko(int i);
QString PerusMultiOtsikko(int i);

QString PerusTiedosto(const QString& kansio);
// Reads the facts (missing file: all empty); txtTieto(19) takes txtTieto(5)
// when empty. Throws Virhe for an unreadable file.
Perustiedot LuePerustiedot(const QString& kansio);
// Writes every key, empty values too, replacing the file atomically, and
// the code's digits into the record of the checked code. Throws Virhe;
// throws a refusal (Kielto) when a named user gives the company a business
// identity code that a company closed to him carries already (unless the
// record holds it: the company's own checked code).
void TallennaPerustiedot(const QString& kansio, const Perustiedot& tiedot);
// The record of the company's checked business identity code, "ytunnus.oma"
// in the company folder: the digits of the code as the basic-information
// window last stored it past its check (TallennaPerustiedot: a named user's
// code that no company closed to him carries, or any code the main user
// stores), or an empty line while the company has no checked code (a new
// company, one made from an archive). A code that reaches "perus.oma" any
// other way (the notepad, a restore) is not in the record, and the company
// makes no folder shared with the sibling programs of it
// (yhteisomistajat.h). Only the program writes the record (yritysovi.h);
// no restore or company made from an archive takes it.
inline const QString kYtunnuksenTarkistusNimi = QStringLiteral("ytunnus.oma");
enum class YtunnuksenTarkistus {
    Tarkistettu,    // the record holds these digits
    Tarkistamaton,  // the record holds other digits or none, or cannot be read
    Kirjaamaton     // no record: a company from before records were kept
};
// How the code of the digits `numerot` stands in the record of `kansio`.
YtunnuksenTarkistus YtunnuksenTarkistusTila(const QString& kansio, const QString& numerot);
// Writes the record of `kansio`: `numerot` checked ("" none). Throws Virhe.
void KirjaaTarkistettuYtunnus(const QString& kansio, const QString& numerot);

// A multi-line text into its stored form and back.
QString KoodaaMonirivi(const QString& teksti);
QString PuraMonirivi(const QString& arvo);

// The company name for captions: txtTieto(13) of the open company, else gYrityksenNimi.
QString YrNimiRuudulla();

// The reference-number table: one row per year.
struct ViiteRivi {
    QString vuosi, viitenumero;
};
// Creates "viiteal.oma"-style database with table Viitteet (reported on failure).
void se_LuoViitetietokanta(const QString& polku);
QString ViiteTiedosto(const QString& kansio);

// The text of "&Leikepöydälle": fields 0–16 (field 12 from the last
// reference row, left out when there is none), then the multi-line fields.
QString PerustiedotTekstina(const Perustiedot& tiedot, const QList<ViiteRivi>& viitteet);

// The output services the printout needs, set by the output layer:
// start a print job with the printer choice (false: cancelled), and print a
// text word-wrapped from a left position in cm.
struct Tulostuskoukut {
    std::function<bool()> aloitaTulostus;
    std::function<void(const QString&, double)> tulostaMahtuen;
};
void AsetaTulostuskoukut(Tulostuskoukut koukut);
bool OnTulostuskoukut();
// The account-number services of the payments layer: the IBAN of a Finnish
// account number grouped by four, and the BIC of its bank ("" when invalid).
struct IbanKoukut {
    std::function<QString(const QString&)> iban;
    std::function<QString(const QString&)> bic;
};
void AsetaIbanKoukut(IbanKoukut koukut);
bool OnIbanKoukut();
// "->": fills the IBAN (17) and BIC (18) from the account (10) when both are blank.
void TaytaIbanJaBic(Perustiedot& tiedot);
// Prints the facts on the current printer; false when nothing was printed.
bool TulostaPerustiedot(const Perustiedot& tiedot, const QList<ViiteRivi>& viitteet);
