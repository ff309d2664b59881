// The statement engine over a small chart: the row types, the subtotals,
// the blocks and the coding error.
#include "skripti.h"
#include "chart/runkosaannot.h"
#include "common/sentit.h"
#include "statements/tpmoottori.h"
#include "statements/tptilit.h"
#include "tp_apu.h"

#include <gtest/gtest.h>

namespace {

// The frame editor (over gRunkoRivit) and the statement run (over its own
// copy) answer the account-level question alike, also for the last rows.
TEST(TpTilienTaso, RungonJaAjonKopionVastauksetSamat)
{
    // The number of stars does not decide alone: rows 3, 4, 6 and 7 all have three, but only 6 and
    // 7 are at account level. Row 3 is a heading although the row right after it is no deeper, for
    // ****Tili comes below both.
    const QStringList tekstit = {QStringLiteral("Tuloslaskelma"), QStringLiteral("**Kulut"),
                                 QStringLiteral("***Otsikko"),    QStringLiteral("***Otsikko2"),
                                 QStringLiteral("****Tili"),      QStringLiteral("***Kassa"),
                                 QStringLiteral("***Pankki")};
    const bool odotettu[] = {false, false, false, false, true, true, true};
    QList<RunkoRivi> rivit;
    // All rows have the factor "1" and empty account fields, so the answers can differ only by the
    // rows' texts and their order.
    for (const QString& t : tekstit) rivit << RunkoRivi{t, {}, {}, QStringLiteral("1")};
    TpRunko runko;
    runko.Aseta(rivit);
    // The global frame is put back at the end. The checks in between are EXPECTs, which do not
    // leave the test on a failure; an ASSERT there would skip the restoring.
    const RunkoRivit vanha = gRunkoRivit;
    gRunkoRivit.Mitoita(int(rivit.size()));
    for (int i = 1; i <= int(rivit.size()); ++i) gRunkoRivit[i] = rivit[i - 1];
    for (int i = 1; i <= int(rivit.size()); ++i) {
        EXPECT_EQ(OllaanTilienTasolla(runko, i), odotettu[i - 1]) << i;
        EXPECT_EQ(OllaanTilienTasolla(i), odotettu[i - 1]) << i;
    }
    gRunkoRivit = vanha;
}

TEST(TpLuvut, MuotoiluJaLukuTakaisin)
{
    struct Tapaus {
        qint64 sentit;
        const char* teksti;
    };
    // The same pairs are run both ways. Minus one cent needs its sign although its euro part is
    // zero, and the grouping spaces of the larger sums must not stop the reading back.
    for (const Tapaus& t : {Tapaus{0, "0,00"}, Tapaus{7000, "70,00"}, Tapaus{-7000, "-70,00"}, Tapaus{-1, "-0,01"},
                            Tapaus{123456789, "1 234 567,89"}, Tapaus{-100000000000, "-1 000 000 000,00"}}) {
        EXPECT_EQ(TpMuotoile(t.sentit).toStdString(), t.teksti);
        EXPECT_EQ(SentitTekstista(QString::fromUtf8(t.teksti)), t.sentit) << t.teksti;
    }
    EXPECT_EQ(SentitTekstista(QStringLiteral("")), 0);
    // The blank and the percent sign are passed over and a single decimal counts as tenths: 12,5
    // is 12,50, which gives 1250. Percentages thus use the same scale of hundredths as the sums in
    // cents.
    EXPECT_EQ(SentitTekstista(QStringLiteral(" 12,5 %")), 1250);
    EXPECT_EQ(SentitTekstista(QStringLiteral("0.00")), 0);
    EXPECT_EQ(SentitTekstista(QStringLiteral("abc")), 0);
}

// Books of two months with month 0 as the opening balance; the bookings give account, month, debit
// and credit in cents. Accounts 1000-1999 hold 500,00 at the opening and 100,00 - 30,00 = 70,00
// over months 1..2, figures that many expected texts below build on.
class TpMoottori : public ::testing::Test {
protected:
    TpMoottori() : kp(2)
    {
        kp.Kirjaa(QStringLiteral("1000"), 1, 10000, 0);
        kp.Kirjaa(QStringLiteral("1500"), 2, 0, 3000);
        kp.Kirjaa(QStringLiteral("1000"), 0, 50000, 0);
        kp.Kirjaa(QStringLiteral("2000"), 0, 0, 50000);
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 20000);
        kp.Kirjaa(QStringLiteral("4000"), 2, 5000, 0);
        // One cent on a three-digit account, so that a list which reaches it shows in the last
        // decimal.
        kp.Kirjaa(QStringLiteral("300"), 1, 1, 0);
    }
    TpTilit Tilit() { return TpTilit::Lataa(kp.db()); }
    // Computes one block of months m1..m2 and returns the grid as text.
    QString Laske(TpRunko r, int m1, int m2, bool* onnistui = nullptr)
    {
        TpTilit tilit = Tilit();
        // The grid has one column for each level from L down to 2, hence L - 1. The frame came by
        // value, so a caller can run the same one again for other months.
        TpTaulukko t(r.R, r.L - 1);
        const bool ok = LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, m1, m2);
        if (onnistui) *onnistui = ok;
        return Ruudukko(t);
    }
    TpKirjanpito kp;
};

