// The statement as text: the multi- and single-column TAB texts of the
// clipboard and the fixed-width files.
#include "common/asetukset.h"
#include "common/globals.h"
#include "kirjanpito.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include <gtest/gtest.h>

namespace {

// The fixture sets the company name, page title and headings, which the text builders read as
// globals. Tests then call the builders that return text directly and check lines character by
// character, or call the writing functions and read back the clipboard or the file.
class TpTekstiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("-1"));
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gSivunOtsikko = QStringLiteral("Sivu");
        gTslOtsikko = QStringLiteral("2026");
        gTaseOtsikko = QStringLiteral("31.12.2026");
    }
    TestiKirjanpito kp;
    // The headings of a single period, shared by the tests that do not compare periods.
    const TpSarakeotsikot yksi = TpSarakeotsikot::Yksikausi();
};

// L = 4: a level-4 account row, a rule and a level-2 total.
TpRunko Nelja()
{
    // The tests put the amount of row 4 in column 1 and that of row 6 in column 3, following
    // column = L - level + 1.
    return Runko({Rivi("*TULOSLASKELMA"), Rivi("**Tuotot"), Rivi("***Myynti"),
                  Rivi("****Text", "3000", "3000", "-1"), Rivi("", "", "", "---"), Rivi("**Yhteensä", "", "", "summa")});
}

TEST_F(TpTekstiTesti, MonisarainenLeikeTab)
{
    TpRunko r = Nelja();
    TpTaulukko t(6, 3);
    t(4, 1) = QStringLiteral("1 234,50");
    t(6, 3) = QStringLiteral("-1 234,50");
    const QStringList rivit =
        TpLeikeTabTeksti(r, t, 6, 4, 1, yksi, QLatin1Char(',')).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rivit[0], QStringLiteral("Testi Oy"));
    EXPECT_EQ(rivit[1], QString());
    EXPECT_EQ(rivit[2], QString());   // no heading line for one period
    // A line has 1 + L + (L - 1) = 8 TABs whatever its level. The text stands after as many TABs
    // as its level, and amount column c after L + c of them: Text after 4 and its amount after 5,
    // the level-2 total after 7. That keeps the columns aligned when pasted into a spreadsheet.
    EXPECT_EQ(rivit[3], QStringLiteral("\tTULOSLASKELMA\t\t\t\t\t\t\t"));
    // The blanks between thousands are removed, so a spreadsheet can read the amount as a number;
    // the decimal sign is the one given as the last argument.
    EXPECT_TRUE(rivit.contains(QStringLiteral("\t\t\t\tText\t1234,50\t\t\t")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("\t\tYhteensä\t\t\t\t\t-1234,50\t")));
    // Rules are drawn with characters and have no place among cells, so such a row is left out.
    EXPECT_FALSE(rivit.join('|').contains(QStringLiteral("---")));

    // A comparison of three blocks, L = 3: five TABs, each heading followed by two.
    TpSarakeotsikot o;
    o.laji = 1;
    o.paikat = {{true, QStringLiteral("A"), QStringLiteral("a")},
                {true, QStringLiteral("B"), QStringLiteral("b")},
                {true, QStringLiteral("C"), QStringLiteral("c")}};
    TpRunko r3 = Runko({Rivi("**Tuotot", "3000", "3000", "-1")});
    TpTaulukko t3(1, 6);
    // The five TABs are L + (L - 1) = 3 + 2, which puts a heading over the last amount column of
    // its block. The two TABs after it lead to the same column of the next block.
    EXPECT_EQ(TpLeikeTabTeksti(r3, t3, 1, 3, 3, o, QLatin1Char('.')).split(QStringLiteral("\r\n")).value(3),
              QStringLiteral("\t\t\t\t\tA\t\tB\t\tC\t\t"));
}

