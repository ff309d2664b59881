// Reading typed numbers and writing money texts.
#include "pulmavahti.h"

#include "common/luvut.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The period's currency for the rest of the test.
struct Rahayksikko {
    // Writes the global and has no destructor, so the value outlives the object: leaving the block
    // around it restores nothing. A test or row that depends on the currency has to set its own.
    explicit Rahayksikko(const QString& yksikko) { gRahayksikko = yksikko; }
};

// Marks per euro. Expected values are computed from it: 100 marks are 100 / K = 16.8188 euros, and
// 10 euros are 10 * K = 59.4573 marks.
const double K = 5.94573;

}  // namespace

TEST(Luvut, YleisvalTaulukko)
{
    // The last separator in the text is the decimal one and earlier ones are dropped, so "1.2.3"
    // reads as 12.3 and "1,234.50" as 1234.5. Reading stops at text that does not belong to the
    // number ("12abc" is 12), and text without digits is 0. An "e" followed by digits is an
    // exponent even in a euro period, while a closing "e" is a euro suffix. A closing "+" stands
    // for the other currency, whichever the period uses.
    struct Tapaus {
        const char* yksikko;
        const char* teksti;
        double arvo;
    } tapaukset[] = {
        {"", "", 0}, {"", ",", 0}, {"", "abc", 0}, {"", "-12,5", -12.5}, {"", "1 000 000", 1000000},
        {"", "1.234,50", 1234.5}, {"", "1,234.50", 1234.5}, {"", "1 234,50", 1234.5}, {"", "12,", 12},
        {"", "1.2.3", 12.3}, {"", "12abc", 12}, {"", "1e3", 1000}, {"", "1D2", 100}, {"", " - 5", -5},
        {"", "\t7\n", 7}, {"", "+3", 3}, {"", "1e-999", 0},
        // No period open: no suffix converts.
        {"", "100mk", 100}, {"", "100+", 100},
        // Euro period: marks suffixes divide.
        {"EURO", "100mk", 100 / K}, {"EURO", "100 MK", 100 / K}, {"EURO", "100m", 100 / K}, {"EURO", "100+", 100 / K},
        {"EURO", "100e", 100}, {"EURO", "1e3", 1000},
        // Marks period: euro suffixes multiply.
        {"mk", "10e", 10 * K}, {"mk", "10 eur", 10 * K}, {"mk", "10Euro", 10 * K}, {"mk", "10+", 10 * K},
        {"mk", "10mk", 10},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.yksikko) + " '" + t.teksti + "'");
        Rahayksikko r(QString::fromLatin1(t.yksikko));
        // The tolerance is relative for large values, 1e-6 for 1000000, because a converted value
        // may differ in its last bits. The floor of 1.0 keeps it at 1e-12 for small values, so an
        // expected 0 still has some room.
        EXPECT_NEAR(fe_yleisval(QString::fromUtf8(t.teksti)), t.arvo, 1e-12 * std::max(1.0, std::fabs(t.arvo)));
    }
    // A null variant counts as 0. The currency here is still the "mk" of the last row, which does
    // not matter because neither value has a suffix.
    EXPECT_EQ(fe_yleisvalVariant(QVariant()), 0);
    EXPECT_EQ(fe_yleisvalVariant(QStringLiteral("2,5")), 2.5);
}

