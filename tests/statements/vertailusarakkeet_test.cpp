// The comparison blocks computed from two blocks of the grid: the cell
// conditions of each type, the turnover and balance shares with their
// messages, the other currency and a block outside the grid.
#include "common/globals.h"
#include "skripti.h"
#include "statements/tpvertailusarakkeet.h"
#include "tp_apu.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One level column per row of blocks A (column 1), B (3) and target (5) of a
// three-level frame; the second column of every block stays empty.
TEST(TpVertailusarakkeet, SoluittainenLaskentaTyypeittain)
{
    struct Rivi_ {
        const char* a;
        const char* b;
    };
    // The rows cover both amounts present, B empty, A empty, both zero, and a negative A.
    const Rivi_ rivit[] = {{"200,00", "150,00"}, {"80,00", ""}, {"", "10,00"}, {"0,00", "0,00"}, {"-1 000,00", "250,00"}};
    struct Tapaus {
        TpVertailuTyyppi tyyppi;
        QStringList odotettu;
    };
    // Row 1 gives 150 / 200 = 75,00 and (200 - 150) / 150 = 33,33. Empty is not the same as zero:
    // difference and sum need both amounts. B as a share of A needs a nonzero A but counts an
    // empty B as 0,00; the change needs a nonzero B but counts an empty A as zero, hence -100,00.
    const Tapaus tapaukset[] = {
        {TpVertailuTyyppi::Erotus, {"50,00", "", "", "0,00", "-1 250,00"}},
        {TpVertailuTyyppi::Summa, {"350,00", "", "", "0,00", "-750,00"}},
        {TpVertailuTyyppi::BProsA, {"75,00", "0,00", "", "", "-25,00"}},
        {TpVertailuTyyppi::MuutosPros, {"33,33", "", "-100,00", "", "-500,00"}},
        {TpVertailuTyyppi::Ei, {"", "", "", "", ""}},
    };
    const TpRunko runko;
    for (const Tapaus& tc : tapaukset) {
        TpTaulukko t(5, 6);
        for (int i = 1; i <= 5; ++i) {
            t(i, 1) = QString::fromUtf8(rivit[i - 1].a);
            t(i, 3) = QString::fromUtf8(rivit[i - 1].b);
        }
        // With three levels a block is two columns wide, so blocks 1, 2 and 3 start at columns 1,
        // 3 and 5.
        LaskeTpVertailu(tc.tyyppi, runko, t, 5, TpLohkonSarake(3, 3), TpLohkonSarake(3, 1), TpLohkonSarake(3, 2), 3,
                        QString());
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(t(i, 5), tc.odotettu[i - 1]) << int(tc.tyyppi) << " rivi " << i;
            EXPECT_TRUE(t(i, 6).isEmpty());
        }
        // Percentages are written as plain numbers, so even the percentage types leave this false;
        // a cell with a percent sign turns it true, as the last test shows.
        EXPECT_FALSE(OnkoSarakeProsentteja(t, 5));
    }
}

// Income statement, "nollaus", balance sheet; figures of block A by hand.
struct Osuudet {
    // The last field of a row holds either a factor or a command: vertailusumma marks the turnover
    // row. Three-star amounts go in the first column of a block and two-star amounts in the
    // second; A is columns 1-2 and the target 3-4.
    Osuudet()
        : runko(Runko({Rivi("**Liikevaihto", {}, {}, "vertailusumma"), Rivi("***Kulut", "4000", {}, "1"),
                       Rivi("**Voitto", {}, {}, "laske voitto/tappio"), Rivi("**Vastaavaa", {}, {}, "nollaus"),
                       Rivi("***Kassa", "1910", {}, "1"), Rivi("**Vastaavaa yhteensä", {}, {}, "summa")})),
          t(6, 4)
    {
        t(1, 2) = QStringLiteral("1 000,00");
        t(2, 1) = QStringLiteral("-250,00");
        t(3, 2) = QStringLiteral("750,00");
        t(5, 1) = QStringLiteral("400,00");
        t(6, 2) = QStringLiteral("400,00");
    }
    // Lists the target block row by row as first/second column, so an unwritten row shows as a
    // lone slash.
    QString Kohde() const
    {
        QStringList s;
        for (int i = 1; i <= 6; ++i) s << t(i, 3) + QLatin1Char('/') + t(i, 4);
        return s.join(QLatin1Char(' '));
    }
    TpRunko runko;
    TpTaulukko t;
};

