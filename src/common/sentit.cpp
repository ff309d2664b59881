/*
 * Turns stored cells into finite euro amounts, and euro amounts, texts and finer units into whole
 * cents. The functions keep no state, and each applies its own rounding, so they are not
 * interchangeable. SoluEuroina comes first when the amount is in a database cell.
 */
#include "common/sentit.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "platform/db/lukija.h"

#include <cmath>
#include <cstdlib>
#include <limits>

double SoluEuroina(const QVariant& solu)
{
    if (solu.isNull()) return 0;
    bool ok = false;
    const double x = solu.toDouble(&ok);
    return ok && std::isfinite(x) ? x : 0;
}

// Numbers are read straight from the row; text and other kinds go through the QVariant overload.
double SoluEuroina(const Lukija& l, int sarake)
{
    switch (l.Tyyppi(sarake)) {
    case Lukija::Laji::Null: return 0;
    case Lukija::Laji::Kokonaisluku:
    case Lukija::Laji::Reaaliluku: {
        const double x = l.Luku(sarake);
        return std::isfinite(x) ? x : 0;
    }
    default: return SoluEuroina(l.Arvo(sarake));
    }
}

qint64 SentitJakajina(qint64 sentit, double jakaja)
{
    const double jakajaSentteina = jakaja * 100.0;
    // Below 9.0e15 a double still holds each whole number exactly, so the conversion to an integer
    // loses nothing.
    if (jakajaSentteina >= 1 && jakajaSentteina == std::floor(jakajaSentteina) && jakajaSentteina < 9.0e15) {
        // Whole divisors in exact integer arithmetic, half away from zero.
        const qint64 d = qint64(jakajaSentteina);
        // With divisor 1000, 150000 cents give q = 1 and r = 50000; twice r reaches 100000, so the
        // result is 2, and -150000 gives -2.
        const qint64 q = std::llabs(sentit) / d, r = std::llabs(sentit) % d;
        return (q + (2 * r >= d ? 1 : 0)) * (sentit < 0 ? -1 : 1);
    }
    return std::llround(double(sentit) / jakajaSentteina);
}

qint64 Sentit_fe_KaksDes(double euroa)
{
    return std::llround(fe_KaksDes(euroa) * 100.0);
}

qint64 SentitRahatekstina(double euroa)
{
    return std::llround(Val(RahaTeksti(euroa).replace(QLatin1Char(','), QLatin1Char('.'))) * 100.0);
}

qint64 SentitTekstista(const QString& teksti)
{
    // Exact in whole cents: sign, digits, a decimal point, the decimals
    // (a third decimal rounds half away from zero); blanks and "%" are
    // skipped and the reading stops at the first other character.
    bool miinus = false, piste = false, alku = true;
    qint64 kokonaiset = 0;
    int desimaaleja = 0, des = 0, kolmas = 0;
    for (QChar c : teksti) {
        if (c.isSpace() || c == QChar(0xA0) || c == QLatin1Char('%')) continue;
        // A sign counts only before the first digit or separator; a later one ends the reading, so
        // "5-3" gives 500.
        if (alku && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            miinus = c == QLatin1Char('-');
            alku = false;
            continue;
        }
        alku = false;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (piste) break;
            piste = true;
            continue;
        }
        if (!c.isDigit()) break;
        const int n = c.digitValue();
        if (!piste) {
            if (kokonaiset > (std::numeric_limits<qint64>::max() / 1000)) break;
            kokonaiset = kokonaiset * 10 + n;
        } else if (desimaaleja < 2) {
            des = des * 10 + n;
            ++desimaaleja;
        } else if (desimaaleja == 2) {
            kolmas = n;
            ++desimaaleja;
        }
    }
    // A single decimal means tenths: "1,5" gives 50 here and 150 in all.
    if (desimaaleja == 1) des *= 10;
    // The round-up may carry into the euros: "1,999" is 100 + 99 + 1 = 200. The sign is applied
    // last, so halves move away from zero on both sides.
    qint64 s = kokonaiset * 100 + des + (kolmas >= 5 ? 1 : 0);
    return miinus ? -s : s;
}

qint64 OsasentitSuoraan(double euroa)
{
    return std::llround(euroa * 10000.0);
}

qint64 SentitOsasenteista(qint64 osasentit)
{
    // Integer division cuts toward zero, so the half is added to the magnitude: 149 gives 1, 150
    // gives 2 and -150 gives -2.
    return osasentit >= 0 ? (osasentit + 50) / 100 : -((-osasentit + 50) / 100);
}
