// The statement on paper through the recording printer: positions of the
// amounts, headings and rules, the room of the row text, the stops of the
// income statement alone, page breaks, the page frame and page numbers, and
// the by-account statement.
#include "common/asetukset.h"
#include "common/globals.h"
#include "kirjanpito.h"
#include "output/fontit.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "skripti.h"
#include "statements/tppaperi.h"
#include "statements/tpsivu.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tpyksisar.h"
#include "tp_apu.h"

#include <gtest/gtest.h>

namespace {

// The fixture puts a recorder in the printer's place, so a test prints a hand-made frame and
// amount table and then reads the texts and rules back with their positions in centimetres. A test
// prints through Tulosta or makes the printing call itself, ends the job and searches the recorded
// pages with Etsi and Oikea. The headings are globals, so SetUp writes them again before each
// test.
class TpPaperiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zero rows stay, so the fixtures print as written.
        se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("-1"));
        // Etsi compares the start of a text, so "2026" finds the income heading and does not match
        // "31.12.2026".
        gSivunOtsikko = QStringLiteral("Testi Oy");
        gTslOtsikko = QStringLiteral("2026");
        gTaseOtsikko = QStringLiteral("31.12.2026");
        FonttiAlustaNormaali();
        FonttiAlustaOtsikko();
        // The recorder must be in place before the lines below, because size 11 is set on whatever
        // Printer() hands out. The expected widths and row heights in the tests are computed with
        // that same 11. The fixture borrows the recorder and does not delete it.
        rec = &AsetaTallennin();
        FonttiNormaaliksi();
        Printer().FontSize = 11;
    }
    void TearDown() override
    {
        // The printer is global, so the recorder is taken out again before the next test; rec is
        // not to be used after this.
        AsetaTulostin(nullptr);
    }

    // L is the depth of the frame and B the number of amount blocks side by side. The tables that
    // go with it have (L - 1) * B columns, and a row of level s has its amount in column L - s + 1
    // of its block: with L = 4 a level-4 account uses column 1 and a level-2 total column 3.
    TpSivukehys Kehys(int L, int B = 1)
    {
        TpSivukehys k;
        k.L = L;
        k.B = B;
        // This layout is chosen by depth alone. Tests of the single-column print replace it with
        // one that depends on the number of blocks too.
        k.asettelu = TpSyvyydenAsettelu(L);
        k.otsikot = TpSarakeotsikot::Yksikausi();
        return k;
    }
    // Prints and ends the job; the pages.
    QList<TallennettuSivu> Tulosta(TpRunko& runko, TpTaulukko& t, int L)
    {
        // The row count goes in as a variable of its own, so runko.R stays as the test built it.
        int R = runko.R;
        TpLukuineenPaperille(runko, t, R, Kehys(L));
        // The job is ended before the pages are read, so the last page is in the list as well.
        Printer().EndDoc();
        return rec->Sivut();
    }
    // Gives the first match in recorded order, or nullptr. The pointer leads into the page's own
    // list, so the page must be held in a variable for as long as the result is used.
    static const TallennettuTeksti* Etsi(const TallennettuSivu& s, const QString& alku)
    {
        for (const TallennettuTeksti& t : s.tekstit)
            if (t.teksti.startsWith(alku)) return &t;
        return nullptr;
    }
    // Amounts are aligned by their right edge, but the recorder stores the left one. The edge is
    // therefore x plus the width at the text's own font size, which makes it a rounded sum that
    // needs a tolerance in comparisons.
    static double Oikea(const TallennettuTeksti& t) { return t.x + Tallennin::Leveys(t.kirjasin.koko, t.teksti); }

    TestiKirjanpito kp;
    Tallennin* rec = nullptr;
};

