// The points of the management bar graphs read from the grid.
#include "statements/tpgraafit.h"
#include "tp_apu.h"

#include <gtest/gtest.h>

namespace {

QString Sarja(const std::vector<TpGraafiPiste>& s)
{
    QStringList t;
    for (const TpGraafiPiste& p : s) t << p.nimi + QLatin1Char('=') + QString::number(p.sentit);
    return t.join(QLatin1Char(';'));
}

TEST(TpGraafit, PisteetLohkojenTaso2Sarakkeesta)
{
    // Three levels: blocks of two columns, level 2 in the second.
    TpRunko runko = Runko({Rivi("**Liikevaihto", {}, {}, "vertailusumma"), Rivi("***Kulut", "4000", {}, "1"),
                           Rivi("**Tulos", {}, {}, "laske voitto/tappio")});
    TpTaulukko t(3, 4);
    t(1, 2) = QStringLiteral("1 000,00");
    t(1, 4) = QStringLiteral("800,00");
    t(2, 1) = QStringLiteral("-5,00");
    t(3, 2) = QStringLiteral("250,50");
    t(3, 4) = QStringLiteral("-10,00");
    // Block 2 shown first.
    TpGraafiSarjat s = TpVertailuGraafiPisteet(runko, t, 3, 3, {QStringLiteral("2024"), QStringLiteral("2023")}, {2, 1});
    EXPECT_EQ(Sarja(s.liikevaihto), " 2024=80000; 2023=100000");
    EXPECT_EQ(Sarja(s.tulos), " 2024=-1000; 2023=25050");

    // No turnover row: graph 1 empty. Two turnover rows first: the second one
    // counts and the result stays empty.
    runko[1].Kerroin.clear();
    s = TpVertailuGraafiPisteet(runko, t, 3, 3, {QStringLiteral("a"), QStringLiteral("b")}, {1, 2});
    EXPECT_TRUE(s.liikevaihto.empty());
    EXPECT_EQ(Sarja(s.tulos), " a=25050; b=-1000");
    runko[1].Kerroin = runko[2].Kerroin = QStringLiteral("vertailusumma");
    s = TpVertailuGraafiPisteet(runko, t, 3, 3, {QStringLiteral("a"), QStringLiteral("b")}, {1, 2});
    EXPECT_EQ(Sarja(s.liikevaihto), " a=0; b=0");
    EXPECT_TRUE(s.tulos.empty());
}

}  // namespace