TEST(Luvut, RahatekstiTaulukko)
{
    // The two result columns differ only where a suffix names the other currency: in a marks
    // period "10e" is 10 * 5.94573 = 59,46 converted, but 10,00 when the typed figure is kept.
    // Halves round away from zero (-0,125 gives -0,13), and a negative amount that rounds to zero
    // loses its sign.
    struct Tapaus {
        const char* yksikko;
        const char* teksti;
        const char* raha;   // fe_rahamaara
        const char* pysy;   // fe_RahamaaraPysy
    } tapaukset[] = {
        {"", "1234,5", "1234,50", "1234,50"},
        {"", "1.234,50", "1234,50", "1234,50"},   // read as typed, never 1,23
        {"", "1 234.5", "1234,50", "1234,50"},
        {"", "", "0,00", "0,00"},
        {"", "2.675", "2,68", "2,68"},
        {"", "-0,125", "-0,13", "-0,13"},
        {"", "-0,001", "0,00", "0,00"},
        {"", "0.005", "0,01", "0,01"},
        {"", "123456789012,345", "123456789012,35", "123456789012,35"},
        {"EURO", "100mk", "16,82", "100,00"},
        {"EURO", "100e", "100,00", "100,00"},
        {"mk", "10e", "59,46", "10,00"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.yksikko) + " '" + t.teksti + "'");
        Rahayksikko r(QString::fromLatin1(t.yksikko));
        EXPECT_EQ(fe_rahamaara(QString::fromUtf8(t.teksti)).toStdString(), t.raha);
        EXPECT_EQ(fe_RahamaaraPysy(QString::fromUtf8(t.teksti)).toStdString(), t.pysy);
        // The expected answer is derived from the two columns: true exactly when conversion
        // changes the money text.
        EXPECT_EQ(fe_SyotettyVastaArvo(QString::fromUtf8(t.teksti)), std::string(t.raha) != t.pysy);
    }
    {
        Rahayksikko r(QStringLiteral("EURO"));
        // The suffix is the other currency's, but zero converts to zero, both texts are "0,00",
        // and the answer is therefore false.
        EXPECT_FALSE(fe_SyotettyVastaArvo(QStringLiteral("0mk")));
        // The direction follows the period: in a euro period the amount is multiplied, 10 *
        // 5.94573 = 59.4573, which is written 59,46.
        EXPECT_EQ(fe_VastaRahamaara(QStringLiteral("10")), QStringLiteral("59,46"));
        EXPECT_EQ(fe_MarkoistaEuroiksi(QStringLiteral("100")), QStringLiteral("16,82"));
        EXPECT_EQ(fe_EuroistaMarkoiksi(QStringLiteral("10")), QStringLiteral("59,46"));
    }
    {
        Rahayksikko r(QStringLiteral("mk"));
        // In a marks period the same function divides instead: 59.4573 / 5.94573 = 10.
        EXPECT_EQ(fe_VastaRahamaara(QStringLiteral("59,4573")), QStringLiteral("10,00"));
    }
}

TEST(Luvut, RyhmiteltyJaLuvustaMuotoiltu)
{
    // Rounding comes before grouping, so 999.999 becomes 1000,00 and only then gets its thousands
    // blank. The value 1e20 is 1e22 cents, past the 64-bit range of about 9.2e18, so this path
    // cannot go through a qint64 cent count. The double for -1.005 lies slightly nearer zero than
    // its decimal text, yet it must give -1,01.
    struct Tapaus {
        double arvo;
        const char* ryhmitelty;
        const char* tavallinen;
    } tapaukset[] = {
        {1234567.891, "1 234 567,89", "1234567,89"},
        {-1234.5, "-1 234,50", "-1234,50"},
        {12.5, "12,50", "12,50"},
        {999.999, "1 000,00", "1000,00"},
        {0, "0,00", "0,00"},
        {-0.004, "0,00", "0,00"},
        {0.005, "0,01", "0,01"},
        {-1.005, "-1,01", "-1,01"},
        {1e20, "100 000 000 000 000 000 000,00", "100000000000000000000,00"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tavallinen);
        // The second argument selects the layout: 2 groups the thousands with blanks, 0 leaves
        // them out and must match fe_RahamaaraLuvusta.
        EXPECT_EQ(fe_RahamaaraMuotoiltuna(t.arvo, 2).toStdString(), t.ryhmitelty);
        EXPECT_EQ(fe_RahamaaraMuotoiltuna(t.arvo, 0).toStdString(), t.tavallinen);
        EXPECT_EQ(fe_RahamaaraLuvusta(t.arvo).toStdString(), t.tavallinen);
    }
}

