#pragma once
// Pure rules of the VAT account tools for a rate change: the rate tails of
// the chart's VAT codes, the old accounts of a rate, a rate in an account
// name, and the pre-check of the longer-number methods.
#include <QString>
#include <QSet>
#include <QStringList>
#include <vector>

// The distinct non-zero numbers that begin at the third character of the
// codes (MA24 → 24, MA255 → 255; AMB24 and AV give none), largest first, as text.
QStringList AlvKoodienKannat(const QStringList& alvtunnukset);

// An old account of `kanta`: its code ends in the rate, is longer than it
// and has no digit 1 to 9 just before it (MA24 and AMB024 are, MA124 is not).
bool OnKannanVanhaTili(const QString& alvtunnus, const QString& kanta);

// The rate `vanha` in an account name replaced by `uusi` only where it
// stands as a number of its own: no digit directly before or after it
// ("Myynti 2024 ALV 24%" → "Myynti 2024 ALV 25,5%"); cut to `pituus`, trimmed.
QString VaihdaKantaNimessa(const QString& nimi, const QString& vanha, const QString& uusi, int pituus = 30);

struct KarttaTili {
    QString numero, alvtunnus, nimi;
};
// The pre-check of the methods that append `numero` (one digit) to the
// numbers of the accounts with a VAT code: "" when the change can be made,
// else the report block of the first account that fails (CR LF lines).
QString PidempienNumeroidenEsitarkistus(const std::vector<KarttaTili>& tilit, const QString& numero);

// The next free account number after `vanha` inside the frame row whose
// account field is `pienin`/`suurin` ("Tapa 3"): the numbers after the old one
// with as many digits, then the old number or the field's start followed by
// zeros (one more digit each time). `kaytossa` holds the used numbers.
// `virhe` gets the "ei mahdu" message when no number fits, also when the
// extension would add no digit (numbers under four digits) or a number would
// pass `leveys` digits.
struct VapaaTilinumero {
    QString numero, virhe;
};
VapaaTilinumero SeuraavaVapaaNumero(const QString& vanha, const QSet<QString>& kaytossa, const QString& pienin,
                                const QString& suurin, int leveys = 8);