TEST_F(TpMoottori, TilirivinMerkkiKuukaudetJaOsumaton)
{
    struct Tapaus {
        QString kerroin;
        int m1, m2;
        const char* odotettu;
    };
    for (const Tapaus& t : {Tapaus{"1", 1, 2, "70,00"}, Tapaus{"-1", 1, 2, "-70,00"}, Tapaus{"1", 0, 0, "500,00"},
                            Tapaus{" 1 ", 0, 2, "570,00"}}) {
        // The account row has the deepest level, 3, so its figure stands in the first of two
        // columns. No row follows to close its group, and the level-2 column stays empty. The
        // factor is read without its blanks: " 1 " over months 0..2 gives 500,00 + 70,00.
        const QString g = Laske(Runko({Rivi("**Tase"), Rivi("***Vastaavaa", "1000", "1999", t.kerroin)}), t.m1, t.m2);
        EXPECT_EQ(g.split('\n').last().toStdString(), std::string(t.odotettu) + " | ") << t.kerroin.toStdString() << t.m1;
    }
    // No match reads "0,00" and leaves the accumulator; a range of accounts
    // without movement is zero too.
    const QString g = Laske(Runko({Rivi("**A"), Rivi("**lohko", {}, {}, "lohko alkaa"),
                                   Rivi("**X", "1000", "1999", "1"), Rivi("**Y", "5000", "5999", "1"),
                                   Rivi("**Z", "2000", {}, "1"), Rivi("**yht", {}, {}, "lohko päättyy")}),
                            1, 2);
    // Account 2000 has its only booking in month 0, outside 1..2. The row that ends the block adds
    // 70,00 + 0,00 + 0,00.
    EXPECT_EQ(g.toStdString(), "\n\n70,00\n0,00\n0,00\n70,00");
}

TEST_F(TpMoottori, ListaTekstijarjestyksessaJaPaallekkaisetKerran)
{
    // 100-199 holds 1000 and 1500 (text order); 300 itself; 1000-1999 and
    // 1500 overlap and count 1500 once.
    EXPECT_EQ(Laske(Runko({Rivi("**a", "100-199,300", {}, "1")}), 1, 2).toStdString(), "70,01");
    // Counting 1500 twice would give 100,00 - 30,00 - 30,00 = 40,00.
    EXPECT_EQ(Laske(Runko({Rivi("**a", "1000-1999,1500", {}, "1")}), 1, 2).toStdString(), "70,00");
    // In text order 2000 falls within 200-299 but has no movement in months 1..2; 300 lies between
    // the two parts of the list, so its cent stays out.
    EXPECT_EQ(Laske(Runko({Rivi("**a", "200-299,301", {}, "1")}), 1, 2).toStdString(), "0,00");
}

TEST_F(TpMoottori, ValisummatRyhmanViimeiselleRiville)
{
    // L = 4: the two level-4 rows' subtotals stand in the second one's row,
    // one column right per level step; the blank and one-star rows between
    // them do not end the group; row 1 is never added.
    const QString g = Laske(Runko({Rivi("****Rivi1", "3000", {}, "-1"), Rivi("**Tuotot"), Rivi("***Liikevaihto"),
                                   Rivi("****Myynti", "3000", {}, "-1"), Rivi(""), Rivi("*Väliotsikko"),
                                   Rivi("****Kulut", "4000", {}, "-1"), Rivi("**Tase")}),
                            1, 2);
    // 200,00 - 50,00 = 150,00 goes to both level 3 and level 2, since **Tase closes both groups. A
    // level-2 row follows row 1 as well, so its subtotals are written, but as 0,00 without its own
    // 200,00.
    EXPECT_EQ(g.toStdString(),
              "200,00 | 0,00 | 0,00\n"
              " |  | \n"
              " |  | \n"
              "200,00 |  | \n"
              " |  | \n"
              " |  | \n"
              "-50,00 | 150,00 | 150,00\n"
              " |  | ");
}