// L = 4: an income statement with a long account text, a rule, a total, a
// page break and "nollaus" before the balance sheet.
struct Kiinnike {
    // The number of stars is the level of a row. The fourth argument is a sign for account rows
    // and a command for others, such as a rule, a total or a page break.
    TpRunko runko = Runko({Rivi("*TULOSLASKELMA"),
                           Rivi("**Liikevaihto"),
                           Rivi("****Myynti kotimaahan ja muualle Eurooppaan ja vähän kauemmaksikin", "3000", "3999", "-1"),
                           Rivi("", "", "", "---"),
                           Rivi("**Tulos", "", "", "laske voitto/tappio"),
                           Rivi("", "", "", "sivunvaihto"),
                           Rivi("", "", "", "nollaus"),
                           Rivi("*TASE"),
                           Rivi("**Rahat", "1910", "1910", "1")});
    TpTaulukko t{9, 3};
    Kiinnike()
    {
        // Rows and columns count from 1. The account on row 3 and the total on row 5 carry the
        // same figure, so their columns are told apart by position alone; row 9 belongs to the
        // balance sheet.
        t(3, 1) = QStringLiteral("1 234,50");
        t(5, 3) = QStringLiteral("1 234,50");
        t(9, 3) = QStringLiteral("100,00");
    }
};

TEST_F(TpPaperiTesti, YksiLohkoSarakkeetOtsikkoJaViivat)
{
    SkriptatutVastaukset s;
    Kiinnike f;
    const QList<TallennettuSivu> sivut = Tulosta(f.runko, f.t, 4);
    // There are exactly two pages: the "sivunvaihto" row ends the first one and nothing here is
    // long enough to fill a page.
    ASSERT_EQ(sivut.size(), 2);
    const TallennettuSivu& s1 = sivut[0];
    // The page title at 0.5 cm, the heading over column 7 (16 cm) at the body start 1.5 cm.
    const TallennettuTeksti* otsikko = Etsi(s1, QStringLiteral("Testi Oy"));
    ASSERT_TRUE(otsikko);
    EXPECT_DOUBLE_EQ(otsikko->y, 0.5);
    const TallennettuTeksti* tsl = Etsi(s1, QStringLiteral("2026"));
    ASSERT_TRUE(tsl);
    EXPECT_NEAR(Oikea(*tsl), 16, 1e-9);
    EXPECT_DOUBLE_EQ(tsl->y, 1.5);
    EXPECT_TRUE(tsl->kirjasin.lihava);
    // The account's amount ends at column 5 (8 cm), the total at column 7.
    QList<const TallennettuTeksti*> summat;
    for (const TallennettuTeksti& t : s1.tekstit)
        if (t.teksti == QLatin1String("1 234,50")) summat << &t;
    // Rows print from the top down, so summat[0] is the account's amount and summat[1] the
    // total's.
    ASSERT_EQ(summat.size(), 2);
    EXPECT_NEAR(Oikea(*summat[0]), 8, 1e-9);
    EXPECT_NEAR(Oikea(*summat[1]), 16, 1e-9);
    // The text starts at the level-4 edge and is cut before its amount.
    const TallennettuTeksti* myynti = Etsi(s1, QStringLiteral("Myynti"));
    ASSERT_TRUE(myynti);
    EXPECT_DOUBLE_EQ(myynti->x, 2.5);
    EXPECT_DOUBLE_EQ(myynti->y, summat[0]->y);
    EXPECT_LE(Oikea(*myynti), summat[0]->x + 1e-9);
    // The label has 62 characters, while its room runs from 2.5 cm to the amount that ends at 8
    // cm, so the first piece must hold clearly less than the whole.
    EXPECT_LT(myynti->teksti.size(), 40);
    // One rule, under column 7 only: from 0.2 cm right of it leftwards by
    // the widest amount + 0.5 cm.
    ASSERT_EQ(s1.viivat.size(), 1);
    // The rule's length follows the widest amount of the table measured at the body size 11. It is
    // recorded from right to left, so x1 is the larger end.
    const double W = Tallennin::Leveys(11, QStringLiteral("1 234,50")) + 0.5;
    EXPECT_NEAR(s1.viivat[0].x1, 16.2, 1e-9);
    EXPECT_NEAR(s1.viivat[0].x2, 16.2 - W, 1e-9);
    // The page break starts the balance sheet with its frame and headings.
    EXPECT_TRUE(Etsi(sivut[1], QStringLiteral("Testi Oy")));
    EXPECT_TRUE(Etsi(sivut[1], QStringLiteral("Rahat")));
}