TEST(Luvut, SenttiTekstiKokoAlueella)
{
    // Amounts below one unit need zero padding: -1 cent is "-0.01", with the sign kept although
    // the whole part is 0. The smallest qint64 has no positive counterpart in the type, so
    // negating it as a signed value before splitting off the digits would overflow.
    const struct {
        qint64 sentit;
        char merkki;
        bool ryhmitelty;
        const char* teksti;
    } tapaukset[] = {
        {0, ',', true, "0,00"},
        {-1, '.', false, "-0.01"},
        {123456789, ',', false, "1234567,89"},
        {-123456789, ',', true, "-1 234 567,89"},
        {100000, ',', true, "1 000,00"},
        {std::numeric_limits<qint64>::min(), ',', true, "-92 233 720 368 547 758,08"},
        {std::numeric_limits<qint64>::max(), '.', false, "92233720368547758.07"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(SenttiTeksti(t.sentit, QLatin1Char(t.merkki), t.ryhmitelty).toStdString(), t.teksti);
    }
}

TEST(Luvut, KaksDesPyoristaaDesimaalimuodosta)
{
    // The double 2.675 is stored as 2.67499999..., so scaling and rounding its binary value could
    // give 2.67. The expected results follow the decimal text instead, with halves going away from
    // zero. The comparison is exact, so the result must be the very double that the literal 2.68
    // denotes.
    EXPECT_EQ(fe_KaksDes(2.675), 2.68);
    EXPECT_EQ(fe_KaksDes(-2.675), -2.68);
    EXPECT_EQ(fe_KaksDes(1.005), 1.01);
    EXPECT_EQ(fe_KaksDes(0.125), 0.13);
    // Guards against rounding in two steps: three decimals first would give 1234.565 and then
    // 1234.57.
    EXPECT_EQ(fe_KaksDes(1234.564999), 1234.56);
}

TEST(Luvut, PyoristaSaannollaTaulukko)
{
    // With "\5" the last cent digit decides: 0 to 2 go down to 0, 3 to 7 become 5, and 8 and 9 go
    // up to the next ten cents, so 1.07 gives 1,05 and 1.08 gives 1,10. "\m" rounds to whole units
    // and "\k" to tenths, halves away from zero, while "\l" cuts the decimals towards zero.
    // Upper-case letters work the same. An unknown rule, or a letter without the backslash,
    // returns the value's plain text, not padded to two decimals.
    struct Tapaus {
        double arvo;
        const char* saanto;
        const char* tulos;
    } tapaukset[] = {
        {1.02, "\\5", "1,00"}, {1.03, "\\5", "1,05"}, {1.04, "\\5", "1,05"}, {1.06, "\\5", "1,05"},
        {1.07, "\\5", "1,05"}, {1.08, "\\5", "1,10"}, {1.09, "\\5", "1,10"}, {1.05, "\\5", "1,05"},
        {1.10, "\\5", "1,10"}, {-1.08, "\\5", "-1,10"}, {-1.02, "\\5", "-1,00"}, {-1.07, "\\5", "-1,05"},
        {2.5, "\\m", "3,00"}, {-2.5, "\\m", "-3,00"}, {2.4, "\\m", "2,00"}, {-2.4, "\\M", "-2,00"},
        {1.25, "\\k", "1,30"}, {2.05, "\\k", "2,10"}, {0.35, "\\k", "0,40"}, {-0.35, "\\k", "-0,40"},
        {1.24, "\\k", "1,20"}, {-1.25, "\\K", "-1,30"},
        {-1.99, "\\l", "-1,00"}, {1.99, "\\l", "1,00"},
        {2.5, "\\x", "2,5"}, {2.5, "m", "2,5"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.arvo) + " " + t.saanto);
        EXPECT_EQ(fe_PyoristaSaannolla(t.arvo, QString::fromLatin1(t.saanto)).toStdString(), t.tulos);
    }
    // In the text form an unknown rule hands back the typed text. With a known rule the comma is a
    // decimal separator even before three digits: 1,234 is 1,23 in cents, and the 3 becomes 5,
    // giving 1,25.
    EXPECT_EQ(fe_PyoristaSaannolla(QStringLiteral("1,234"), QStringLiteral("\\q")), QStringLiteral("1,234"));
    EXPECT_EQ(fe_PyoristaSaannolla(QStringLiteral("1,234"), QStringLiteral("\\5")), QStringLiteral("1,25"));
}

// Five-cent rounding works on the digits, so amounts past the 64-bit cent
// range round like small ones instead of coming out as "0,00".
TEST(Luvut, ViidenSentinSaantoSuurillaMaarilla)
{
    // The largest amount whose fifteen-digit text reads back as a number.
    const double suurinMaara = 1.79769313486231e308;
    // A whole amount needs no five-cent change, so the rule must reproduce what the plain money
    // formatter writes for it.
    const std::string suurin = RahaTeksti(suurinMaara).toStdString();
    struct Tapaus {
        double arvo;
        std::string tulos;
    } tapaukset[] = {
        {1e17, "100000000000000000,00"},
        {-1e17, "-100000000000000000,00"},
        {9.99, "10,00"},
        {-99.98, "-100,00"},
        {-0.01, "0,00"},
        {suurinMaara, suurin},
        {-suurinMaara, "-" + suurin},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        // Carries have to run through the nines: 99.98 ends in 8, goes up and becomes 100,00 with
        // its sign kept. The amount -0.01 goes down to zero and drops its sign.
        EXPECT_EQ(fe_PyoristaSaannolla(t.arvo, QStringLiteral("\\5")).toStdString(), t.tulos);
    }
    // These two checks guard the reference text itself; without them an empty result from both
    // functions would pass the comparison above.
    EXPECT_NE(suurin.find(",00"), std::string::npos);
    EXPECT_GT(suurin.size(), size_t(300));
}

