// The print layouts: the multi- and single-column tables, the depth table of
// the statement of the period, the fallbacks outside the tables and the
// multi-column choice.
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "skripti.h"
#include "statements/tpasettelu.h"

#include <gtest/gtest.h>

namespace {

using V = std::vector<double>;

// Looks up the multi-column table for every depth and column count it is expected to hold, then
// for combinations it must refuse. The lookup takes the column count first and the depth second,
// while the rows and the failure messages give the depth first, so take care when adding a row.
TEST(TpAsettelu, MonisarakeTaulukkoJokaRivi)
{
    struct Rivi {
        int L, C, suunta;
        double koko;
        V x;
    };
    // In x the first L + 1 entries are the text edges, and each of the C statement columns then
    // adds L - 1 number positions. For depth 4 and one column these are the edges 1.5, 1.5, 2,
    // 2.5, 3 and the numbers 11, 14, 17, which makes 8 entries.
    const Rivi odotetut[] = {
        {3, 1, Pysty, 11, {1.5, 1.5, 2, 2.5, 13, 17.5}},
        {3, 2, Pysty, 10, {1.5, 1.5, 2, 2.5, 10, 12.5, 16, 18.5}},
        {3, 3, Vaaka, 8, {1, 1, 1.5, 2, 11.5, 14, 18, 20.5, 24.5, 27}},
        {3, 4, Vaaka, 8, {1, 1, 1.5, 2, 9, 11, 14.5, 16.5, 20, 22, 25.5, 27.5}},
        {4, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3, 11, 14, 17}},
        {4, 2, Vaaka, 10, {1, 1, 1.5, 2, 2.5, 11, 14, 17, 21.5, 24.5, 27.5}},
        {4, 3, Vaaka, 8, {1, 1, 1.5, 2, 2.5, 9, 11, 13, 16.5, 18.5, 20.5, 24, 26, 28}},
        {5, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3, 3.5, 11, 13.5, 16, 18.5}},
        {5, 2, Vaaka, 8, {1, 1, 1.5, 2, 2.5, 3, 10, 12, 14, 16, 22, 24, 26, 28}},
        {6, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3, 3.5, 4, 11, 13, 15, 17, 19}},
        {6, 2, Vaaka, 7, {1, 1, 1.5, 2, 2.5, 3, 3.5, 10, 11.8, 13.6, 15.4, 17.2, 20.8, 22.6, 24.4, 26.2, 28}},
        {7, 1, Pysty, 10, {1.5, 1.5, 1.8, 2.1, 2.4, 2.7, 3, 3.3, 10.5, 12.2, 13.9, 15.6, 17.3, 19}},
        {7, 2, Vaaka, 7,
         {1.5, 1.5, 1.8, 2.1, 2.4, 2.7, 3, 3.3, 10, 11.4, 12.8, 14.2, 15.6, 17, 21, 22.4, 23.8, 25.2, 26.6, 28}},
    };
    for (const Rivi& r : odotetut) {
        const auto a = TpMonisarakeTaulukosta(r.C, r.L);
        // The assertion ends the test on an empty result, because the lines below dereference it.
        ASSERT_TRUE(a) << r.L << "/" << r.C;
        EXPECT_TRUE(a->monisarakkeinen);
        EXPECT_EQ(a->suunta, r.suunta) << r.L << "/" << r.C;
        EXPECT_EQ(a->perusKoko, r.koko) << r.L << "/" << r.C;
        EXPECT_EQ(a->x, r.x) << r.L << "/" << r.C;
        // The index count the layout promises: L + C (L - 1) + 1.
        EXPECT_EQ(int(a->x.size()), r.L + r.C * (r.L - 1) + 1);
    }
    // These pairs are column count, then depth. Most lie one step past a row that exists: four
    // columns fit at depth 3 but five do not, and three fit at depth 4 but not at depth 5. The
    // rest try depths 2 and 8 and a column count of zero.
    for (auto [C, L] : {std::pair{1, 2}, {5, 3}, {4, 4}, {3, 5}, {1, 8}, {0, 4}})
        EXPECT_FALSE(TpMonisarakeTaulukosta(C, L)) << L << "/" << C;
}