// However long a label is, it ends at least a blank before its amount:
// labels a character longer each pass through the point where the cut
// text would otherwise end right at the amount.
TEST_F(TpPaperiTesti, TekstiEiKoskaSummaan)
{
    SkriptatutVastaukset s;
    QList<RunkoRivi> rivit;
    // These 31 labels of 10 to 40 letters have no blank where they could wrap, so a label that is
    // too long has to be cut.
    for (int n = 10; n <= 40; ++n) rivit << Rivi(QStringLiteral("****") + QString(n, QLatin1Char('L')), "3000", "3999", "-1");
    TpRunko runko = Runko(rivit);
    // Braces do not allow a narrowing conversion, and the size of a list may be wider than int,
    // hence the cast.
    TpTaulukko t{int(rivit.size()), 3};
    for (int i = 1; i <= rivit.size(); ++i) t(i, 1) = QStringLiteral("-1 500,00");
    const QList<TallennettuSivu> sivut = Tulosta(runko, t, 4);
    ASSERT_FALSE(sivut.isEmpty());
    int tekstit = 0;
    for (const TallennettuTeksti& x : sivut[0].tekstit) {
        if (!x.teksti.startsWith(QLatin1Char('L'))) continue;
        ++tekstit;
        const TallennettuTeksti* summa = nullptr;
        // An amount belongs to the label when their heights are exactly equal, which holds as long
        // as a row prints both at the same CurrentY.
        for (const TallennettuTeksti& y : sivut[0].tekstit)
            if (y.teksti == QLatin1String("-1 500,00") && y.y == x.y) summa = &y;
        ASSERT_TRUE(summa) << x.teksti.toStdString();
        EXPECT_LE(Oikea(x) + Tallennin::Leveys(x.kirjasin.koko, QStringLiteral(" ")), summa->x + 1e-9) << x.teksti.size();
    }
    // One text per label, all on the first page: a cut label leaves no remainder on a line of its
    // own, and the loop above has not passed by finding nothing.
    EXPECT_EQ(tekstit, rivit.size());
}

// A label longer than its room wraps at its blanks, every line in the room
// left of the amount with two blanks to spare, and the next row comes under
// the last line; in both paper layouts.
TEST_F(TpPaperiTesti, PitkaTekstiRivittyyEikaKoskeSummaan)
{
    const QString pitka = QStringLiteral("VOITTO (TAPPIO) ENNEN TILINPÄÄTÖSSIIRTOJA JA VEROJA");
    for (const bool yksisar : {false, true}) {
        SCOPED_TRACE(yksisar ? "yksisarainen" : "monisarainen");
        // The second round must not find the texts of the first, since both print the same labels.
        rec->Tyhjenna();
        SkriptatutVastaukset s;
        TpRunko runko = Runko({Rivi("*TULOSLASKELMA"), Rivi(QStringLiteral("****") + pitka, "3000", "3999", "-1"),
                               Rivi("****Lainat rahoituslaitoksilta", "4000", "4999", "-1"), Rivi("", "", "", "nollaus")});
        // The single-column statement as the month-end run prints it: this
        // year, the previous one and their difference.
        const int B = yksisar ? 3 : 1;
        // Three blocks of a four-level frame need 9 columns and one block needs 3. Only the first
        // block gets amounts, so the others stay blank.
        TpTaulukko t(4, 3 * B);
        t(2, 1) = QStringLiteral("-12,50");
        t(3, 1) = QStringLiteral("19 000,00");
        TpSivukehys k = Kehys(4, B);
        int R = runko.R;
        if (yksisar) {
            // The result is dereferenced at once, so the pair of 3 blocks and 4 levels must have a
            // layout in the table.
            k.asettelu = *TpYksisarakeTaulukosta(B, 4);
            TpLukuineenYksisarPaperille(runko, t, R, k);
        } else {
            TpLukuineenPaperille(runko, t, R, k);
        }
        Printer().EndDoc();
        const QList<TallennettuSivu> sivut = rec->Sivut();
        ASSERT_FALSE(sivut.isEmpty());
        const TallennettuTeksti* eka = Etsi(sivut[0], QStringLiteral("VOITTO"));
        const TallennettuTeksti* summa = Etsi(sivut[0], QStringLiteral("-12,50"));
        const TallennettuTeksti* lainat = Etsi(sivut[0], QStringLiteral("Lainat"));
        const TallennettuTeksti* lainaSumma = Etsi(sivut[0], QStringLiteral("19 000,00"));
        ASSERT_TRUE(eka && summa && lainat && lainaSumma);
        const double tyhja = Tallennin::Leveys(eka->kirjasin.koko, QStringLiteral(" "));
        QStringList rivit;
        double viimeinen = eka->y;
        for (const TallennettuTeksti& x : sivut[0].tekstit) {
            // The pieces of the wrapped label share its left edge and lie between its first line
            // and the next row. Amounts start at another x and drop out.
            if (x.x != eka->x || x.y < eka->y || x.y >= lainat->y) continue;
            rivit << x.teksti;
            viimeinen = std::max(viimeinen, x.y);
            EXPECT_LE(Oikea(x) + 2 * tyhja, summa->x + 1e-9) << x.teksti.toStdString();
        }
        EXPECT_GE(rivit.size(), 2);
        // Joined with single blanks the pieces give the label back, so wrapping loses no word,
        // splits none and drops just the blank at the break.
        EXPECT_EQ(rivit.join(QLatin1Char(' ')), pitka);
        EXPECT_GT(lainat->y, viimeinen);
        // The row after a wrapped one keeps the same two blanks before its amount.
        EXPECT_LE(Oikea(*lainat) + 2 * tyhja, lainaSumma->x + 1e-9);
    }
}

