#pragma once
// Pure rules of the VAT account tools for a rate change: the rate tails of
// the chart's VAT codes, the old accounts of a rate, a rate in an account
// name, and the pre-check of the longer-number methods.
#include <QString>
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
