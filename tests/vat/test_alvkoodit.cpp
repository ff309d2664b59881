// VAT codes, the rate table and the three roundings.
#include "alv_apu.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "vat/alvkoodit.h"

namespace {

TEST(Pyoristykset, KolmePyoristystaRinnakkain)
{
    struct Tapaus {
        double x, kaksDes, feKaksDes, intPyor;
    };
    // The ties separate the three. KaksDes and fe_KaksDes take -0.125 away from zero to -0.13,
    // IntPyoristys upwards to -0.12. As a double 1.005 lies just below the tie, and only
    // fe_KaksDes still gives 1.01.
    const Tapaus tapaukset[] = {
        {0.125, 0.13, 0.13, 0.13}, {-0.125, -0.13, -0.13, -0.12}, {1.005, 1.00, 1.01, 1.00},
        {0.285, 0.28, 0.29, 0.28},  {-0.005, -0.01, -0.01, 0.00},  {0.004, 0.00, 0.00, 0.00},
        {-1.234, -1.23, -1.23, -1.23},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(KaksDes(t.x), t.kaksDes);
        EXPECT_EQ(fe_KaksDes(t.x), t.feKaksDes);
        EXPECT_EQ(IntPyoristys(t.x), t.intPyor);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit is checked apart; -0.005 is a
        // case that could end as negative zero.
        EXPECT_FALSE(std::signbit(IntPyoristys(t.x)) && IntPyoristys(t.x) == 0);
    }
}

TEST(ALVtunnus, Kielioppi)
{
    const QStringList koodit = {"255", "24", "14", "10", "2555"};
    struct Tapaus {
        const char* tunnus;
        bool kelpaa;
    };
    // MA17 fails because 17 is not in the list. 2555 is, so AMB2555 does not fail for its rate: it
    // has seven characters, while MA2555 passes with six.
    const Tapaus tapaukset[] = {
        {"", true},        {"MA", false},      {"MA24", true},    {"MA17", false},   {"OA255", true},
        {"AMB255", true},  {"AMB2555", false}, {"MA2555", true},  {"AON24", true},   {"RHS14", true},
        {"AV", true},      {" AV ", true},     {"VM", true},      {"YHM", true},     {"NO", true},
        {"ma24", false},   {"XX24", false},    {"AV24", false},   {"AMN", false},    {"PS", true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tunnus);
        EXPECT_EQ(OnkoALVtunnusKelvollinen(QString::fromLatin1(t.tunnus), koodit), t.kelpaa);
    }
    EXPECT_EQ(ALVkiinteatTunnukset().size(), 24);
    // The empty rate list shows that the fixed codes do not depend on any rate.
    for (const QString& k : ALVkiinteatTunnukset()) EXPECT_TRUE(OnkoALVtunnusKelvollinen(k, {}));
}

class KantaTesti : public AlvTesti {};

TEST_F(KantaTesti, TunnusKelpaaVainKunKantaOnTaulussa)
{
    EXPECT_TRUE(OnkoALVtunnusKelvollinen(istunto(), QStringLiteral("MA24")));
    Kannat({{"255", 25.5}});
    EXPECT_FALSE(OnkoALVtunnusKelvollinen(istunto(), QStringLiteral("MA24")));
}

TEST_F(KantaTesti, TyhjaTauluSaaOletuskannatJaRivillinenEi)
{
    Kannat({});
    const auto kannat = LueALVkannat(istunto());
    ASSERT_EQ(kannat.size(), 4u);
    const std::pair<const char*, double> odotetut[] = {{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kannat[i].koodi.toString(), QString::fromLatin1(odotetut[i].first));
        EXPECT_EQ(kannat[i].prosentti.toDouble(), odotetut[i].second);
    }
    // A row of NULLs still counts as a row, so the defaults stay away.
    Kannat({{QVariant(), QVariant()}});
    EXPECT_EQ(LueALVkannat(istunto()).size(), 1u);
    // A period without the table gets it.
    db().PoistaTaulu(QStringLiteral("ALVkannat"));
    EXPECT_FALSE(ALVtauluOlemassa(kp.tietokantaPolku()));
    // Reading the rates is what creates the table, so the check for its absence has to come before
    // this call.
    EXPECT_EQ(LueALVkannat(istunto()).size(), 4u);
    EXPECT_TRUE(ALVtauluOlemassa(kp.tietokantaPolku()));
}

TEST_F(KantaTesti, TuplakannoistaJaaSuurinProsentti)
{
    // Codes are compared as text, so 024 and 24 both stay. Of 24/23 and 24/24 the larger remains,
    // and 14 with a NULL percentage loses to 14/14.
    Kannat({{"24", 23}, {"024", 24}, {"24", 24}, {"14", 14}, {"14", QVariant()}});
    AlvPoistaTuplakannat(istunto());
    QStringList jaljella;
    for (const AlvKanta& k : LueALVkannat(istunto()))
        jaljella << k.koodi.toString() + QLatin1Char('/') + k.prosentti.toString();
    EXPECT_EQ(jaljella, (QStringList{"024/24", "24/24", "14/14"}));
}

TEST_F(KantaTesti, NollarivienPoisto)
{
    // A row goes when its code and its percentage both amount to zero, with NULL, empty text and
    // abc counting as zero. 0/5 is kept by its percentage, 10/0 and 90/0 by their codes.
    Kannat({{"", 0}, {"0", 0}, {QVariant(), QVariant()}, {"0", 5}, {"10", 0}, {"abc", QVariant()}, {"90", 0}});
    PoistaALVnollarivit(db());
    QStringList jaljella;
    for (const AlvKanta& k : alvkannat::Lue(db())) jaljella << k.koodi.toString() + QLatin1Char('/') + k.prosentti.toString();
    EXPECT_EQ(jaljella, (QStringList{"0/5", "10/0", "90/0"}));
}

}  // namespace