TEST_F(TpPaperiTesti, KokoTulosteOdotetunlainen)
{
    SkriptatutVastaukset s;
    Kiinnike f;
    Tulosta(f.runko, f.t, 4);
    // The whole recording is compared with a stored text, which also catches changes that the
    // separate position checks do not look at.
    EXPECT_EQ(rec->Vedos(), Odotettu("paperi_yksi_lohko.txt", rec->Vedos()));
}

TEST_F(TpPaperiTesti, VainTuloslaskelmaPysahtyyEikaUuttaSivua)
{
    SkriptatutVastaukset s;
    Kiinnike f;
    // The switch uses -1 for true. In this frame the page break comes just before "nollaus", so
    // the print has to stop without leaving an empty second page behind.
    gVainTsl = -1;
    const QList<TallennettuSivu> sivut = Tulosta(f.runko, f.t, 4);
    ASSERT_EQ(sivut.size(), 1);
    EXPECT_FALSE(Etsi(sivut[0], QStringLiteral("TASE")));
    EXPECT_TRUE(Etsi(sivut[0], QStringLiteral("Tulos")));
}

TEST_F(TpPaperiTesti, VainTaseJaLippuNollataan)
{
    SkriptatutVastaukset s;
    Kiinnike f;
    gVainTase = -1;
    const QList<TallennettuSivu> sivut = Tulosta(f.runko, f.t, 4);
    QStringList kaikki;
    // The pages are joined because the test does not fix on which page the balance sheet lands.
    for (const auto& sivu : sivut) kaikki << sivu.Rivit();
    EXPECT_FALSE(kaikki.join('|').contains(QStringLiteral("Liikevaihto")));
    EXPECT_TRUE(kaikki.join('|').contains(QStringLiteral("Rahat")));
    // The print clears the switch itself, so it holds for one print and the next one is whole
    // again unless it is set anew.
    EXPECT_EQ(gVainTase, 0);
}