// In the single-column layout each compared period takes one number position, so x holds L + 1
// text edges and C numbers. Four periods at depth 5 give 6 + 4 = 10 entries.
TEST(TpAsettelu, YksisarakeTaulukko)
{
    const auto a = TpYksisarakeTaulukosta(4, 5);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->monisarakkeinen);
    EXPECT_EQ(a->suunta, Vaaka);
    EXPECT_EQ(a->perusKoko, 8);
    EXPECT_EQ(a->x, (V{1, 1, 1.5, 2, 2.5, 3, 12, 17, 22, 27}));
    // Eight periods at depth 7 is the fullest case tried: 8 text edges and 8 numbers make the 16
    // entries.
    const auto b = TpYksisarakeTaulukosta(8, 7);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x.size(), 16u);
    EXPECT_EQ(b->x.back(), 27);
    EXPECT_EQ(TpYksisarakeTaulukosta(3, 6)->x, (V{1, 1, 1.4, 1.8, 2.2, 2.6, 3, 11, 14.5, 18}));
    EXPECT_EQ(TpYksisarakeTaulukosta(1, 3)->suunta, Pysty);
    // A depth outside 3..7 takes the general text edges, never none.
    EXPECT_EQ(TpYksisarakeTaulukosta(2, 2)->x, (V{1, 1, 1.5, 13, 18}));
    EXPECT_EQ(TpYksisarakeTaulukosta(1, 8)->x, (V{1, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 16}));
    // The period count is what can fail here. Depth 4 is within the table, yet nine periods and
    // zero periods both give an empty result.
    EXPECT_FALSE(TpYksisarakeTaulukosta(9, 4));
    EXPECT_FALSE(TpYksisarakeTaulukosta(0, 4));
}

// A statement of the period has no column count to choose by, so the depth alone selects the
// layout. It holds L + 1 text edges and L - 1 number columns, 2L entries in all: 4 at depth 2 and
// 14 at depth 7.
TEST(TpAsettelu, SyvyydenMukaan)
{
    const std::pair<int, V> odotetut[] = {
        {2, {1, 1, 1.5, 16}},
        {3, {1, 1, 1.5, 2, 12, 16}},
        {4, {1, 1, 1.5, 2, 2.5, 8, 12, 16}},
        {5, {1.5, 1.5, 2, 2.5, 3, 3.5, 11, 13.5, 16, 18.5}},
        {6, {1.0, 1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 10.2, 12.4, 14.6, 16.8, 19.0}},
        {7, {1.0, 1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 2.8, 9.5, 11.4, 13.3, 15.2, 17.1, 19.0}},
    };
    for (const auto& [L, x] : odotetut) EXPECT_EQ(TpSyvyydenAsettelu(L).x, x) << L;
    EXPECT_EQ(TpSyvyydenAsettelu(5).perusKoko, 10);
    EXPECT_EQ(TpSyvyydenAsettelu(5).suunta, Pysty);
    EXPECT_EQ(TpSyvyydenAsettelu(4).perusKoko, 11);
    EXPECT_EQ(TpSyvyydenAsettelu(4).suunta, 0);
    // Depth 8: the seven number columns share 8..16 cm, none off the page.
    const V x8 = TpSyvyydenAsettelu(8).x;
    // The size is asserted first because the checks below index up to 15. Entries 0 to 8 are the
    // text edges of depth 8, so the first number column is at index 9.
    ASSERT_EQ(x8.size(), 16u);
    EXPECT_DOUBLE_EQ(x8[9], 8);
    EXPECT_DOUBLE_EQ(x8[15], 16);
    // Seven columns leave six equal gaps over the 8 cm, about 1.333 cm each. The tolerance absorbs
    // the rounding of the repeated fractions.
    for (int c = 10; c <= 15; ++c) EXPECT_NEAR(x8[size_t(c)] - x8[size_t(c - 1)], 8.0 / 6, 1e-9);
}

// The tests of this fixture write to a recording printer and read its state back. The printer and
// the font size step are global, so TearDown resets both; otherwise one test's settings would
// carry over into the next.
class TpAsetteluKirjoitin : public ::testing::Test {
protected:
    void SetUp() override { AsetaTallennin(); }
    void TearDown() override
    {
        gTslTaseFonttiMuutos = 0;
        AsetaTulostin(nullptr);
    }
};