TEST_F(TpTekstiTesti, RivinTabJaVainTuloslaskelma)
{
    TpRunko r = Runko({Rivi("**Myynti\tkoti", "3000", "3000", "-1"), Rivi("", "", "", "sivunvaihto"),
                       Rivi("", "", "", "nollaus"), Rivi("**Rahat", "1910", "1910", "1")});
    TpTaulukko t(4, 1);
    t(1, 1) = QStringLiteral("5,00");
    t(4, 1) = QStringLiteral("7,00");
    const QString kaikki = TpLeikeTabTeksti(r, t, 4, 2, 1, yksi, QLatin1Char(','));
    // A TAB inside a label would push the amount into the wrong column, so it is turned into a
    // blank.
    EXPECT_TRUE(kaikki.contains(QStringLiteral("\t\tMyynti koti\t5,00\t\r\n")));
    EXPECT_TRUE(kaikki.contains(QStringLiteral("Rahat")));
    // Set after the first call, which needs the whole statement. With the switch on, the text
    // stops before the rows that follow "nollaus".
    gVainTsl = -1;
    EXPECT_FALSE(TpLeikeTabTeksti(r, t, 4, 2, 1, yksi, QLatin1Char(',')).contains(QStringLiteral("Rahat")));
}

TEST_F(TpTekstiTesti, LeikepoytaEiMuutuVirheessa)
{
    SkriptatutVastaukset s;
    // The error is expected here, so the handler takes it and does nothing.
    s->AsetaVirhekasittelija([](const QString&) {});
    AsetaLeikepoytaTeksti(QStringLiteral("ennallaan"));
    TpRunko r = Nelja();
    TpTaulukko liianKapea(6, 1);   // a grid narrower than the frame's depth asks
    int R = r.R;
    EXPECT_FALSE(TpLukuineenLeikeTab(r, liianKapea, R, 4, 1, yksi));
    // The old contents survive because the clipboard is written only after the whole text has been
    // built.
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("ennallaan"));

    TpRunko r2 = Nelja();
    TpTaulukko t(6, 3);
    t(4, 1) = QStringLiteral("1 234,50");
    // R is used again for the second frame, so it is set from that frame's own row count.
    R = r2.R;
    EXPECT_TRUE(TpLukuineenLeikeTab(r2, t, R, 4, 1, yksi));
    EXPECT_TRUE(LeikepoytaTeksti().startsWith(QStringLiteral("Testi Oy\r\n")));
}

TEST_F(TpTekstiTesti, TasavalinenTiedosto)
{
    TpRunko r = Nelja();
    r.AsetaRivi(4, Rivi("****Tämä tekstirivi on aivan liian pitkä mahtuakseen neljäänkymmeneen", "3000", "3000", "-1"));
    TpTaulukko t(6, 3);
    t(4, 1) = QStringLiteral("1 234,50");
    // The amount has 22 characters, four more than the column holds.
    t(6, 3) = QStringLiteral("123 456 789 012 345,67");
    const QStringList rivit = TpLevyTasaRivit(r, t, 6, 4, 1, yksi);
    ASSERT_GE(rivit.size(), 6);
    EXPECT_EQ(rivit[0], QStringLiteral("Sivu"));
    // The heading is aligned right in the third amount column: 45 characters of text room, two
    // columns of 18 and 14 blanks before the four characters of "2026". Frame row r is at index r
    // + 1, after the title and this line.
    EXPECT_EQ(rivit[1], QString(45 + 36, ' ') + QString(14, ' ') + QStringLiteral("2026"));
    // Level 4: eight blanks and 45 - 8 characters of text, then three amounts.
    const QString tili = rivit[5];
    EXPECT_EQ(tili.size(), 45 + 3 * 18);
    // A label is cut here and not wrapped: 8 blanks and the first 37 characters make up the 45,
    // the last of them being a blank.
    EXPECT_EQ(tili.left(45), QString(8, ' ') + QStringLiteral("Tämä tekstirivi on aivan liian pitkä "));
    EXPECT_EQ(tili.mid(45, 18), QString(10, ' ') + QStringLiteral("1 234,50"));
    // The rule fills the main column, the last one, with 18 underscores.
    EXPECT_EQ(rivit[6], QString(45 + 36, ' ') + QString(18, '_'));
    // An amount wider than 18 keeps its tail after ">".
    EXPECT_EQ(rivit[7].right(18), QStringLiteral(">56 789 012 345,67"));
}