TEST(TpOsuudet, LiikevaihdostaJaTaseesta)
{
    Osuudet lv;
    LaskeTpProsLiikevaihdostaMoneenSaraan(lv.runko, lv.t, 6, 3, 1, 3);
    EXPECT_EQ(lv.Kohde(), "/100,00 -25,00/ /75,00 / 40,00/ /40,00");

    Osuudet tase;
    LaskeTpProsLvTasMoneenSaraan(tase.runko, tase.t, 6, 3, 1, 3);
    // Rows after nollaus are divided by the balance sheet total: 400 / 400 = 100,00, where the
    // turnover share above was 400 / 1 000 = 40,00.
    EXPECT_EQ(tase.Kohde(), "/100,00 -25,00/ /75,00 / 100,00/ /100,00");

    Osuudet ilmanNollausta;
    // With the command gone nothing switches the divisor, so the cash row is again a share of
    // turnover.
    ilmanNollausta.runko[4].Kerroin.clear();
    LaskeTpProsLvTasMoneenSaraan(ilmanNollausta.runko, ilmanNollausta.t, 6, 3, 1, 3);
    EXPECT_EQ(ilmanNollausta.Kohde(), "/100,00 -25,00/ /75,00 / 40,00/ /40,00");
}

TEST(TpOsuudet, VirheellisetRungotNaytetaanEikaKirjoiteta)
{
    struct Tapaus {
        const char* nimi;
        std::function<void(Osuudet&)> muuta;
        bool lvTas;
        const char* viesti;
    };
    const Tapaus tapaukset[] = {
        {"kaksi", [](Osuudet& o) { o.runko[6].Kerroin = QStringLiteral("vertailusumma"); }, false,
         "ykkösestä poikkeava määrä"},
        {"ei yhtään", [](Osuudet& o) { o.runko[1].Kerroin.clear(); }, true, "ykkösestä poikkeava määrä"},
        {"tasolla 3",
         [](Osuudet& o) {
             o.runko[1].Teksti = QStringLiteral("***Liikevaihto");
             // The amount moves to the three-star column before its old cell is cleared. The
             // turnover then counts as 0 although the row still holds 1 000,00.
             o.t(1, 1) = o.t(1, 2);
             o.t(1, 2).clear();
         },
         false, "liikevaihto oli 0."},
        {"tase nolla", [](Osuudet& o) { o.t(6, 2) = QStringLiteral("0,00"); }, true, "taseen loppusummasta"},
    };
    for (const Tapaus& tc : tapaukset) {
        Osuudet o;
        tc.muuta(o);
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QString::fromUtf8(tc.viesti));
        if (tc.lvTas)
            LaskeTpProsLvTasMoneenSaraan(o.runko, o.t, 6, 3, 1, 3);
        else
            LaskeTpProsLiikevaihdostaMoneenSaraan(o.runko, o.t, 6, 3, 1, 3);
        // Nothing is written in part: with a zero balance total the turnover is still valid, yet
        // the income rows stay empty too.
        EXPECT_EQ(o.Kohde(), "/ / / / / /") << tc.nimi;
    }
}

TEST(TpVertailusarakkeet, VastarahaKaudenOmallaRahayksikolla)
{
    gRahayksikko = QStringLiteral("EURO");
    TpTaulukko t(2, 4);
    t(1, 1) = QStringLiteral("594,57");
    t(2, 2) = QStringLiteral("-1 000,00");
    // The argument decides the direction, not the global: although that says EURO, 594,57 mk /
    // 5,94573 = 100,00.
    LaskeTpVastaRahassa(t, 2, 3, 1, 3, QStringLiteral("mk"));
    EXPECT_EQ(t(1, 3), "100,00");
    EXPECT_EQ(t(2, 4), "-168,19");
    EXPECT_TRUE(t(1, 4).isEmpty());

    t(1, 1) = QStringLiteral("100,00");
    LaskeTpVastaRahassa(t, 2, 3, 1, 3, QStringLiteral("EURO"));
    EXPECT_EQ(t(1, 3), "594,57");
    EXPECT_EQ(gRahayksikko, "EURO");
}

TEST(TpVertailusarakkeet, LohkoRuudukonUlkopuolellaNimeaaRivin)
{
    TpTaulukko t(2, 4);
    t(1, 1) = QStringLiteral("5,00");
    t(1, 3) = QStringLiteral("2,00");
    SkriptatutVastaukset s;
    s->Vastaa(vbOK, QStringLiteral("rivin 1 tienoilla"));
    // Target column 5 lies past the four-column grid, and row 1 is the only row with amounts, so
    // the message names it.
    LaskeTpErotuksetMoneenSaraan(t, 2, 5, 1, 3, 3);
    t(2, 3) = QStringLiteral("12 %");
    EXPECT_TRUE(OnkoSarakeProsentteja(t, 3));
}

}  // namespace