TEST_F(TpMoottori, SummatNollausJaLohkot)
{
    TpRunko r = Runko({Rivi("**Summa alussa", {}, {}, "summa"), Rivi("**Tuotot", "3000", {}, "-1"),
                       Rivi("**Kulut", "4000", {}, "-1"), Rivi("**Yht", {}, {}, "summa"),
                       Rivi("**Yht2", {}, {}, "vertailusumma"), Rivi("**Tulos", {}, {}, "laske voitto/tappio"),
                       Rivi("**", {}, {}, "nollaus"), Rivi("**Heti", {}, {}, "summa"),
                       Rivi("**Vastaavaa", "1000-1999", {}, "1"), Rivi("**Tulos", {}, {}, "näytä voitto/tappio"),
                       Rivi("**V", {}, {}, "summa"), Rivi("**Lohko", {}, {}, "lohko päättyy")});
    // "nollaus" restarts the running sum, so **Heti reads 0,00 and **V reads 70,00 + 150,00, the
    // shown result included. The block sum is not restarted: 200,00 - 50,00 + 70,00 + 150,00 =
    // 370,00. A sum on row 1 stays empty instead of showing zero.
    EXPECT_EQ(Laske(r, 1, 2).toStdString(),
              "\n200,00\n-50,00\n150,00\n150,00\n150,00\n\n0,00\n70,00\n150,00\n220,00\n"
              "370,00");
}

TEST_F(TpMoottori, NaytaEnnenLaskeaNayttaaOmanLohkonTuloksen)
{
    // A frame turned balance sheet first: the "näytä" row before its "laske"
    // row shows this block's result, not an earlier one; without a "laske"
    // row it shows nothing.
    const TpRunko r = Runko({Rivi("**Vastaavaa", "1000-1999", {}, "1"), Rivi("**Tulos", {}, {}, "näytä voitto/tappio"),
                             Rivi("**Yht", {}, {}, "summa"), Rivi("**", {}, {}, "nollaus"),
                             Rivi("**Tuotot", "3000-4999", {}, "-1"), Rivi("**Tulos", {}, {}, "laske voitto/tappio")});
    EXPECT_EQ(Laske(r, 1, 2).toStdString(), "70,00\n150,00\n220,00\n\n150,00\n150,00");
    // In month 1 alone the costs of month 2 drop out and the result is 200,00. A value left from
    // the run before would show as 150,00.
    EXPECT_EQ(Laske(r, 1, 1).toStdString(), "100,00\n200,00\n300,00\n\n200,00\n200,00");
    const TpRunko ilman = Runko({Rivi("**A", "1000", {}, "1"), Rivi("**Tulos", {}, {}, "näytä voitto/tappio")});
    EXPECT_EQ(Laske(ilman, 1, 2).toStdString(), "100,00\n");
}

TEST_F(TpMoottori, KaksiLohkoaEriKuukausin)
{
    TpRunko r = Runko({Rivi("**Tase"), Rivi("***Rahat", "1000-1999", {}, "1"), Rivi("***Velat", "2000", {}, "-1"),
                       Rivi("**Loppu")});
    TpTilit tilit = Tilit();
    TpTaulukko t(r.R, 2 * (r.L - 1));
    ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, 0, 0));
    // The second block starts at column 1 + (L - 1) = 3 and must leave the first block's columns
    // as they are.
    ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 3, 1, 2));
    EXPECT_EQ(Ruudukko(t).toStdString(), " |  |  | \n500,00 |  | 70,00 | \n500,00 | 1 000,00 | 0,00 | 70,00\n |  |  | ");
}

TEST_F(TpMoottori, YhdenTahdenTiliriviOnKoodausvirheEikaJatketa)
{
    SkriptatutVastaukset s;
    s->Vastaa(vbOK, QStringLiteral("rivin 3 tienoilla"));
    // The flag starts as true, so that the test passes only if the run itself reports the failure.
    bool ok = true;
    Laske(Runko({Rivi("**A", "1000", {}, "1"), Rivi("**B"), Rivi("*Väärin", "1000", {}, "1"), Rivi("*Loppu")}), 1, 2, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(s->Naytettiin(QStringLiteral("Virhe on luultavasti tilinpäätösrungon koodauksessa rivin 3")));
}

TEST_F(TpMoottori, KuukausiYliSarakkeidenKirjataanPulmana)
{
    SkriptatutVastaukset s;
    bool ok = true;
    // The books were made for months 0..2, so month 5 is past their end. The run returns false,
    // and no answer to a message box is prepared.
    Laske(Runko({Rivi("**A", "1000", {}, "1")}), 1, 5, &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
