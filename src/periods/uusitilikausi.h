#pragma once
// A new period from an earlier one: the proposals of the dialog, its checks
// in their order, the copy of chart, VAT rates, macros, crib list and grid
// layout, and the creation itself.
//
// The creation builds the new database under a temporary name, each step in
// its own transaction, copies the frame file beside its target, and renames
// both into place only when every step succeeded. A failure removes what was
// made, names the step, and leaves the list and the dialog as they were.
#include "periods/saldojensiirto.h"
#include "platform/system/edistys.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Tietokanta;

// "tammikuu2024" -> "tammikuu2025", "kk09" -> "kk10", "kk01" -> "kk2",
// "2024" -> "" (digits only), "tilinavaus" -> "tilinavaus".
QString SeuraavaPaivakirjanNimi(const QString& nayttonimi);
// The proposal from the source's first journal ("pvk01…"); "" when none.
QString EnsimmaisenPaivakirjanEhdotus(Tietokanta& lahde);
// The file-name proposal from the source's file name (with ".qop"): a name
// the dialog's checks pass, a base of at most four letters and digits
// ("ab03.qop" -> "ab04.qop", "kausi.qop" -> "kau1.qop"); with `kansio`, one
// no file of that folder has yet.
QString TiedostonimenEhdotus(const QString& lahteenNimi, const QString& kansio = QString());
// The frame proposal: the company folder, the proposal's base name, ".wtr".
QString RungonEhdotus(const QString& kansio, const QString& tiedostonimi);

struct UusiKausi {
    QString kansio;        // company folder, without the closing "/"
    QString yritys, kausi;
    QString tiedosto;      // file name of the new database
    QString vanhaRunko, uusiRunko;
    QString ekaPaivakirja; // first journal's display name
    bool tavaNyt = true;   // carry the balances forward now
    SiirronAsetukset siirto;
    QString Polku() const { return kansio + QLatin1Char('/') + tiedosto; }
    // The frames' files: a bare file name lies in the company folder, as
    // the period's frame name is read everywhere; "" stays "".
    QString VanhaRunkoPolku() const { return RungonPolku(vanhaRunko); }
    QString UusiRunkoPolku() const { return RungonPolku(uusiRunko); }

private:
    QString RungonPolku(const QString& runko) const
    {
        if (runko.trimmed().isEmpty() || runko.contains(QLatin1Char('/'))) return runko;
        return kansio + QLatin1Char('/') + runko;
    }
};

struct LuontiEste {
    int kohta = 0;          // which check failed (1 …)
    QString kentta;         // the control that takes the focus ("" none)
};
// The checks of "&Luo!" in their order; shows the failing check's message
// (or asks its question) and returns it; nothing when all passed.
// `pohja` is the source database (gPohjaTilikausi).
std::optional<LuontiEste> TarkistaUusiKausi(const UusiKausi& u, const QString& pohja);

// Copies chart (number order, zero openings, no month columns), VAT rates,
// entry macros, crib list and grid layout from `lahde` into `uusi`, each
// inside the caller's transaction. Throws Virhe.
void pikaluontiYmppaaWindowsTilikartta(Tietokanta& lahde, Tietokanta& uusi);
// Adds the one own-information row (currency "EURO"). Throws Virhe.
void LisaaOmatTiedot(Tietokanta& db, const QString& yritys, const QString& kausi, const QString& runko);

// Creates the period; true when it is in place, also when its frame copy
// could not be put beside it (told as such). Failures are shown.
// Messages of the carry-forward (one per account) are shown after it; an
// account it would name that the chart lacks (a rule's target, the result
// account) is told before anything is made, and nothing is.
// `edistys` hears the steps done of how many; a stop before the new period
// is put in place leaves nothing (its temporaries go) and returns false
// without a message.
bool LuoTilikausiEdellisesta(const UusiKausi& u, const QString& pohja, const AjonEdistys& edistys = {});
// The steps LuoTilikausiEdellisesta counts.
inline constexpr int kLuonninVaiheita = 6;

// Renames the temporary copy over `kohde`. Throws Virhe; the copy is removed
// whenever it was not put in place.
void OtaKopioKayttoon(OmaValiaikainen valiaikainen, const QString& kohde);
// The frame copy of a new period that is already in place, put beside it
// as OtaKopioKayttoon does. A failure is shown as what it is: the period
// was made, its frame copy not (the copy's temporary is removed); the
// period stays and the caller goes on as with a period made.
void OtaUudenKaudenRunkoKayttoon(OmaValiaikainen valiaikainen, const QString& kohde);

// Tests inject a failure here: called with each step's name as it starts.
void AsetaLuonninVahti(std::function<void(const QString& vaihe)> vahti);
void LuonninVaihe(const QString& vaihe);

// Saves a window's lines into a form-state file that other windows share:
// the lines of keys this window does not own stay as they were.
void TallennaYhteinenLomake(const QString& polku, const QStringList& omatRivit);