// Every rule over a value the reader cannot read ("1e999": past a double),
// the largest double and an ordinary amount. The reader reports the first
// and reads it as 0, so each rule writes "0,00" and the report is the
// reader's only. The largest double is written whole (309 digits, fifteen of
// them significant) by every rule whose result is a number: tenths of it are
// past a double, so "k" fails and gives the value's text without a report.
TEST(Luvut, PyoristaSaannollaLukukelvotonJaSuurin)
{
    TilapainenJuuri juuri;
    const std::string suurin = "179769313486232" + std::string(294, '0') + ",00";
    const char* suurinTeksti = "1.7976931348623157e308";
    struct Tapaus {
        const char* saanto;
        std::string ylivuoto, suurin, tavallinen;
    } tapaukset[] = {
        {"\\m", "0,00", suurin, "1235,00"},       {"\\M", "0,00", suurin, "1235,00"},
        {"\\l", "0,00", suurin, "1234,00"},       {"\\L", "0,00", suurin, "1234,00"},
        {"\\k", "0,00", suurinTeksti, "1234,60"}, {"\\K", "0,00", suurinTeksti, "1234,60"},
        {"\\5", "0,00", suurin, "1234,55"},       {"\\x", "1e999", suurinTeksti, "1234,567"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.saanto);
        const QString saanto = QString::fromLatin1(t.saanto);
        {
            // The inner block ends this watcher before the next one is made, so the expected
            // overflow report is not counted in the later check for no reports. Even the unknown
            // rule "\x" gives one report, so the value is read whatever the rule is.
            PulmaVahti vahti;
            EXPECT_EQ(fe_PyoristaSaannolla(QStringLiteral("1e999"), saanto).toStdString(), t.ylivuoto);
            ASSERT_EQ(vahti.naytot.size(), 1);
            // Error 6 is the overflow error. The call line, module and routine are fixed texts of
            // the report, so changing them in the reader breaks this check.
            EXPECT_TRUE(vahti.naytot[0].pulma.endsWith(QStringLiteral("(virhe 6)\r\n\r\nKutsurivi     2000\r\n"
                                                                      "Moduulista   euro\r\nRutiinista     fe_yleisval")));
        }
        PulmaVahti vahti;
        EXPECT_EQ(fe_PyoristaSaannolla(QString::fromLatin1(suurinTeksti), saanto).toStdString(), t.suurin);
        const std::string negatiivinen = t.suurin == suurin ? "-" + suurin : "-" + std::string(suurinTeksti);
        EXPECT_EQ(fe_PyoristaSaannolla(QLatin1Char('-') + QString::fromLatin1(suurinTeksti), saanto).toStdString(),
                  negatiivinen);
        // One value separates the rules: 1234,567 rounds to 1235, is cut to 1234, gives 1234,60 in
        // tenths, and is 1234,57 in cents, whose last digit 7 becomes 5.
        EXPECT_EQ(fe_PyoristaSaannolla(QStringLiteral("1234,567"), saanto).toStdString(), t.tavallinen);
        EXPECT_TRUE(vahti.naytot.isEmpty());
    }
    // A double's own text has fifteen significant digits, and that of the
    // largest double reads past it: the reader reports it, the rule writes 0.
    PulmaVahti vahti;
    // Fifteen digits turn 1.7976931348623157e308 into 1.79769313486232e308, which is larger than
    // any finite double. The text overload above avoids this because its seventeen digits read
    // back exactly.
    EXPECT_EQ(fe_PyoristaSaannolla(std::numeric_limits<double>::max(), QStringLiteral("\\l")), QStringLiteral("0,00"));
    EXPECT_EQ(vahti.naytot.size(), 1);
    // Large values are rounded as ever.
    EXPECT_EQ(fe_PyoristaSaannolla(1e17 + 0.0, QStringLiteral("\\l")), QStringLiteral("100000000000000000,00"));
    EXPECT_EQ(fe_PyoristaSaannolla(1e17 + 0.0, QStringLiteral("\\m")), QStringLiteral("100000000000000000,00"));
}

