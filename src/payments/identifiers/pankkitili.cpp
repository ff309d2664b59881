/*
 * Converts Finnish account numbers between the typed form with a hyphen and the 14-digit machine
 * form, and checks their check digit. The forms differ in the zeros that fill the number up to 14
 * digits: they stand after the sixth digit, or after the seventh when the account begins with 4 or
 * 5. fe_konetili puts the zeros in, printattava takes them out, and fe_TarkistaTili works on the
 * machine form. The converters do not verify the check digit.
 */
#include "payments/identifiers/pankkitili.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "payments/identifiers/tunnistepaiva.h"

namespace {
bool ryhma45(const QString& t)
{
    return t.startsWith(QLatin1Char('4')) || t.startsWith(QLatin1Char('5'));
}

// A text of zeros only becomes empty.
QString ilmanNollia(QString t)
{
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}

// "12345600000785" gives "123456-785". In groups 4 and 5 the seventh digit belongs to the head and
// is kept even when it is zero: "42345670000081" gives "423456-781".
QString printattava(const QString& kone, bool trimmaa)
{
    auto nollat = [&](const QString& t) { return trimmaa ? fe_etunollatpois(t) : ilmanNollia(t); };
    if (!ryhma45(kone)) {
        if (kone.size() < 6)
            return {};
        return kone.left(6) + QLatin1Char('-') + nollat(kone.mid(6));
    }
    if (kone.size() < 7)
        return {};
    return kone.left(6) + QLatin1Char('-') + kone[6] + nollat(kone.mid(7));
}
}

QString fe_konetili(QString& tili)
{
    QString tulos;
    Suojaa(2043, QStringLiteral("euro"), QStringLiteral("fe_konetili"), [&] {
        // The length is taken before blanks are removed, so blanks count in the limits below.
        const int pituus = tili.size();
        if (pituus == 14 && !tili.contains(QLatin1Char('-'))) {
            tulos = tili;
            return;
        }
        if (pituus > 15) {
            tili = fe_IlmanValilyonteja(tili);
            if (tili.startsWith(QStringLiteral("FI")))
                tulos = tili.mid(4);
            return;
        }
        if (pituus < 9)
            return;
        tili = fe_IlmanValilyonteja(tili);
        const bool r45 = ryhma45(tili);
        // The seventh character is the hyphen; a number typed without it has
        // a digit there, and is cut as if the hyphen stood before that digit.
        const bool viiva = tili.size() >= 7 && !OnNumero(tili[6]);
        const int ohi = viiva ? 1 : 0;
        // The head must be complete: six digits, or seven in groups 4 and 5, besides a hyphen.
        if (tili.size() < 6 + ohi + (r45 ? 1 : 0))
            return;
        QString paa = tili.left(6);
        QString hanta = tili.mid(6 + ohi);
        if (r45) {
            paa += hanta.left(1);
            hanta = hanta.mid(1);
        }
        // Fifteen digits typed without a hyphen would end here, as they cannot fit the machine
        // form.
        if (paa.size() + hanta.size() > 14)
            return;
        // "123456-785" has a head of 6 and a tail of 3, so five zeros go between:
        // "12345600000785".
        tulos = paa + QString(14 - paa.size() - hanta.size(), QLatin1Char('0')) + hanta;
    });
    return tulos;
}

QString NormTili(const QString& konetili)
{
    QString tulos;
    Suojaa(2043, QStringLiteral("RsKTL"), QStringLiteral("NormTili"), [&] { tulos = printattava(konetili, false); });
    return tulos;
}

QString fe_selvatili(const QString& tili)
{
    QString tulos;
    Suojaa(6020, QStringLiteral("SEPA"), QStringLiteral("fe_selvatili"), [&] {
        const QString t = fe_IlmanReunavalilyonteja(tili);
        if (t.size() == 14)
            tulos = printattava(t, true);
        else if (t.contains(QLatin1Char('-')))
            tulos = t;
    });
    return tulos;
}

QString fe_suomitili(const QString& iban)
{
    QString tulos;
    Suojaa(6920, QStringLiteral("SEPA"), QStringLiteral("fe_suomitili"), [&] {
        if (iban.left(2).toUpper() != QLatin1String("FI"))
            return;
        // "FI21 1234 5600 0007 85" leaves "12345600000785", which becomes "123456-785".
        const QString loput = fe_IlmanValilyonteja(fe_IlmanReunavalilyonteja(iban).mid(4));
        if (loput.size() == 14)
            tulos = fe_selvatili(loput);
        else if (loput.contains(QLatin1Char('-')))
            tulos = loput;
    });
    return tulos;
}

QString fe_etunollatpois(const QString& teksti)
{
    QString tulos;
    Suojaa(6018, QStringLiteral("SEPA"), QStringLiteral("fe_etunollatpois"),
           [&] { tulos = ilmanNollia(fe_IlmanReunavalilyonteja(teksti)); });
    return tulos;
}

bool fe_TarkistaTili(const QString& tili)
{
    bool ok = false;
    Suojaa(2044, QStringLiteral("euro:fe_TarkistaTili"), QStringLiteral("Tarkistettava tili:") + tili, [&] {
        // From six digits, a hyphen and two digits (9) to six, a hyphen and eight (15).
        if (tili.size() < 9 || tili.size() > 15)
            return;
        int viivoja = 0;
        for (QChar c : tili) {
            if (c == QLatin1Char('-'))
                ++viivoja;
            else if (!OnNumero(c))
                return;
        }
        if (viivoja > 1)
            return;
        QString kone;
        if (viivoja == 1) {
            QString kopio = tili;
            kone = fe_konetili(kopio);
        } else {
            // Stricter than fe_konetili: without a hyphen only the full machine form is accepted.
            if (tili.size() != 14)
                return;
            kone = tili;
        }
        if (kone.size() != 14 || !PelkkiaNumeroita(kone))
            return;
        auto n = [&](int i) { return kone[i].unicode() - '0'; };
        int summa = 0;
        // Accounts beginning 888888 weight only the seventh to thirteenth digits, by 7, 1, 3 in
        // turn.
        if (kone.startsWith(QStringLiteral("888888"))) {
            static const int painot[] = {7, 1, 3, 7, 1, 3, 7};
            for (int i = 0; i < 7; ++i)
                summa += n(6 + i) * painot[i];
        } else {
            // Every other digit from the first is doubled, and 9 is taken off a product above 9.
            // 12345600000785 sums to 35, so the check digit is 5.
            for (int i = 0; i < 13; ++i) {
                int tulo = n(i) * (i % 2 == 0 ? 2 : 1);
                summa += tulo > 9 ? tulo - 9 : tulo;
            }
        }
        // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
        ok = (10 - summa % 10) % 10 == n(13);
    });
    return ok;
}
