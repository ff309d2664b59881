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
        qint64 suoraan, kaksDes, feKaksDes;
    } tapaukset[] = {
        {1.005, 100, 100, 101},  // stored as 1.00499999…: only the decimal form rounds it up
        {0.285, 28, 28, 29},
        {2.675, 268, 268, 268},  // 267.5 exactly once scaled
        {-2.675, -268, -268, -268},
        {-0.005, -1, -1, -1},
        {0.125, 13, 13, 13},
        {0.004999999999999999, 0, 1, 1},  // scaled just below a half: KaksDes adds the half in binary
        {-0.004999999999999999, 0, -1, -1},
        {-0.0, 0, 0, 0},
        {12345678.91, 1234567891, 1234567891, 1234567891},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(SentitSuoraan(t.euroa), t.suoraan) << t.euroa;
        EXPECT_EQ(SentitKaksDes(t.euroa), t.kaksDes) << t.euroa;
        EXPECT_EQ(Sentit_fe_KaksDes(t.euroa), t.feKaksDes) << t.euroa;
        // The money text rounds as fe_KaksDes does.
        EXPECT_EQ(SentitRahatekstina(t.euroa), t.feKaksDes) << t.euroa;
    }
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