TEST_F(TpPaperiTesti, TaysiSivuSaaOtsikotJaPidemmanValin)
{
    SkriptatutVastaukset s;
    QList<RunkoRivi> rivit{Rivi("*TULOSLASKELMA")};
    // 80 rows of size 11 do not fit on one page, and no row asks for a break, so the second page
    // comes from the page filling up.
    for (int i = 0; i < 80; ++i) rivit << Rivi(QStringLiteral("***Tili %1").arg(i), "3000", "3000", "-1");
    TpRunko runko = Runko(rivit);
    TpTaulukko t(runko.R, 2);
    // Starts from row 2, because row 1 is the heading and has no amount.
    for (int i = 2; i <= runko.R; ++i) t(i, 1) = QStringLiteral("1,00");
    const QList<TallennettuSivu> sivut = Tulosta(runko, t, 3);
    ASSERT_GE(sivut.size(), 2);
    const TallennettuTeksti* otsikko = Etsi(sivut[1], QStringLiteral("2026"));
    ASSERT_TRUE(otsikko);
    EXPECT_DOUBLE_EQ(otsikko->y, 1.5);
    double eka = 1e9;
    for (const TallennettuTeksti& x : sivut[1].tekstit)
        if (x.teksti.startsWith(QLatin1String("Tili "))) eka = std::min(eka, x.y);
    // The first account under the headings of a new page lies 1.8 row heights below them, not one
    // row height as an ordinary next line would.
    EXPECT_NEAR(eka, 1.5 + 1.8 * Tallennin::Rivinkorkeus(11), 1e-9);
}

TEST_F(TpPaperiTesti, RungonAloitusJaSivunumerot)
{
    // Body start by the number of blocks.
    for (auto [B, yksisar, y] : {std::tuple{2, false, 1.5}, {3, false, 1.0}, {3, true, 1.5}, {4, true, 1.0}}) {
        const TpSivukehys k = Kehys(4, B);
        // The body moves up from 1.5 to 1.0 cm at three blocks in the multi-column print but not
        // until four in the single-column one, so the two cases with B = 3 differ.
        yksisar ? TpHeaderYksisarPaperille(k) : TpHeaderMonisarPaperille(k);
        EXPECT_DOUBLE_EQ(Printer().CurrentY, y) << B << yksisar;
    }
    // The headers above have begun a job. It is dropped so that their pages do not mix with the
    // numbering below.
    Printer().KillDoc();
    // Page numbers: "kyllä" and 5 give 5, 6; the month-end run 1; an empty
    // first number 0; anything else no numbers.
    struct Tapaus {
        // The first two fields are the contents of the two settings files, given as UTF-8 because
        // of the "ä". The month-end switch is -1 for true and overrides the first number: "5" with
        // -1 still starts from 1.
        const char* kaytossa;
        const char* alku;
        int kuunvaihde;
        QStringList odotetut;
    };
    const Tapaus tapaukset[] = {{"kyllä", "5", 0, {"- 5 -", "- 6 -"}},
                                {"kyllä", "5", -1, {"- 1 -", "- 2 -"}},
                                {"kyllä", "", 0, {"- 0 -", "- 1 -"}},
                                {"ei", "5", 0, {}}};
    for (const Tapaus& c : tapaukset) {
        rec->Tyhjenna();
        se_KirjoitaTiedosto(SivunumeroTiedosto(), QString::fromUtf8(c.kaytossa));
        se_KirjoitaTiedosto(SivualkuTiedosto(), QString::fromUtf8(c.alku));
        gKuunvaihdeajo = c.kuunvaihde;
        const TpSivukehys k = Kehys(4);
        TpHeaderMonisarPaperille(k);
        // 100 cm is far below the edge of the page, so the check has to change the page and return
        // true. Each case thus gives two pages and, when numbers are on, two consecutive ones.
        Printer().CurrentY = 100;
        EXPECT_TRUE(SivunvaihdonTsekkaus(k));
        Printer().EndDoc();
        QStringList numerot;
        for (const TallennettuSivu& s : rec->Sivut())
            for (const TallennettuTeksti& t : s.tekstit)
                if (t.teksti.startsWith(QLatin1String("- "))) {
                    numerot << t.teksti;
                    // Page numbers have a size of their own, 10, although the body is set to 11.
                    EXPECT_EQ(t.kirjasin.koko, 10);
                }
        EXPECT_EQ(numerot, c.odotetut) << c.kaytossa << c.alku << c.kuunvaihde;
    }
}

