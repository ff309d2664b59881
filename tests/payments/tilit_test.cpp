// Bank accounts, IBAN and BIC, references. Expected values were computed by
// hand or by a separate calculation from the published algorithms (Luhn,
// ISO 7064 mod 97-10 of ISO 13616 and ISO 11649, the 7-3-1 method).
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "payments/identifiers/viite.h"

#include <gtest/gtest.h>

namespace {
// Conversion and check are judged separately: 123456-786 still has a machine form although its
// check digit is wrong. A null kone skips only the conversion comparison, while an empty one
// demands an empty result.
struct TiliRivi {
    const char* tili;
    const char* kone;  // machine form; "" when the conversion fails, null not looked at
    bool kelpaa;
};

TEST(Pankkitili, KonetiliJaTarkiste)
{
    // The machine form has 14 digits, with zeros filled in after the sixth digit: 123456-785
    // becomes 123456 00000 785. In the rows starting with 4 or 5 the first digit after the hyphen
    // goes ahead of the zeros, so 423456-781 becomes 4234567 00000 81. The last digit is a Luhn
    // check: for 12345600000785 the weighted digit sums give 35, and 5 would be left over from the
    // next ten, 40.
    const TiliRivi rivit[] = {
        {"123456-785", "12345600000785", true},
        {"159030-776", "15903000000776", true},
        {"423456-781", "42345670000081", true},
        {"500001-16", "50000110000006", true},
        {"479000-14", "47900010000004", true},
        {"312345-672", "31234500000672", true},
        {"800012-33", "80001200000033", true},
        {"888888-1234561", "88888801234561", true},
        {"123456-786", "12345600000786", false},
        {"423456-782", "42345670000082", false},
        {"888888-1234562", "88888801234562", false},
        {"12345600000785", "12345600000785", true},
        {"1234560000785", "12345600000785", false},  // 13 digits: refused by the check
        {"123456785", "12345600000785", false},       // no hyphen: not 14 digits
        {"123456-7A5", nullptr, false},
        {"12-3456-785", nullptr, false},
        {"12345", "", false},
        {"ABCDEFGHIJKLMNOPQ", "", false},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.tili);
        QString t = QString::fromUtf8(r.tili);
        if (r.kone) {
            EXPECT_EQ(fe_konetili(t), QString::fromUtf8(r.kone));
        }
        // The check gets a fresh string instead of t, because fe_konetili may rewrite its argument
        // and the check must see the text exactly as the row gives it.
        EXPECT_EQ(fe_TarkistaTili(QString::fromUtf8(r.tili)), r.kelpaa);
    }
}

TEST(Pankkitili, IlmanValiviivaaKirjoitettuSailyttaaNumeron)
{
    // The seventh digit is part of the number, not a lost hyphen.
    QString a = QStringLiteral("123456785"), b = QStringLiteral("123456 785"), c = QStringLiteral("423456781");
    // Without a hyphen the first six digits are taken as the front part and the rest as the tail,
    // so 123456785 splits into 123456 and 785.
    EXPECT_EQ(fe_konetili(a), QStringLiteral("12345600000785"));
    EXPECT_EQ(fe_konetili(b), QStringLiteral("12345600000785"));
    // The conversion removed the blank in the caller's own string. It did not put a hyphen in its
    // place.
    EXPECT_EQ(b, QStringLiteral("123456785"));
    EXPECT_EQ(fe_konetili(c), QStringLiteral("42345670000081"));
}