TEST_F(TpTekstiTesti, TasavalinenTiedostoKirjoitetaanJaNaytetaan)
{
    SkriptatutVastaukset s;
    s->AsetaVirhekasittelija([](const QString&) {});
    gTpAsiakirjanNimi = QStringLiteral("asiakirja");   // kept for the document: not shown
    TpRunko r = Nelja();
    TpTaulukko t(6, 3);
    t(4, 1) = QStringLiteral("1,00");
    int R = r.R;
    const QString polku = kp.yritysKansio() + QStringLiteral("tsltase.txt");
    ASSERT_TRUE(TpLukuineenLevyTasa(polku, r, t, R, 4, 1, yksi));
    const QByteArray tavut = LueTavut(polku);
    // The file begins directly with the title, with no byte order mark before it, and lines end in
    // CR and LF.
    EXPECT_TRUE(tavut.startsWith("Sivu\r\n"));
    EXPECT_TRUE(tavut.contains("Text"));
    // Read back as the viewer and the converters read it.
    EXPECT_TRUE(LueTeksti(polku).contains(QStringLiteral("Yhteensä")));
}

TEST_F(TpTekstiTesti, YksisarainenLeikeTabJaRyhmasummat)
{
    // L = 4, two blocks: a level-4 row ending a level-3 and a level-2 group.
    TpRunko r = Runko({Rivi("*TULOSLASKELMA"), Rivi("**Liikevaihto"), Rivi("***Myynti"),
                       Rivi("****Kotimaa", "3000", "3000", "-1"), Rivi("", "", "", "==="), Rivi("", "", "", "nollaus")});
    TpTaulukko t(6, 6);
    // Each block gets the account's amount, the level-3 total and the level-2 total in three
    // adjacent columns.
    for (int b = 0; b < 2; ++b) {
        t(4, 1 + 3 * b) = QStringLiteral("10,00");
        t(4, 2 + 3 * b) = QStringLiteral("20,00");
        t(4, 3 + 3 * b) = QStringLiteral("30,00");
    }
    const QStringList rivit =
        TpYksisarLeikeTabTeksti(r, t, 6, 4, 2, yksi, QLatin1Char(',')).split(QStringLiteral("\r\n"));
    const int i = int(rivit.indexOf(QStringLiteral("            Kotimaa\t10,00\t10,00\t")));
    ASSERT_GE(i, 0) << rivit.join('|').toStdString();
    // The indent is six blanks for each level below the second: 12 for Kotimaa, 6 for Myynti and
    // none for Liikevaihto. The totals come from the inner group outwards, like on paper.
    EXPECT_EQ(rivit[i + 1], QStringLiteral("      Myynti yhteensä\t20,00\t20,00\t"));
    EXPECT_EQ(rivit[i + 2], QStringLiteral("Liikevaihto yhteensä\t30,00\t30,00\t"));
    // Unlike in the multi-column text, a rule row is kept here, as six characters in the amount
    // cell of each block.
    EXPECT_EQ(rivit[i + 3], QStringLiteral("\t======\t======\t"));

    // Row 1 gives no total line.
    TpRunko r1 = Runko({Rivi("**Tuotot"), Rivi("***Myynti", "3000", "3000", "-1")});
    TpTaulukko t1(2, 2);
    t1(2, 1) = QStringLiteral("1,00");
    // The level-2 total is there in column 2, but its heading is on row 1, so no total line may
    // come out of it.
    t1(2, 2) = QStringLiteral("1,00");
    EXPECT_FALSE(TpYksisarLeikeTabTeksti(r1, t1, 2, 3, 1, yksi, QLatin1Char(',')).contains(gYhteensaSana));
}

