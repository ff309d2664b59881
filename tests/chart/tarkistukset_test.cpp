/*
 * Checks the account number rule, the VAT code check and the space filler against known answers.
 * The first two tests walk tables of cases through one call each, while the next two change or
 * drop the ALVkannat table and look at how the refusal text follows. The database tests share the
 * fixture's session, which db() opens at first use.
 */
#include "tka_apu.h"

#include "chart/alvkoodi.h"
#include "chart/tilinumero.h"
#include "common/pulmavahti.h"

TEST_F(TkaTesti, TilinumeroSaanto)
{
    // Only 4000 is in the chart, so it alone gives Kaytossa; 40000 passes because the whole number
    // is compared, not its beginning.
    Tilit({QStringLiteral("4000")});
    struct Tapaus {
        const char* numero;
        Tilinumerotulos tulos;
    };
    // Eight digits pass and nine do not. A lone 0 is a number, but 0123 is refused for its leading
    // zero.
    const Tapaus tapaukset[] = {
        {"0", Tilinumerotulos::Kelpaa},        {"99999999", Tilinumerotulos::Kelpaa},
        {"3012", Tilinumerotulos::Kelpaa},     {"0123", Tilinumerotulos::EiLuku},
        {"12 3", Tilinumerotulos::EiLuku},     {"12.0", Tilinumerotulos::EiLuku},
        {"-12", Tilinumerotulos::EiLuku},      {"12.5", Tilinumerotulos::EiLuku},
        {"+5", Tilinumerotulos::EiLuku},       {"1E3", Tilinumerotulos::EiLuku},
        {"", Tilinumerotulos::EiLuku},         {"123456789", Tilinumerotulos::EiLuku},
        {"4000", Tilinumerotulos::Kaytossa},   {"40000", Tilinumerotulos::Kelpaa},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        EXPECT_EQ(TarkistaTilinumero(db(), QString::fromUtf8(t.numero)), t.tulos);
    }
}

TEST_F(TkaTesti, AlvKoodinTarkistus)
{
    // The code is the rate without its decimal separator: 25.5 is stored under 255, which is what
    // AMB255 looks for.
    Kannat(db(), {{QStringLiteral("24"), 24}, {QStringLiteral("255"), 25.5}});
    const QString kantaviesti = QStringLiteral(
        "Alv-koodi MA14 ei kelpaa.\nVerokantaa 14 ei löydy alv-kannat-ikkunasta.\nValitse ensin "
        "Ikkuna|Arvonlisäverokannat ja lisää verokanta sinne.");
    struct Tapaus {
        const char* koodi;
        QString vastaus;
    };
    // Blanks alone are accepted as no code, yet a space before a real code makes it unknown. MA
    // without digits leaves the rate empty, hence the two spaces in its message.
    const Tapaus tapaukset[] = {
        {"", QString()},
        {"   ", QString()},
        {"AV", QString()},
        {"NO", QString()},
        {"RHM", QString()},
        {"VM", QString()},
        {"MA24", QString()},
        {"OA24", QString()},
        {"AMB255", QString()},
        {"TUV24", QString()},
        {"MA14", kantaviesti},
        {"MA", QStringLiteral("Alv-koodi MA ei kelpaa.\nVerokantaa  ei löydy")},
        {"MA99", QStringLiteral("Verokantaa 99 ei löydy")},
        {"AOB14", QStringLiteral("Verokantaa 14 ei löydy")},
        {"XX1", QStringLiteral("Tuntematon alv-koodi XX1")},
        {" AV", QStringLiteral("Tuntematon alv-koodi  AV")},
        {" MA24", QStringLiteral("Tuntematon alv-koodi  MA24")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.koodi);
        const QString v = ALVkoodinVirheet(db(), QString::fromUtf8(t.koodi));
        // Every string contains the empty one, so an accepted code needs the equality test.
        if (t.vastaus.isEmpty()) {
            EXPECT_EQ(v, QString());
        }
        else
            EXPECT_TRUE(v.contains(t.vastaus)) << v.toStdString();
    }
}

// A code whose rate the table lacks is refused with the rates the table
// holds, in its order, so the user sees the code to write instead.
TEST_F(TkaTesti, AlvKoodinHylkaysNimeaaTaulunKannat)
{
    Kannat(db(), {{QStringLiteral("255"), 25.5}, {QStringLiteral("135"), 13.5}, {QStringLiteral("10"), 10}});
    EXPECT_TRUE(ALVkoodinVirheet(db(), QStringLiteral("AMB14"))
                    .endsWith(QStringLiteral("verokanta sinne.\nAlv-kannat-ikkunassa olevat verokannat: 25,5 % (koodi 255), "
                                             "13,5 % (koodi 135), 10 % (koodi 10).")))
        << ALVkoodinVirheet(db(), QStringLiteral("AMB14")).toStdString();
    EXPECT_EQ(ALVkoodinVirheet(db(), QStringLiteral("AMB135")), QString());
    // The table stays but has no rows, which gives an ending of its own.
    db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    EXPECT_TRUE(ALVkoodinVirheet(db(), QStringLiteral("MA24")).endsWith(QStringLiteral("\nAlv-kannat-ikkunassa ei ole yhtään verokantaa.")));
}

// Without a rate table the check cannot say the code is good: it refuses.
TEST_F(TkaTesti, AlvKoodinTarkistusEiPaastaIlmanKantataulua)
{
    db().PoistaTaulu(QStringLiteral("ALVkannat"));
    PulmaVahti vahti;
    EXPECT_EQ(ALVkoodinVirheet(db(), QStringLiteral("MA24")), QStringLiteral("Tuntematon alv-koodi MA24"));
    EXPECT_EQ(vahti.naytot.size(), 1);
    // AV carries no rate, so it passes without the table.
    EXPECT_EQ(ALVkoodinVirheet(db(), QStringLiteral("AV")), QString());
}

TEST(Tyhjia, AntaaValilyonnit)
{
    EXPECT_EQ(Tyhjia(0), QString());
    EXPECT_EQ(Tyhjia(-3), QString());
    EXPECT_EQ(Tyhjia(5), QStringLiteral("     "));
}
