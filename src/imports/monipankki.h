#pragma once
// The exchange with the multi-bank program: it is started with one
// parameter string (nine fields joined by ";"), writes the fetched material
// into the file the parameters name and then a ready marker beside it (the
// same path + ".valmis"). The kinds, names, parameters and the waiting rules
// live here; the dialogs in marvikkiyhteys.h.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The line the program writes when the banks had nothing of the kind asked.
extern const QString kMarvikkiEiLoytynyt;

struct MarvikkiLaji {
    QString koodi;      // in the file name
    QString aineisto;   // parameter 2
    QString otsikko;    // the dialog's caption
};
// The fetch kinds ("TITO", "KTL", "camt.054", "Finvoice", "HYLLASKUT", "RI").
std::optional<MarvikkiLaji> MarvikinNoutolaji(const QString& laji);
// The send kinds ("pain", "si", "finv").
std::optional<MarvikkiLaji> MarvikinLahetyslaji(const QString& laji);

// The business id as the file name and parameters take it: leading
// characters dropped until a digit leads ("FI1234567-8" gives "1234567-8").
QString MarvikinYtunnus(const QString& arvo);

// The fetched file: "noudetut/~" + business id + "_" + code + "_" +
// yyyyMMddHHmmss + ".txt" in the exchange folder (which ends with "/").
QString MarvikinNoutotiedosto(const QString& vaihtokansio, const QString& ytunnus, const QString& koodi,
                              const QDateTime& hetki);

struct MarvikinNouto {
    QStringList pankit;
    QString aineisto, status, ytunnus, tiedosto, ohjelmakoodi, alkaen, paattyen;
};
// The nine fields: banks joined by "+", material, status, business id,
// "nouto", the file to write, the program code, start and end date.
QString MarvikinParametrit(const MarvikinNouto& n);
// False for a value that would shift the fields of the parameter string: a
// ";" or a control character.
bool KelpaaMarvikinParametriksi(const QString& arvo);

// Waits the seconds while the windows keep working; tests set their own
// clock. Returns the previous one (none: the real clock).
using MarvikinOdotus = std::function<void(int sekuntia)>;
MarvikinOdotus AsetaMarvikinOdotus(MarvikinOdotus odotus);
void OdotaMarvikkia(int sekuntia);

enum class MarvikinVastaus { Valmis, EiLoytynyt, EiLuettavissa, Aikakatkaisu };
// Waits 5 seconds, then polls for the ready marker of `tiedosto` every
// second while the maximum is not below the seconds waited (at least once).
// With the marker, reads the file's first line.
MarvikinVastaus OdotaMarvikinTiedostoa(const QString& tiedosto, int maksimi);

// The bank of a BIC (any case); "" for an unknown one.
QString MarvikinPankkiBicista(const QString& bic);
// The bank of the payer's account in a SEPA payment file: the first "<IBAN>"
// line after the first "<DbtrAcct>"; characters 11-13 of that line choose
// the bank (the bank group 4 by the date), else `oletus`.
QString MarvikinPankkiMaksutiedostosta(const QString& polku, const QString& oletus, const QDate& tanaan);
// The text of the first line whose lower-case form holds "<tag>": after the
// first ">" up to the next "<"; "" for a missing file or no such line.
QString fe_TaginArvoTiedostosta(const QString& polku, const QString& tagi);
// The send's parameters: bank;material;file to send;business id;lähetys;result file;program code.
QString MarvikinLahetysparametrit(const QString& pankki, const QString& aineisto, const QString& lahetettava,
                                  const QString& ytunnus, const QString& tulos, const QString& ohjelmakoodi);