TEST_F(TpAsetteluKirjoitin, TaulukonUlkopuoliTulostuuYksisaraisena)
{
    // Two statement columns of a five-level frame first, then a combination
    // the multi-column table does not hold: the positions are the
    // single-column ones, not the earlier statement's.
    auto a = AsetaKirjoitinTpVertailuun(2, 5);
    ASSERT_TRUE(a);
    // Depth 5 with two columns comes from the multi-column table: 5 + 2 * 4 + 1 = 14 positions.
    EXPECT_EQ(a->x.size(), 14u);
    EXPECT_EQ(a->x.back(), 28);
    auto b = AsetaKirjoitinTpVertailuun(3, 5);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->monisarakkeinen);
    EXPECT_EQ(b->x, (V{1, 1, 1.5, 2, 2.5, 3, 11, 14.5, 18}));
    SkriptatutVastaukset s;
    // Nine periods exceed the limit of eight, so the call shows a message naming that limit. The
    // scripted OK answers it, and no layout comes back.
    s->Vastaa(vbOK, QStringLiteral("enintään 8"));
    EXPECT_FALSE(AsetaKirjoitinYksisarTpVertailuun(9, 4));
}

// The font size sent to the printer is the layout's base size plus the global step, with 1 as the
// floor.
TEST_F(TpAsetteluKirjoitin, KirjasinkokoAskeleestaJaAinakinYksi)
{
    // With a step of -4 the base size 7 of two columns at depth 7 becomes 3, and the base size 11
    // of one column at depth 3 becomes 7.
    gTslTaseFonttiMuutos = -4;
    ASSERT_TRUE(AsetaKirjoitinTpVertailuun(2, 7));
    EXPECT_EQ(Printer().FontSize, 3);
    EXPECT_EQ(Printer().Orientation(), Vaaka);
    ASSERT_TRUE(AsetaKirjoitinTpVertailuun(1, 3));
    EXPECT_EQ(Printer().FontSize, 7);
    EXPECT_EQ(Printer().Orientation(), Pysty);
    // The layouts used above stay over the floor even at this step, so a layout is made by hand: 2
    // - 4 would be -2, and the printer must get 1.
    TpAsettelu pieni;
    pieni.perusKoko = 2;
    TpAsetaKirjoitin(pieni);
    EXPECT_EQ(Printer().FontSize, 1);
}

TEST_F(TpAsetteluKirjoitin, KaantoSivunKeskellaEiJaaYrittamaan)
{
    // Within a drawn page the printer refuses every orientation change: the
    // routine gives up after its retries and logs, the page keeps its way.
    Printer().Print(QStringLiteral("x"));
    AsetaTulostusVaakasuuntaan();
    EXPECT_EQ(Printer().Orientation(), Pysty);
    // Drops the page begun by the Print above, so that no open job is left behind.
    Printer().KillDoc();
}

// Checks the choice between multi-column and single-column printing for B statement columns at
// depth L. Two columns fit at depth 7, three only to depth 4 and four only to depth 3, while a
// single column is accepted even at depth 9.
TEST(TpAsettelu, ValitseSaraisuus)
{
    struct Tapaus {
        int B, L;
        bool moni;
    };
    for (const Tapaus& t : {Tapaus{1, 9, true}, {2, 7, true}, {3, 4, true}, {3, 5, false}, {4, 3, true},
                            {4, 4, false}, {5, 2, false}}) {
        SkriptatutVastaukset s;
        // A message is expected only when the statement does not fit, so the answer is scripted
        // for those cases alone.
        if (!t.moni) s->Vastaa(vbOK, QStringLiteral("Ei mahdu monisaraisesti, tulostan yksisaraisesti."));
        EXPECT_EQ(ValitseSaraisuus(t.B, t.L), t.moni) << t.B << "/" << t.L;
    }
    SkriptatutVastaukset s;
    EXPECT_FALSE(ValitseSaraisuus(1, 4, true));           // single-column chosen: no message
    EXPECT_FALSE(ValitseSaraisuus(4, 4, false, true));    // the percentage comparison: no message
}

}  // namespace