TEST(TpSivu, OtsikkojoukkoOsioista)
{
    // n: 0 1 2 3 4, balance sheet first off and on.
    const bool ilman[] = {false, true, true, false, false};
    // With the balance sheet first its headings apply from the start, at n = 0 and 1; otherwise
    // they begin after the first section, at n = 1 and 2. From 3 on both orders give the income
    // headings.
    const bool ensin[] = {true, true, false, false, false};
    for (int n = 0; n <= 4; ++n) {
        EXPECT_EQ(TpTaseenOtsikot(n, false), ilman[n]) << n;
        EXPECT_EQ(TpTaseenOtsikot(n, true), ensin[n]) << n;
    }
    // Text after "===" does not prevent the match. "nollaus" is not a row that this function
    // counts.
    EXPECT_TRUE(TpLaskeeOsion(QStringLiteral("=== x")));
    EXPECT_TRUE(TpLaskeeOsion(QStringLiteral("tase alkaa")));
    EXPECT_FALSE(TpLaskeeOsion(QStringLiteral("nollaus")));
    // The income-statement-only comparison always takes the income headings.
    TpSarakeotsikot o;
    o.laji = 1;
    // A place holds whether it is in use, its income heading and its balance heading. Otsikko
    // takes the place counted from 1 and then the number of sections passed: (1, 1) falls on the
    // balance set and gives "B1", while place 2 is off and gives an empty text.
    o.paikat = {{true, QStringLiteral("T1"), QStringLiteral("B1")}, {false, {}, {}}};
    EXPECT_EQ(o.Otsikko(1, 1), QStringLiteral("B1"));
    EXPECT_EQ(o.Otsikko(2, 1), QString());
    o.vainTsl = true;
    EXPECT_EQ(o.Otsikko(1, 1), QStringLiteral("T1"));
}

TEST_F(TpPaperiTesti, TilikohtainenNollatiliNayttaaVainRyhmasumman)
{
    SkriptatutVastaukset s;
    TpRunko runko = Runko({Rivi("**Rahat"), Rivi("***1910 Kassa", "1910", "1910", "1"),
                           Rivi("***1920 Pankki", "1920", "1920", "1"), Rivi("***1930 Toinen", "1930", "1930", "1"),
                           Rivi("***1940 Nolla", "1940", "1940", "1"), Rivi("", "", "", "nollaus")});
    TpTaulukko t(6, 2);
    // The group total 150,00 = 100,00 + 50,00 sits in column 2 of the group's last row, and that
    // row is itself a zero account.
    t(2, 1) = QStringLiteral("100,00");
    t(3, 1) = QStringLiteral("0,00");
    t(4, 1) = QStringLiteral("50,00");
    t(5, 1) = QStringLiteral("0,00");
    t(5, 2) = QStringLiteral("150,00");
    int R = runko.R;
    TpLukSaldPaperille(runko, t, R, Kehys(3));
    Printer().EndDoc();
    // value(0) gives an empty page if nothing was printed; the assertions on toinen and summa then
    // fail, so the two absence checks cannot pass alone.
    const TallennettuSivu s1 = rec->Sivut().value(0);
    EXPECT_FALSE(Etsi(s1, QStringLiteral("1920 Pankki")));
    EXPECT_FALSE(Etsi(s1, QStringLiteral("1940 Nolla")));
    const TallennettuTeksti* toinen = Etsi(s1, QStringLiteral("1930 Toinen"));
    const TallennettuTeksti* summa = Etsi(s1, QStringLiteral("150,00"));
    ASSERT_TRUE(toinen);
    ASSERT_TRUE(summa);
    // Zero accounts are left out here even though SetUp keeps zero rows. The total of the dropped
    // last row must not vanish with it, so it moves to the line of the last account that was
    // printed.
    EXPECT_DOUBLE_EQ(summa->y, toinen->y);
    EXPECT_NEAR(Oikea(*summa), 16, 1e-9);
}