TEST(Pankkitili, MuunnoksetJaKaannos)
{
    // fe_konetili cleans blanks out of its argument, whereas fe_TarkistaTili refuses the same text
    // with the blank still in it. A caller that wants to accept typed blanks has to convert first
    // and check afterwards.
    QString valilla = QStringLiteral("123 456-785");
    EXPECT_EQ(fe_konetili(valilla), QStringLiteral("12345600000785"));
    EXPECT_EQ(valilla, QStringLiteral("123456-785"));
    EXPECT_FALSE(fe_TarkistaTili(QStringLiteral("123 456-785")));
    // A Finnish IBAN loses its first four characters and leaves the 14 digits of the account. The
    // check does not make this conversion, and the German IBAN below gives an empty result.
    QString iban = QStringLiteral("FI21 1234 5600 0007 85");
    EXPECT_EQ(fe_konetili(iban), QStringLiteral("12345600000785"));
    EXPECT_FALSE(fe_TarkistaTili(QStringLiteral("FI21 1234 5600 0007 85")));
    QString pitka = QStringLiteral("DE89370400440532013000");
    EXPECT_EQ(fe_konetili(pitka), QString());

    // Round trip: the printed form must lead back to the same 14 digits. The number starting with
    // 4 matters most here, since its seventh digit has to move back behind the hyphen: 4234567
    // 00000 81 prints as 423456-781.
    for (const char* k : {"12345600000785", "42345670000081", "15903000000776"}) {
        SCOPED_TRACE(k);
        QString printattava = NormTili(QString::fromLatin1(k));
        EXPECT_EQ(fe_selvatili(QString::fromLatin1(k)), printattava);
        EXPECT_EQ(fe_konetili(printattava), QString::fromLatin1(k));
    }
    EXPECT_EQ(NormTili(QStringLiteral("42345670000081")), QStringLiteral("423456-781"));
    EXPECT_EQ(NormTili(QStringLiteral("123")), QString());
    EXPECT_EQ(fe_selvatili(QStringLiteral("123456-785 ")), QStringLiteral("123456-785"));
    EXPECT_EQ(fe_selvatili(QStringLiteral("1234560000785")), QString());
    EXPECT_EQ(fe_suomitili(QStringLiteral("fi21 1234 5600 0007 85")), QStringLiteral("123456-785"));
    EXPECT_EQ(fe_suomitili(QStringLiteral("DE89 3704 0044 0532 0130 00")), QString());
    EXPECT_EQ(fe_etunollatpois(QStringLiteral(" 000120 ")), QStringLiteral("120"));
    // Nothing is left when all digits are zeros, so the result is empty and not a single 0.
    EXPECT_EQ(fe_etunollatpois(QStringLiteral("000")), QString());
}