TEST_F(TpTekstiTesti, YksisarainenTasavalinen)
{
    TpRunko r = Runko({Rivi("*TULOSLASKELMA"), Rivi("**Liikevaihto"), Rivi("***Myynti", "3000", "3000", "-1"),
                       Rivi("", "", "", "---"), Rivi("", "", "", "sivunvaihto"), Rivi("**Rahat", "1910", "1910", "1")});
    TpTaulukko t(6, 2);
    // The figure has 25 characters. Its column has 20, so ">" and the last 19 are kept, and the
    // first of those 19 happens to be the blank between thousands.
    t(3, 1) = QStringLiteral("12 345 678 901 234 567,89");
    t(3, 2) = QStringLiteral("1,00");
    t(6, 2) = QStringLiteral("2,00");
    const QStringList rivit = TpYksisarLevyTasaRivit(r, t, 6, 3, 1, yksi);
    const QString myynti = rivit.filter(QStringLiteral("Myynti")).value(0);
    // A figure wider than its 20 characters keeps its cents after ">".
    EXPECT_EQ(myynti, QStringLiteral("   Myynti").leftJustified(45) + QStringLiteral("> 678 901 234 567,89"));
    EXPECT_EQ(rivit.filter(QStringLiteral("yhteensä")).value(0),
              QStringLiteral("Liikevaihto yhteensä").leftJustified(45) + QStringLiteral("1,00").rightJustified(20));
    // The rule has 12 characters aligned right in the column of 20, hence 8 blanks after the text
    // room of 45.
    EXPECT_TRUE(rivit.contains(QString(45 + 8, ' ') + QStringLiteral("------------")));
    EXPECT_FALSE(rivit.contains(QStringLiteral("sivunvaihto")));
    // With a document name set the page break is written as a line holding just the word, so that
    // it stays in the text; without one the row is left out. contains compares whole lines here.
    gTpAsiakirjanNimi = QStringLiteral("asiakirja");
    EXPECT_TRUE(TpYksisarLevyTasaRivit(r, t, 6, 3, 1, yksi).contains(QStringLiteral("sivunvaihto")));
}

TEST_F(TpTekstiTesti, TasavalisetTiedostotOdotetunlaiset)
{
    // Two blocks of a three-level frame, the balance sheet after a page break.
    TpRunko r = Runko({Rivi("*TULOSLASKELMA"), Rivi("**Liikevaihto"), Rivi("***Myynti", "3000", "3000", "-1"),
                       Rivi("***Muut tuotot", "3700", "3700", "-1"), Rivi("", "", "", "---"),
                       Rivi("**Tulos#b", "", "", "laske voitto/tappio"), Rivi("", "", "", "sivunvaihto"),
                       Rivi("", "", "", "nollaus"), Rivi("*TASE"), Rivi("**Rahat", "1910", "1910", "1"),
                       Rivi("", "", "", "===")});
    TpTaulukko t(11, 4);
    // One line per frame row listed in rivit, with two columns for each block. In the first block
    // 1 000,00 + 250,50 gives the group total 1 250,50, and the second block has a blank amount on
    // row 4 beside a total.
    const char* solut[][4] = {{"1 000,00", "", "900,00", ""},   {"250,50", "1 250,50", "", "900,00"},
                              {"", "1 250,50", "", "900,00"},   {"", "5 000,00", "", "4 000,00"}};
    const int rivit[] = {3, 4, 6, 10};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) t(rivit[i], c + 1) = QString::fromUtf8(solut[i][c]);
    TpSarakeotsikot o;
    o.laji = 1;
    o.paikat = {{true, QStringLiteral("2026"), QStringLiteral("31.12.2026")},
                {true, QStringLiteral("2025"), QStringLiteral("31.12.2025")}};
    const QString moni = TpLevyTasaRivit(r, t, 11, 3, 2, o).join(QStringLiteral("\r\n"));
    EXPECT_EQ(moni, Odotettu("monisar_tasa.txt", moni));
    // This local yksi hides the fixture's headings of the same name; both texts are built with the
    // two-period headings in o.
    const QString yksi = TpYksisarLevyTasaRivit(r, t, 11, 3, 2, o).join(QStringLiteral("\r\n"));
    EXPECT_EQ(yksi, Odotettu("yksisar_tasa.txt", yksi));
}

}  // namespace