TEST(Luvut, Rahayksikkosanat)
{
    struct Tapaus {
        const char* yksikko;
        const char* tapa0;
        const char* rahayksikko;
        const char* sanana;
    } tapaukset[] = {
        {"mk", "euro", "mk", "markkaa"},
        {"EURO", "mk", "euro", "euroa"},
        {"", "", "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        Rahayksikko r(QString::fromLatin1(t.yksikko));
        // Mode 0 names the currency opposite to the period's and is empty when no period is open.
        // Modes 1 and 2 name a fixed currency and answer even then.
        EXPECT_EQ(fe_LyhytVastaRahayksikko(0).toStdString(), t.tapa0);
        EXPECT_EQ(fe_LyhytVastaRahayksikko(1), QStringLiteral("mk"));
        EXPECT_EQ(fe_LyhytVastaRahayksikko(2), QStringLiteral("euro"));
        EXPECT_EQ(fe_Rahayksikko().toStdString(), t.rahayksikko);
        EXPECT_EQ(fe_RahayksikkoSanana().toStdString(), t.sanana);
    }
}

TEST(Luvut, LiianSuuriLukuOnRaportoituVirhe)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    EXPECT_EQ(fe_yleisval(QStringLiteral("1e999")), 0);
    // A failed formatter returns an empty text, not "0,00", so a caller can tell it from a real
    // zero; the numeric functions can only return 0.
    EXPECT_EQ(fe_rahamaara(QStringLiteral("1e999")), QString());
    EXPECT_EQ(fe_KaksDes(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(fe_RahamaaraLuvusta(std::numeric_limits<double>::infinity()), QString());
    // One report for each of the four calls so far. It is an ASSERT because the indexed checks
    // below would read past the list if reports were missing.
    ASSERT_EQ(vahti.naytot.size(), 4);
    // Overflows met on the way are reported too, never thrown to the caller.
    EXPECT_EQ(fe_yleisvalVariant(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(fe_PyoristaSaannolla(std::numeric_limits<double>::infinity(), QStringLiteral("\\k")), QString());
    // The typed number is still a valid double; the multiplication overflows, as 5.94573e308 is
    // past the limit of about 1.797e308.
    EXPECT_EQ(fe_EuroistaMarkoiksi(QStringLiteral("1e308")), QString());
    // The three calls since the last count add two reports, so not every failure gives one of its
    // own.
    EXPECT_EQ(vahti.naytot.size(), 6);
    // The indexes follow the order of the calls above, so a new failing call placed among them
    // shifts these checks. The second report names fe_RahamaaraTapa, not the fe_rahamaara that the
    // test called.
    EXPECT_TRUE(vahti.naytot[0].pulma.endsWith(QStringLiteral("(virhe 6)\r\n\r\nKutsurivi     2000\r\n"
                                                              "Moduulista   euro\r\nRutiinista     fe_yleisval")));
    EXPECT_TRUE(vahti.naytot[1].pulma.endsWith(QStringLiteral("Kutsurivi     692\r\nModuulista   Module1\r\n"
                                                              "Rutiinista     fe_RahamaaraTapa")));
    EXPECT_TRUE(vahti.naytot[2].pulma.contains(QStringLiteral("Kutsurivi     1232")));
}

TEST(Luvut, TekstimuotoisetApurit)
{
    // This form writes a decimal point and the Pilkku form a comma, both without grouping. Blank
    // input gives "0", not an empty text.
    EXPECT_EQ(fe_yleisValString(QStringLiteral("1 234,5")), QStringLiteral("1234.5"));
    EXPECT_EQ(fe_yleisValString(QStringLiteral("  ")), QStringLiteral("0"));
    EXPECT_EQ(fe_yleisValStringPilkku(QStringLiteral("1 234.5")), QStringLiteral("1234,5"));
    EXPECT_EQ(fe_PelkinNumeroin(QStringLiteral("FI12 3456-7")), QStringLiteral("1234567"));
    EXPECT_EQ(fe_PelkinNumeroin(QVariant()), QString());
    // A text of zeros alone loses them all and comes back empty, not as "0".
    EXPECT_EQ(fe_PoistaEtunollat(QStringLiteral("000")), QString());
    EXPECT_EQ(fe_PoistaEtunollat(QStringLiteral("00120")), QStringLiteral("120"));
    // At most fifteen significant digits are written, and small values are spelled out instead of
    // using an exponent: 1e-7 is "0,0000001".
    EXPECT_EQ(YleinenLukumuoto(1.0 / 3), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(YleinenLukumuoto(-1234.5), QStringLiteral("-1234,5"));
    EXPECT_EQ(YleinenLukumuoto(1e-7), QStringLiteral("0,0000001"));
}