TEST(Iban, SuomalainenTilista)
{
    // The second argument selects the result: 0 gives the compact IBAN, 1 the same in groups of
    // four, and 2, used in the next test, checks an IBAN. The check digits are 98 minus the
    // remainder of the account followed by 151800 (F=15, I=18, then 00). For 12345600000785 the
    // remainder is 77, which gives 21.
    EXPECT_EQ(fe_IBAN(QStringLiteral("123456-785"), 0), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(fe_IBAN(QStringLiteral("123456-785"), 1), QStringLiteral("FI21 1234 5600 0007 85"));
    EXPECT_EQ(fe_IBAN(QStringLiteral("159030-776"), 1), QStringLiteral("FI37 1590 3000 0007 76"));
    EXPECT_EQ(fe_IBAN(QStringLiteral("423456-781"), 0), QStringLiteral("FI5542345670000081"));
    EXPECT_EQ(fe_IBAN(QStringLiteral("1234 56-785"), 0), QStringLiteral("FI2112345600000785"));
    // Modes 0 and 1 start from an account number, so a ready IBAN yields an empty string here, as
    // does an account with a wrong check digit.
    EXPECT_EQ(fe_IBAN(QStringLiteral("FI2112345600000785"), 0), QString());
    EXPECT_EQ(fe_IBAN(QStringLiteral("123456-786"), 1), QString());
}

TEST(Iban, Tarkistus)
{
    // A remainder of 1 is not enough. Check digits 00, 01 and 99 leave the same remainder as 97,
    // 98 and 02, so the accepted range 02 to 98 must be tested on its own; each such pair below
    // shares one account number.
    const struct {
        const char* iban;
        bool kelpaa;
    } rivit[] = {
        {"FI21 1234 5600 0007 85", true},
        {"FI2112345600000786", false},
        {"FI2112345600000758", false},  // two digits swapped
        {"DE89 3704 0044 0532 0130 00", true},
        {"DE89 3704 0044 0532 0130 01", false},
        {"de89 3704 0044 0532 0130 00", true},
        {"GB82WEST12345698765432", true},
        {"GB82WEST12345698765423", false},
        {"NO9386011117947", true},
        {"BE68539007547034", true},
        {"MT84MALT011000012345MTLCAST001S", true},
        {"DE02370400440000000024", true},
        {"DE99370400440000000024", false},  // 99 = 2 mod 97
        {"DE97370400440000000060", true},
        {"DE00370400440000000060", false},  // 00 = 97 mod 97
        {"DE98370400440000000042", true},
        {"DE01370400440000000042", false},  // 01 = 98 mod 97
        {"1", false},
        {"01", false},
        {"", false},
        {"FI21-1234-5600-0007-85", false},
        {"DE8937040044053201300000000000000000", false},  // 36 characters
        {"FI0200000000000000000", false},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.iban);
        const QString t = QString::fromUtf8(r.iban);
        EXPECT_EQ(fe_TarkistaIBAN(t), r.kelpaa);
        // Mode 2 returns the text untouched when it is valid, with its blanks and lower-case
        // letters, and an empty string otherwise.
        EXPECT_EQ(fe_IBAN(t, 2), r.kelpaa ? t : QString());
    }
    EXPECT_TRUE(fe_onkoIBANFI(QStringLiteral("fi21 1234 5600 0007 85")));
    EXPECT_FALSE(fe_onkoIBANFI(QStringLiteral("DE89370400440532013000")));
    // A length divisible by four must not leave a blank at the end, and blanks already present are
    // dropped before grouping, so AB CD comes back as one group.
    EXPECT_EQ(fe_ryhmittele(QStringLiteral("ABCDEFGH"), 4), QStringLiteral("ABCD EFGH"));
    EXPECT_EQ(fe_ryhmittele(QStringLiteral("AB CD"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(fe_ryhmittele(QStringLiteral("ABCDEFGHIJ"), 4), QStringLiteral("ABCD EFGH IJ"));
}

TEST(Iban, BicPankkitaulusta)
{
    // The bank table depends on the current day for accounts starting with 4, so the day is fixed
    // before any lookup. Otherwise the expected codes would vary with the clock.
    AsetaTunnisteidenTanaan(QDate(2026, 1, 1));
    // Both forms, account and IBAN, are looked up. An account with a wrong check digit (159030-775
    // instead of 159030-776) and a foreign IBAN give neither code nor name. The blank at the end
    // of one name is part of the expected value.
    const struct {
        const char* tili;
        const char* bic;
        const char* nimi;
    } rivit[] = {
        {"FI21 1234 5600 0007 85", "NDEAFIHH", "Nordea"},
        {"312345-672", "HANDFIHH", "Handelsbanken"},
        {"500001-16", "OKOYFIHH", "OP"},
        {"800012-33", "DABAFIHH", "Danske Bank "},
        {"479000-14", "POPFFI22", "POP Pankki"},
        {"423456-781", "ITELFIHH", "S\u00e4\u00e4st\u00f6pankki"},
        {"159030-775", "", ""},
        {"DE89370400440532013000", "", ""},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.tili);
        EXPECT_EQ(fe_BIC(QString::fromUtf8(r.tili), 0), QString::fromUtf8(r.bic));
        EXPECT_EQ(fe_BIC(QString::fromUtf8(r.tili), 1), QString::fromUtf8(r.nimi));
    }
    // Group 4 by today's date: before, between and after the two changes.
    const struct {
        // The rows pair the last day of an old code with the first day of the new one: 423456
        // changes on 2 November 2014 and 479000 on 7 February 2015. The new code applies from the
        // change day itself.
        QDate paiva;
        const char* pop;
        const char* muu;
    } kaudet[] = {
        {QDate(2014, 11, 1), "HELSFIHH", "HELSFIHH"},
        {QDate(2014, 11, 2), "HELSFIHH", "ITELFIHH"},
        {QDate(2015, 2, 6), "HELSFIHH", "ITELFIHH"},
        {QDate(2015, 2, 7), "POPFFI22", "ITELFIHH"},
    };
    for (const auto& k : kaudet) {
        SCOPED_TRACE(k.paiva.toString().toStdString());
        AsetaTunnisteidenTanaan(k.paiva);
        EXPECT_EQ(fe_BIC(QStringLiteral("479000-14"), 0), QString::fromLatin1(k.pop));
        EXPECT_EQ(fe_BIC(QStringLiteral("423456-781"), 0), QString::fromLatin1(k.muu));
    }
    // The day is shared by the whole program, so the null date clears the value set above. EXPECT
    // failures do not leave the function, so this line is still reached after one.
    AsetaTunnisteidenTanaan(QDate());
}

TEST(Viite, SuomalainenViite)
{
    // Weights 7, 3, 1 repeat from the right: 1232 gives 2*7 + 3*3 + 2*1 + 1*7 = 32, and 8 is
    // missing from 40.
    EXPECT_EQ(fe_ViitteenTarkiste(QStringLiteral("1232")), QStringLiteral("8"));
    EXPECT_EQ(ViitteenTarkiste(QStringLiteral("1234561")), QStringLiteral("4"));
    EXPECT_EQ(fe_ViitteenTarkiste(QStringLiteral("123456789012345678")), QStringLiteral("7"));
    EXPECT_EQ(fe_ViitteenTarkiste(QString()), QString());
    EXPECT_EQ(fe_ViiteTarkisteineen(QStringLiteral("1234561")), QStringLiteral("12345614"));
    // An empty body has no check digit on its own, yet the combined form is 0, not empty.
    EXPECT_EQ(fe_ViiteTarkisteineen(QString()), QStringLiteral("0"));
    // An empty reference passes, so callers that require one must test for that themselves. Blanks
    // are refused here, unlike in the rf_ routines below, which remove them.
    const struct {
        const char* viite;
        bool kelpaa;
    } rivit[] = {
        {"", true},  // no reference at all
        {"12345614", true},
        {"12345615", false},
        {"1232", true},  // four digits
        {"1233", false},
        {"12328", true},
        {"1009", true},  // three digits and the check digit
        {"100", false},
        {"12", false},
        {"1234567890123456787", true},
        {"12345678901234567894", true},   // 20 digits
        {"123456789012345678945", false}, // 21
        {"1234A614", false},
        {"1234 5614", false},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.viite);
        EXPECT_EQ(fe_OnkoViiteOK(QString::fromLatin1(r.viite)), r.kelpaa);
    }
}

TEST(Viite, RfViite)
{
    QString v = QStringLiteral("1234 5614");
    // The body 12345614 followed by 271500 (R=27, F=15, then 00) leaves 96 when divided by 97, and
    // 98 - 96 = 2 is written with two digits as 02. The caller's string also loses its blank.
    EXPECT_EQ(rf_RFviiteFIviitteesta(v), QStringLiteral("RF02 1234 5614"));
    EXPECT_EQ(v, QStringLiteral("12345614"));
    // The body may have at most 21 characters, since an RF reference holds 25 with its four
    // leading ones. Lower-case letters and punctuation give an empty result.
    const struct {
        const char* viite;
        const char* rf;
    } rakennetut[] = {
        {"539007547034", "RF18 5390 0754 7034"},
        {"ABC123", "RF47 ABC1 23"},
        {"K7Q9X2", "RF62 K7Q9 X2"},
        {"abc", ""},
        {"1234567890123456789012", ""},  // body of 22
        {"123-4", ""},
    };
    for (const auto& r : rakennetut) {
        SCOPED_TRACE(r.viite);
        QString t = QString::fromLatin1(r.viite);
        EXPECT_EQ(rf_RFviiteFIviitteesta(t), QString::fromLatin1(r.rf));
    }
    // RF04 has no body but would pass the arithmetic, as 271504 leaves 1 when divided by 97, so it
    // must be refused for its length. Lower-case rf is refused too, although an IBAN may be in
    // lower case.
    const struct {
        const char* rf;
        bool kelpaa;
    } tarkistetut[] = {
        {"RF18 5390 0754 7034", true}, {"RF18539007547034", true}, {"RF19539007547034", false},
        {"rf18539007547034", false},   {"RF47ABC123", true},       {"RF47ABC124", false},
        {"RF04", false},               {"RF", false},
    };
    for (const auto& r : tarkistetut) {
        SCOPED_TRACE(r.rf);
        QString t = QString::fromLatin1(r.rf);
        EXPECT_EQ(rf_OnkoRFviiteOK(t), r.kelpaa);
    }
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF02 1234 5614")), QStringLiteral("12345614"));
    // The RF check digits are not verified in this direction; only the Finnish check digit inside
    // decides. Failure is reported as the text x, not as an empty string.
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF99 1234 5614")), QStringLiteral("12345614"));
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF02 1234 5615")), QStringLiteral("x"));
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF47ABC123")), QStringLiteral("x"));
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF1112")), QStringLiteral("x"));  // too short inside
    // An empty body must give x even though fe_OnkoViiteOK accepts an empty reference.
    EXPECT_EQ(rf_FIviiteRFviitteesta(QStringLiteral("RF02")), QStringLiteral("x"));
    QString rf = QStringLiteral("RF02 1234 5614");
    EXPECT_EQ(rf_RFviitteena(rf), QStringLiteral("RF02 1234 5614"));
    EXPECT_EQ(rf_FIviitteena(QStringLiteral("12345614")), QStringLiteral("12345614"));
    EXPECT_FALSE(rf_SisaltaaKirjaimia(QStringLiteral("12345614")));
    EXPECT_TRUE(rf_SisaltaaKirjaimia(QStringLiteral("RF0212345614")));
    // A blank counts as a letter here: the result is false only for text made of digits alone, or
    // for none at all.
    EXPECT_TRUE(rf_SisaltaaKirjaimia(QStringLiteral("1234 5614")));
    EXPECT_FALSE(rf_SisaltaaKirjaimia(QString()));
}

TEST(Viite, Ryhmina)
{
    // RF references are grouped in fours from the left, numeric ones in fives from the right. Each
    // numeric result here holds three blanks in all, and those not needed between groups go in
    // front: 8 digits have one separator and two leading blanks, 20 digits have three separators
    // and none in front.
    const struct {
        const char* viite;
        const char* ryhmina;
    } rivit[] = {
        {"RF0212345614", "RF02 1234 5614"},
        {"12345678", "  123 45678"},
        {"123456789012345", " 12345 67890 12345"},
        {"12345678901234567894", "12345 67890 12345 67894"},
        {"1232 8", "   12328"},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.viite);
        QString t = QString::fromLatin1(r.viite);
        EXPECT_EQ(rf_ViiteRyhmina(t), QString::fromLatin1(r.ryhmina));
        // The grouped text is the return value; the argument itself is left without blanks, so
        // 1232 8 becomes 12328.
        EXPECT_FALSE(t.contains(QLatin1Char(' ')));
    }
}
}  // namespace
