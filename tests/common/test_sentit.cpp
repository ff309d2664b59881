// A euro amount to whole cents: the values that tell the roundings apart.
#include "pulmavahti.h"

#include "common/sentit.h"
#include "platform/db/virhe.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Sentit, PyoristyksetErottavatArvot)
{
    struct Tapaus {
        double euroa;
        qint64 suoraan, kaksDes, feKaksDes, intPyoristys;
    } tapaukset[] = {
        {1.005, 100, 100, 101, 100},  // stored as 1.00499999…: only the decimal form rounds it up
        {0.285, 28, 28, 29, 28},
        {2.675, 268, 268, 268, 268},  // 267.5 exactly once scaled
        {-2.675, -268, -268, -268, -267},  // the Int rounding takes a half up, toward zero
        {-0.005, -1, -1, -1, 0},
        {-0.125, -13, -13, -13, -12},
        {0.125, 13, 13, 13, 13},
        {0.004999999999999999, 0, 1, 1, 1},  // scaled just below a half: KaksDes and Int add the half in binary
        {-0.004999999999999999, 0, -1, -1, 0},
        {-0.0, 0, 0, 0, 0},
        {12345678.91, 1234567891, 1234567891, 1234567891, 1234567891},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(SentitSuoraan(t.euroa), t.suoraan) << t.euroa;
        EXPECT_EQ(SentitKaksDes(t.euroa), t.kaksDes) << t.euroa;
        EXPECT_EQ(Sentit_fe_KaksDes(t.euroa), t.feKaksDes) << t.euroa;
        // The money text rounds as fe_KaksDes does.
        EXPECT_EQ(SentitRahatekstina(t.euroa), t.feKaksDes) << t.euroa;
        EXPECT_EQ(SentitIntPyoristys(t.euroa), t.intPyoristys) << t.euroa;
    }
}

// A rate of an amount in cents, halves up as the Int rounding, the product
// taken as amount × rate: going through the euros of the tax first loses
// the half cent of 1.45 at 10 %.
TEST(Sentit, ProsenttiJaVeronOsuus)
{
    struct Tapaus {
        double euroa, prosentti;
        qint64 prosenttina, veronOsuus;
    } tapaukset[] = {
        {100.0, 24.0, 2400, 1935},     // 2400 / 124 = 19.354…
        {0.02, 25.0, 1, 0},            // 0.5 cents up; 0.4 of VAT inside
        {-0.02, 25.0, 0, 0},           // -0.5 cents up, toward zero
        {1.05, 10.0, 11, 10},          // 10.5 cents: 1.05 × 10 rounds to 10.5 exactly
        {-124.0, 24.0, -2976, -2400},
        {12.4, 24.0, 298, 240},        // 297.6; VAT inside exactly 2.40
        {1.45, 10.0, 15, 13},          // 14.5 exactly, where 1.45 × 10 / 100 × 100 is 14.4999…
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.euroa);
        EXPECT_EQ(ProsenttiSentteina(t.euroa, t.prosentti), t.prosenttina);
        EXPECT_EQ(VeronOsuusSentteina(t.euroa, t.prosentti), t.veronOsuus);
    }
    EXPECT_EQ(SentitIntPyoristys(1.45 * 10.0 / 100.0), 14);
}

TEST(Sentit, JakajinaPuoletPoispainNollasta)
{
    struct Tapaus {
        qint64 sentit;
        double jakaja;
        qint64 odotettu;
    } tapaukset[] = {
        {123456789, 1000, 1235},  {150000, 1000, 2},  {-150000, 1000, -2},  {149999, 1000, 1},
        {-4999, 100, 0},          {25, 0.5, 1},       {-75, 0.5, -2},       {1, 0.001, 10},  // a tenth of a cent: by doubles
        {7, 0.01, 7},
    };
    for (const Tapaus& t : tapaukset) EXPECT_EQ(SentitJakajina(t.sentit, t.jakaja), t.odotettu) << t.sentit << " / " << t.jakaja;
}

TEST(Sentit, EiLukuaVirheTaiNolla)
{
    PulmaVahti vahti;
    const double inf = std::numeric_limits<double>::infinity();
    // fe_KaksDes logs the failure and gives 0; the money text throws it.
    EXPECT_EQ(Sentit_fe_KaksDes(inf), 0);
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_THROW(SentitRahatekstina(inf), Virhe);
}

TEST(Sentit, TekstistaTarkasti)
{
    struct Tapaus {
        const char* teksti;
        qint64 sentit;
    } tapaukset[] = {
        {"1,005", 101},     {"2.675", 268},    {"-0,005", -1},     {"0,125", 13},  {"12,344", 1234},
        {"12,3449", 1234},  {"-0", 0},          {"-0,00", 0},       {"", 0},        {"abc", 0},
        {"1 234,5", 123450}, {" 12,5 %", 1250}, {"+7", 700},        {"1,2,3", 120}, {"-1 000 000,01", -100000001},
    };
    for (const Tapaus& t : tapaukset) EXPECT_EQ(SentitTekstista(QString::fromUtf8(t.teksti)), t.sentit) << t.teksti;
}

TEST(Sentit, SolunArvo)
{
    EXPECT_EQ(SoluEuroina(QVariant()), 0.0);
    EXPECT_EQ(SoluEuroina(QVariant(QStringLiteral("abc"))), 0.0);
    EXPECT_EQ(SoluEuroina(QVariant(QStringLiteral("12,50"))), 0.0);  // a stored text is no number
    EXPECT_EQ(SoluEuroina(QVariant(std::numeric_limits<double>::infinity())), 0.0);
    EXPECT_EQ(SoluEuroina(QVariant(QStringLiteral("2.5"))), 2.5);
    EXPECT_EQ(SoluEuroina(QVariant(qint64(7))), 7.0);
    EXPECT_EQ(SentitKaksDes(SoluEuroina(QVariant(1.005))), 100);
}

TEST(Sentit, OsasentitPalkoista)
{
    EXPECT_EQ(OsasentitSuoraan(12.3456), 123456);
    EXPECT_EQ(OsasentitSuoraan(-0.125), -1250);
    EXPECT_EQ(SentitOsasenteista(123450), 1235);
    EXPECT_EQ(SentitOsasenteista(123449), 1234);
    EXPECT_EQ(SentitOsasenteista(-123450), -1235);
}