TEST_F(TpPaperiTesti, YksisarainenSaldollisetRyhmanSummaOtsikonRiville)
{
    SkriptatutVastaukset s;
    TpRunko runko = Runko({Rivi("*TASE"), Rivi("**Rahat"), Rivi("***Kassa", "1900", "1900", "1"),
                           Rivi("***Pankki", "1910", "1910", "1"), Rivi("**Muut"),
                           Rivi("***Osakkeet", "1800", "1800", "1"), Rivi("", "", "", "nollaus")});
    TpTaulukko t(7, 2);
    t(3, 1) = QStringLiteral("0,00");
    t(4, 1) = QStringLiteral("0,00");
    // A group's total is in column 2 of its last account row, here Pankki for "Rahat" and Osakkeet
    // for "Muut".
    t(4, 2) = QStringLiteral("0,00");
    t(6, 1) = QStringLiteral("5,00");
    t(6, 2) = QStringLiteral("5,00");
    TpSivukehys k = Kehys(3, 1);
    k.asettelu = *TpYksisarakeTaulukosta(1, 3);
    int R = runko.R;
    TpLukSaldYksisarPap(runko, t, R, k);
    Printer().EndDoc();
    const QStringList rivit = rec->Sivut().value(0).Rivit();
    const QString kaikki = rivit.join('|');
    EXPECT_FALSE(kaikki.contains(QStringLiteral("Kassa"))) << kaikki.toStdString();
    EXPECT_FALSE(kaikki.contains(QStringLiteral("Pankki")));
    // The zero group: its total and label on the heading's own line.
    EXPECT_TRUE(rivit.contains(QStringLiteral("Rahat Rahat ") + gYhteensaSana + QStringLiteral(" 0,00"))) << kaikki.toStdString();
    const int i = int(rivit.indexOf(QStringLiteral("Osakkeet 5,00")));
    // indexOf gives -1 when the line is missing, and i + 1 would then point at the first line of
    // the page, so the test stops here.
    ASSERT_GE(i, 0) << kaikki.toStdString();
    EXPECT_EQ(rivit.value(i + 1), QStringLiteral("Muut ") + gYhteensaSana + QStringLiteral(" 5,00"));
}

TEST_F(TpPaperiTesti, YksisarainenRyhmasummatOmilleRiveilleen)
{
    SkriptatutVastaukset s;
    TpRunko runko = Runko({Rivi("*TULOSLASKELMA"), Rivi("**Liikevaihto"), Rivi("***Myynti"),
                           Rivi("****Kotimaa", "3000", "3000", "-1"), Rivi("", "", "", "nollaus")});
    TpTaulukko t(5, 6);
    // Block b has columns 1 + 3b to 3 + 3b: the account's own amount, the level-3 total and the
    // level-2 total, so the second block uses columns 4 to 6.
    for (int b = 0; b < 2; ++b) {
        t(4, 1 + 3 * b) = QStringLiteral("10,00");
        t(4, 2 + 3 * b) = QStringLiteral("20,00");
        t(4, 3 + 3 * b) = QStringLiteral("30,00");
    }
    TpSivukehys k = Kehys(4, 2);
    k.asettelu = *TpYksisarakeTaulukosta(2, 4);
    int R = runko.R;
    TpLukuineenYksisarPaperille(runko, t, R, k);
    Printer().EndDoc();
    const QStringList rivit = rec->Sivut().value(0).Rivit();
    const int i = int(rivit.indexOf(QStringLiteral("Kotimaa 10,00 10,00")));
    ASSERT_GE(i, 0) << rivit.join('|').toStdString();
    // With one printed column per block the three figures of a row go under each other, the inner
    // group's total before the outer one's.
    EXPECT_EQ(rivit.value(i + 1), QStringLiteral("Myynti ") + gYhteensaSana + QStringLiteral(" 20,00 20,00"));
    EXPECT_EQ(rivit.value(i + 2), QStringLiteral("Liikevaihto ") + gYhteensaSana + QStringLiteral(" 30,00 30,00"));
    const TallennettuTeksti* toinen = nullptr;
    // The list is kept in a variable because toinen points into it after the loop.
    const QList<TallennettuSivu> sivut = rec->Sivut();
    // There is no break, so the last "10,00" stays, which is the second block's amount with its
    // right edge at 18 cm.
    for (const TallennettuTeksti& x : sivut[0].tekstit)
        if (x.teksti == QLatin1String("10,00")) toinen = &x;
    ASSERT_TRUE(toinen);
    EXPECT_NEAR(Oikea(*toinen), 18, 1e-9);
}

}  // namespace
