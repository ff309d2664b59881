#pragma once
// The electronic periodic VAT return: code-and-value lines ("000:VSRALVKV"
// ... "999:n") in Windows-1252 with CR LF, written to the sending file and
// to a copy in the company folder. Several returns may be appended to one
// file; each closes with its own running number.
//
// A target is always written whole: the new bytes (after the old ones when
// appending) go to a temporary file beside it, which replaces the target
// only when complete, so a failure leaves the old file as it was.
#include "vatreturn/kausiveroluvut.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The clock of the time stamp; unset is the system clock.
extern std::function<QDateTime()> gTyviKello;
// ddmmyyyyhhnnss.
QString fe_AikaleimaIlmoitukseen();

// The value text of an amount line: "-" for a negative value, the magnitude
// rounded to cents on its decimal form, "1234,50".
QString TyviSumma(double arvo);
// Appends one amount line to `rivit` by the small-amount rule (kind "ALV";
// kind "TAS" also refuses a negative value with its message; any other kind
// writes the line whatever the value). A Null value writes nothing.
void se_KirjoitaSummaKentta(QStringList& rivit, const QString& koodi, const QVariant& arvo, const QString& laji);
void se_KirjoitaSummaKenttaAina(QStringList& rivit, const QString& koodi, double arvo);

// What a return carries besides its figures.
struct TyviTiedot {
    QString ytunnus;        // line 010
    QString puhelin;        // line 042, written untrimmed
    int huojennusSyy = 0;   // 1..4 when the relief is reported with a reason
    bool maksuperuste = false;
    int korjaus = 0;        // 0 a first return, 1..4 the reason (lines 332..335)
};

// The build settings of the return.
QString TyviValmistajanTunnus();  // "nnnnnnn-n"
QString TyviPalvelunOsoite();     // the e-filing service, empty when not set

// The message refusing a value of 010 or 042 that cannot go into the file
// (line ends or characters outside Windows-1252); empty when it can.
QString TarkistaIlmoitusKentta(const QString& koodi, const QString& arvo);

// The lines of one return without line ends. `nollaviesti` is called before
// "056:1" of an all-zero return.
QStringList KausiveroilmoituksenRivit(const KausiveroKausi& kausi, const KausiveroLuvut& luvut, const TyviTiedot& tiedot,
                                      const QString& aikaleima, int juokseva,
                                      const std::function<void()>& nollaviesti = {});

// The number after "999:" on the last such line of the file's bytes; 0 when none.
int ViimeinenJuokseva(const QByteArray& tavut);
// Writes one return to `polku`: anew, or after the old bytes when
// `jatka` (a file not ending in CR LF gets one first). `rivit` gets the
// running number. Throws Virhe; the old file is then unchanged.
void KirjoitaIlmoitus(const QString& polku, bool jatka, const std::function<QStringList(int juokseva)>& rivit);

// Proposals of the target dialog: the sending file and the company copy name.
struct TyviEhdotus {
    QString lahetys;
    QString kopio;
};
// The last sending file kept in "tyvialv.oma" of the company folder
// `kansio` (with "/"), the place the next one is suggested beside. It is the
// company's data: one naming no file of this company is taken as empty, and
// the suggestion falls back to the user's local folder.
QString MuistettuTyviPolku(const QString& kansio);
// `tallennettu` is the path kept in "tyvialv.oma", `paikallinen` the user's
// local folder (with "/"), `yritys` the company folder's own name.
TyviEhdotus EhdotaTyviKohteet(const KausiveroKausi& kausi, const QString& tallennettu, const QString& paikallinen,
                              const QString& yritys);
