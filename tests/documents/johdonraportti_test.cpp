// The management report: the divisor and its amount texts, the precision
// choice, the month labels and the clipboard text over a small period.
#include "../statements/tp_apu.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "documents/frmJohdonTarkkuus.h"
#include "documents/johdongraafit.h"
#include "documents/johdonraportti.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "skripti.h"
#include "statements/tpteksti.h"

#include <QComboBox>
#include <QFile>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

// Checks the management report from its smallest parts up to the finished output. The first tests
// take single amounts, divisors and precision choices without a report. The fixture then builds a
// small ledger with one journal a month and a report skeleton on disk, and its tests run the same
// report to the clipboard and to a recording printer. The last tests hand a skeleton and a filled
// table straight to the graph and text functions, so the expected cells can be followed by hand.
// Work folder, open session, company name and printer are global state, so each must be set before
// the report is called.
TEST(JohdonRaportti, SummaJakajallaJaRyhmittely)
{
    // The cell text is parsed, divided, rounded to whole units and only then formatted. 123 456,78
    // / 100 = 1234.5678 gives "1235", while 1 234 567 / 1000 = 1234.567 gives "1 235": grouping
    // depends on the divisor, not on the length of the number. Even the six digits of 1 234 567 /
    // 10 stay "123457". An empty cell counts as zero, and text after the number, as in "12 %", is
    // ignored.
    struct {
        const char* solu;
        double jakaja;
        const char* odotettu;
    } tapaukset[] = {
        {"123 456,78", 100, "1235"},         // no grouping for 100
        {"1 234 567,00", 1000, "1 235"},     // grouped for 1000
        {"1 234 567,00", 1, "1 234 567"},
        {"1 234 567,00", 10, "123457"},
        {"1 234 567 890,00", 1000000, "1 235"},
        {"-150,00", 100, "-2"},              // half away from zero
        {"149,99", 100, "1"},
        {"-49,99", 100, "0"},                // never "-0"
        {"", 100, "0"},
        {"12 %", 1, "12"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(JohdonSumma(QString::fromUtf8(t.solu), t.jakaja).toStdString(), t.odotettu)
            << t.solu << " / " << t.jakaja;
}

TEST(JohdonRaportti, JakajaTiedostostaJaTarkkuusvalinta)
{
    TestiKirjanpito kp;
    gTyoKansio = kp.yritysKansio();
    // Both a missing file and a stored 0 must give the default 100, so the divisor can never
    // become zero.
    EXPECT_EQ(JohdonJakaja(), 100);  // missing file
    se_KirjoitaTiedosto(JohdonTarkkuusTiedosto(), QStringLiteral("0"));
    EXPECT_EQ(JohdonJakaja(), 100);
    se_KirjoitaTiedosto(JohdonTarkkuusTiedosto(), QStringLiteral("1000"));
    EXPECT_EQ(JohdonJakaja(), 1000);

    // Values outside the list still have to select an entry. 5 selects "10" although 1 is closer
    // by plain difference (4 against 5), while 3 goes down to "1". Zero selects the default "100",
    // and a value past the end of the list selects the largest entry, "1000000".
    const QStringList lista = JohdonTarkkuudet();
    struct {
        double arvo;
        const char* valinta;
    } valinnat[] = {{1000, "1000"}, {5, "10"}, {0, "100"}, {1, "1"}, {3, "1"}, {40000000, "1000000"}};
    for (const auto& v : valinnat)
        EXPECT_EQ(lista.value(JohdonTarkkuusIndeksi(v.arvo)).toStdString(), v.valinta) << v.arvo;
}

namespace {

// Writes the skeleton as plain lines, four to a row: heading, first account, last account and
// operation. Empty strings must stay in the list, because leaving one out would shift every later
// field. Latin-1 keeps "ä" as one byte.
void KirjoitaRunko(const QString& polku, const QStringList& rivit)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

class JohdonTesti : public ::testing::Test {
protected:
    // The month count goes both to the ledger and to the loop in SetUp, so the ledger's months and
    // the journals created agree.
    explicit JohdonTesti(int kuukausia = 3) : kp(kuukausia), kuukausia_(kuukausia) {}
    void SetUp() override
    {
        // The ledger helper's own connection is closed before the session opens the same database,
        // and closed again once the postings are made.
        kp.suljeDb();
        gTyoKansio = kp.yritysKansio();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        const QStringList nimet{QStringLiteral("Tammikuu"), QStringLiteral("helmikuu"), QStringLiteral("Maaliskuu")};
        QString pvk;
        for (int m = 1; m <= kuukausia_; ++m) {
            // The month is padded to two digits, so month 2 becomes "pvk02_helmikuu" and month 4
            // "pvk04_Kuukausi4". The m <= 3 test also keeps the index inside the three-name list.
            pvk = QStringLiteral("pvk%1_%2").arg(m, 2, 10, QLatin1Char('0')).arg(m <= 3 ? nimet[m - 1] : QStringLiteral("Kuukausi%1").arg(m));
            paivakirjat::Luo(*istunto_, pvk);
        }
        // After the loop pvk holds the last name created, so the final month's journal becomes the
        // current one.
        istunto_->AsetaPvk(pvk);
        kp.Kirjaa(QStringLiteral("1910"), 0, 100000, 0);  // the opening never enters
        kp.Kirjaa(QStringLiteral("2000"), 0, 0, 100000);
        // Amounts are in cents: month 1 gets 1 000,00 and month 2 gets 123 456,78, each as a debit
        // on a 19xx account and a credit on a 3xxx account. Month 3 is left without postings to
        // show zero columns.
        kp.Kirjaa(QStringLiteral("1910"), 1, 100000, 0);
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 100000);
        kp.Kirjaa(QStringLiteral("1911"), 2, 12345678, 0);
        kp.Kirjaa(QStringLiteral("3010"), 2, 0, 12345678);
        kp.suljeDb();
        // The factor -1 turns credit balances into positive income. "nollaus" clears the running
        // sums between the sections, so the result computed by "laske voitto/tappio" has to be
        // brought back by "näytä voitto/tappio" for the two balance totals to agree. Account 2000
        // has only an opening balance, so "**Oma" is zero in every month and the clipboard text
        // has no line for it.
        KirjoitaRunko(Runko(), {"*Tuloslaskelma", "",  "",     "",
                                "**Tuotot",    "",     "",     "",
                                "***Myynti",   "3000", "3009", "-1",
                                "***Muut",     "3010", "3999", "-1",
                                "",            "",     "",     "---",
                                "**Tulos",     "",     "",     "laske voitto/tappio",
                                "",            "",     "",     "===",
                                "",            "",     "",     "nollaus",
                                "**Rahat",     "1900", "1999", "1",
                                "**Vastaavaa", "",     "",     "summa",
                                "",            "",     "",     "nollaus",
                                "**Oma",       "2000", "",     "-1",
                                "**Tulos",     "",     "",     "näytä voitto/tappio",
                                "**Vastattavaa", "",   "",     "summa"});
        Saldonpaivitysasetukset a;
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
        gYhteensaSana = QStringLiteral("yhteensä");
    }
    void TearDown() override
    {
        // The global pointer is cleared before the session is destroyed, so it never points to a
        // dead object.
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    QString Runko() const { return kp.yritysKansio() + QStringLiteral("johto.wtr"); }
    TpKirjanpito kp;
    int kuukausia_;
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};

}  // namespace

// The label is the part of the journal name after the underscore, with its letter case kept. The
// closing "|" shows that month 4 yields an empty entry rather than a shorter list.
TEST_F(JohdonTesti, KuukausienNimetJournaaleista)
{
    // Month 4 has no journal yet.
    EXPECT_EQ(JohdonKuukausiNimet(istunto_->db(), 4).join(QLatin1Char('|')).toStdString(),
              "Tammikuu|helmikuu|Maaliskuu|");
}

TEST_F(JohdonTesti, LeikepoydanTekstiKuukausittain)
{
    SkriptatutVastaukset s;
    TyhjennaLeikepoyta();
    // No precision file exists yet, so the divisor is 100: 1 000,00 gives 10 and 123 456,78 gives
    // 1235. Month 2 of "Rahat" is 1235 and not 1245, because each column holds that month's change
    // alone and nothing accumulates. Detail rows and totals both reach their first amount after
    // four TABs, whatever the depth of the label.
    ASSERT_TRUE(TpJohdonRaporttiLeikepoydalle(Runko()));
    const QString t = LeikepoytaTeksti();
    // Month 1 and 2 each in their own column, divided by 100; the opening
    // balances nowhere; the subtotal on a line of its own under its heading's
    // label; the "nollaus" rows take no line and leave no stray TABs.
    EXPECT_EQ(t.toStdString(),
              "Testi Oy\r\n\r\n\r\n"
              "\t\t\t\tTam\t\thel\t\tMaa\t\t\r\n"
              "\tTuloslaskelma\t\t\t\r\n"
              "\t\tTuotot\t\t\r\n"
              "\t\t\tMyynti\t10\t\t0\t\t0\t\t\r\n"
              "\t\t\tMuut\t0\t\t1235\t\t0\t\t\r\n"
              "\t\tTuotot yhteensä\t\t10\t\t1235\t\t0\t\t\r\n"
              "\t\t\t\t---\t\t---\t\t---\t\t\r\n"
              "\t\tTulos\t\t10\t\t1235\t\t0\t\t\r\n"
              "\t\t\t\t===\t\t===\t\t===\t\t\r\n"
              "\t\tRahat\t\t10\t\t1235\t\t0\t\t\r\n"
              "\t\tVastaavaa\t\t10\t\t1235\t\t0\t\t\r\n"
              "\t\tTulos\t\t10\t\t1235\t\t0\t\t\r\n"
              "\t\tVastattavaa\t\t10\t\t1235\t\t0\t\t\r\n");

    // A divisor of 1 groups the whole units.
    se_KirjoitaTiedosto(JohdonTarkkuusTiedosto(), QStringLiteral("1"));
    // The second run must read the precision file again; a divisor kept from the first run would
    // still give 10 and 1235.
    ASSERT_TRUE(TpJohdonRaporttiLeikepoydalle(Runko()));
    EXPECT_TRUE(LeikepoytaTeksti().contains(QStringLiteral("\tMyynti\t1 000\t\t0\t\t0\t\t\r\n")));
    EXPECT_TRUE(LeikepoytaTeksti().contains(QStringLiteral("\tMuut\t0\t\t123 457\t\t0\t\t\r\n")));
}

TEST(JohdonRaportti, TarkkuusikkunaTallentaaVainOK)
{
    TestiKirjanpito kp;
    gTyoKansio = kp.yritysKansio();
    se_KirjoitaTiedosto(JohdonTarkkuusTiedosto(), QStringLiteral("1000"));
    {
        frmJohdonTarkkuus w;
        EXPECT_EQ(w.lstTarkkuus->currentText().toStdString(), "1000");
        EXPECT_EQ(w.lstTarkkuus->count(), 7);
        // The selection is changed before cancelling, so a window that saved on every change or on
        // closing would fail the check below.
        w.lstTarkkuus->setCurrentIndex(0);
        w.cmdPeruuta_Click();
    }
    EXPECT_EQ(fe_LueEkaRivi(JohdonTarkkuusTiedosto()).toStdString(), "1000");
    {
        frmJohdonTarkkuus w;
        w.lstTarkkuus->setCurrentIndex(5);
        w.cmdOk_Click();
    }
    EXPECT_EQ(fe_LueEkaRivi(JohdonTarkkuusTiedosto()).toStdString(), "100000");
    EXPECT_EQ(JohdonJakaja(), 100000);
}

namespace {
class JohdonPaperiTesti : public JohdonTesti, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is already set when the fixture is constructed, so it can be passed on to the
    // base class as the number of months.
    JohdonPaperiTesti() : JohdonTesti(GetParam()) {}
};
}  // namespace

TEST_P(JohdonPaperiTesti, NeljatoistaKuukauttaSivulle)
{
    SkriptatutVastaukset s;
    FonttiAlustaNormaali();
    FonttiAlustaOtsikko();
    Tallennin& rec = AsetaTallennin();
    gTilikaudenNimi = QStringLiteral("2026");
    ASSERT_TRUE(TpJohdonRaporttiPaperille(Runko(), false));
    // The pages are taken here, before the second report below installs a new recorder.
    const QList<TallennettuSivu> sivut = rec.Sivut();
    const int N = GetParam();
    ASSERT_EQ(sivut.size(), N > 14 ? 2 : 1);
    for (const TallennettuSivu& sivu : sivut) {
        EXPECT_EQ(sivu.suunta, Vaaka);
        const QStringList rivit = sivu.Rivit();
        ASSERT_GE(rivit.size(), 3);
        EXPECT_TRUE(rivit.join(QLatin1Char('\n')).contains(QStringLiteral("Testi Oy 2026")));
    }
    const QString eka = sivut[0].Rivit().join(QLatin1Char('\n'));
    // Month labels cut to nine characters; the fourteenth month ends page one.
    EXPECT_TRUE(eka.contains(QStringLiteral("Tammikuu helmikuu Maaliskuu Kuukausi4")));
    EXPECT_TRUE(eka.contains(QStringLiteral("Kuukausi1")));
    // "Kuukausi" has eight letters, so the cut at nine leaves "Kuukausi1" for months 10 to 15
    // alike. The full "Kuukausi15" must therefore not appear.
    EXPECT_EQ(eka.contains(QStringLiteral("Kuukausi15")), false);
    // The row holds one amount for each month on the page: 0 and 1235, then zeros for the rest.
    // That is 11 zeros for 13 months and 12 for 15, where the page stops at month 14.
    EXPECT_TRUE(sivut[0].Rivit().contains(QStringLiteral("Muut 0 1235") + QStringLiteral(" 0").repeated(std::min(N, 14) - 2)));
    EXPECT_FALSE(sivut[0].viivat.isEmpty());  // the "---" and "===" rules
    if (N > 14) {
        const QString toka = sivut[1].Rivit().join(QLatin1Char('\n'));
        EXPECT_TRUE(toka.contains(QStringLiteral("Kuukausi1")));  // month 15 cut to nine
        EXPECT_FALSE(toka.contains(QStringLiteral("Tammikuu")));
        EXPECT_TRUE(sivut[1].Rivit().contains(QStringLiteral("Muut 0")));  // month 15 alone
        // Row labels are repeated on page two, and rows whose amounts there are all zero still
        // print.
        EXPECT_TRUE(sivut[1].Rivit().contains(QStringLiteral("Tuotot yhteensä 0")));
    }

    // The income statement alone stops each page after the double rule.
    Tallennin& rec2 = AsetaTallennin();
    ASSERT_TRUE(TpJohdonRaporttiPaperille(Runko(), true));
    for (const TallennettuSivu& sivu : rec2.Sivut()) {
        const QString t = sivu.Rivit().join(QLatin1Char('\n'));
        EXPECT_TRUE(t.contains(QStringLiteral("Tulos"))) << t.toStdString();
        // "Rahat" is the first labelled row after the "===" line, so its absence shows that the
        // page ended there.
        EXPECT_FALSE(t.contains(QStringLiteral("Rahat"))) << t.toStdString();
    }
    // The printer is global, so the recorder is detached before other tests run.
    AsetaTulostin(nullptr);
}

// 13 and 15 lie on either side of the fourteen-month page limit: one page, and two pages with a
// single month on the second.
INSTANTIATE_TEST_SUITE_P(Kuukausia, JohdonPaperiTesti, ::testing::Values(13, 15));

TEST(JohdonRaportti, GraafienPisteetEnsimmaisistaRiveista)
{
    // Two turnover rows before the result row: the first turnover row fills
    // its graph and the result graph is still filled.
    TpRunko runko = Runko({Rivi("*Tuloslaskelma"), Rivi("**Liikevaihto", "", "", "vertailusumma"),
                           Rivi("**Toinen", "", "", "vertailusumma"), Rivi("**Tulos", "", "", "laske voitto/tappio")});
    ASSERT_EQ(runko.L, 2);
    TpTaulukko t(runko.R, 2);  // L = 2: one column a block, month m in column m
    t(2, 1) = QStringLiteral("1 000,00");
    t(2, 2) = QStringLiteral("2 000,50");
    // This value belongs to the second turnover row. If that row replaced the first, the month 1
    // point would be 900 cents instead of 100000.
    t(3, 1) = QStringLiteral("9,00");
    t(4, 1) = QStringLiteral("-5,00");
    t(4, 2) = QStringLiteral("7,00");
    const TpGraafiSarjat s = JohdonGraafiPisteet(runko, t, runko.R, 2, 2, {QStringLiteral("Tammikuu"), QString()});
    ASSERT_EQ(s.liikevaihto.size(), 2u);
    EXPECT_EQ(s.liikevaihto[0].nimi.toStdString(), "Tammikuu");
    EXPECT_EQ(s.liikevaihto[0].sentit, 100000);
    EXPECT_EQ(s.liikevaihto[1].sentit, 200050);
    ASSERT_EQ(s.tulos.size(), 2u);
    EXPECT_EQ(s.tulos[0].sentit, -500);

    // Without a turnover row the turnover graph stays empty; with L = 3 the
    // value is the last column of the month's block.
    TpRunko ilman = Runko({Rivi("*A"), Rivi("**B"), Rivi("***C", "", "", "laske voitto/tappio")});
    TpTaulukko g(ilman.R, 4);
    g(3, 1) = QStringLiteral("1,00");
    g(3, 2) = QStringLiteral("2,00");
    g(3, 4) = QStringLiteral("4,00");
    // With L = 3 a month takes two columns and its value is in column 2 * m: month 1 reads column
    // 2 (2,00) and month 2 column 4 (4,00), while the 1,00 in column 1 is skipped. The empty name
    // list must not reduce the number of points.
    const TpGraafiSarjat s2 = JohdonGraafiPisteet(ilman, g, ilman.R, 3, 2, {});
    EXPECT_TRUE(s2.liikevaihto.empty());
    ASSERT_EQ(s2.tulos.size(), 2u);
    EXPECT_EQ(s2.tulos[0].sentit, 200);
    EXPECT_EQ(s2.tulos[1].sentit, 400);
}

TEST(JohdonRaportti, GraafiikkunatVainUseallaKuukaudella)
{
    TpRunko runko = Runko({Rivi("*A"), Rivi("**Liikevaihto", "", "", "vertailusumma"),
                           Rivi("**Tulos", "", "", "laske voitto/tappio")});
    TpTaulukko t(runko.R, 2);
    // One month is not enough for a graph, so no window may open; the same table with two months
    // opens both.
    TpJohdonGraafit(runko, t, runko.R, 2, 1, {QStringLiteral("Tammikuu")});
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formGraafi1")), nullptr);
    TpJohdonGraafit(runko, t, runko.R, 2, 2, {QStringLiteral("Tammikuu"), QStringLiteral("helmikuu")});
    QWidget* g1 = LadattuIkkuna(QStringLiteral("formGraafi1"));
    QWidget* g2 = LadattuIkkuna(QStringLiteral("formGraafi2"));
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g1->windowTitle().toStdString(), "Johdon raportti - Liikevaihto");
    EXPECT_EQ(g2->windowTitle().toStdString(), "Johdon raportti - Tulos");
    // Windows are looked up by name across the whole program, so one left open here could be found
    // by a later test.
    Unload(QStringLiteral("formGraafi1"));
    Unload(QStringLiteral("formGraafi2"));
}

// Over a maximised journal the graphs open in their normal state, the
// turnover in the right half of the main window's upper half and the result
// in the right half of its lower half; the journal stays as it was.
TEST(JohdonRaportti, GraafitNormaaleinaOikeallaPuoliskolla)
{
    PaaikkunaRunko runko;
    runko.resize(1000, 700);
    runko.show();
    auto* kirjaus = new Tyoikkuna;
    kirjaus->setObjectName(QStringLiteral("formKirjaus"));
    kirjaus->Show();
    // By default an MDI area maximises the next window activated while the current one is
    // maximised. The maximised journal sets up exactly that case for the graphs.
    AsetaIkkunanTila(kirjaus, vbMaximized);
    // The journal active in the active main window, as when the report is
    // chosen from its menu; what the graphs set off runs before the checks.
    runko.activateWindow();
    // Activation is asynchronous, so the focus is set only once the main window has really become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&runko));
    kirjaus->setFocus();
    QApplication::processEvents();
    TpRunko r = Runko({Rivi("*A"), Rivi("**Liikevaihto", "", "", "vertailusumma"),
                       Rivi("**Tulos", "", "", "laske voitto/tappio")});
    TpTaulukko t(r.R, 2);
    TpJohdonGraafit(r, t, r.R, 2, 2, {QStringLiteral("Tammikuu"), QStringLiteral("Helmikuu")});
    QApplication::processEvents();
    QWidget* g1 = LadattuIkkuna(QStringLiteral("formGraafi1"));
    QWidget* g2 = LadattuIkkuna(QStringLiteral("formGraafi2"));
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    const QSize ala = runko.MdiAlue()->viewport()->size();
    // The halves are rounded down to whole pixels: an area 601 high gives h = 300, with the lower
    // graph starting at 300 and the last pixel row left free.
    const int w = ala.width() / 2, h = ala.height() / 2;
    EXPECT_EQ(IkkunanTila(g1), vbNormal);
    EXPECT_EQ(IkkunanTila(g2), vbNormal);
    EXPECT_EQ(Kehysikkuna(g1)->geometry(), QRect(w, 0, w, h));
    EXPECT_EQ(Kehysikkuna(g2)->geometry(), QRect(w, h, w, h));
    EXPECT_TRUE(Kehysikkuna(g1)->isVisible());
    EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
    Unload(QStringLiteral("formGraafi1"));
    Unload(QStringLiteral("formGraafi2"));
    Unload(kirjaus);
}

// A group opened after a total row has no name of its own: its total stands
// without a label in its column, never under the total row's text.
TEST(JohdonRaportti, SummarivinJalkeinenRyhmaIlmanNimea)
{
    gYrityksenNimi = QStringLiteral("Seura ry");
    gYhteensaSana = QStringLiteral("yhteensä");
    TpRunko r = Runko({Rivi("*TULOSLASKELMA"), Rivi("**Tuotot yhteensä", "", "", "vertailusumma"), Rivi("***Kulut"),
                       Rivi("****Muut kulut", "7000", "7999", "-1"), Rivi("**Tulos", "", "", "laske voitto/tappio")});
    TpTaulukko t(r.R, 3);
    t(2, 3) = QStringLiteral("100,00");
    // With L = 4 a month has three columns, and this one row fills them all: the account's own
    // amount, the total of "Kulut", and the total of the group around it. Each becomes a line of
    // its own in the text. The third has no heading to borrow, since the row before "Kulut" is
    // itself a total, so it prints as a bare -40.
    t(4, 1) = t(4, 2) = t(4, 3) = QStringLiteral("-40,00");
    t(5, 3) = QStringLiteral("60,00");
    EXPECT_EQ(JohdonLeikeTabTeksti(r, t, r.R, 4, 1, {QStringLiteral("Tammikuu")}, 1).toStdString(),
              "Seura ry\r\n\r\n\r\n"
              "\t\t\t\t\tTam\t\t\r\n"
              "\tTULOSLASKELMA\t\t\t\t\r\n"
              "\t\tTuotot yhteensä\t\t\t100\t\t\r\n"
              "\t\t\tKulut\t\t\r\n"
              "\t\t\t\tMuut kulut\t-40\t\t\r\n"
              "\t\t\tKulut yhteensä\t\t-40\t\t\r\n"
              "\t\t\t\t\t-40\t\t\r\n"
              "\t\tTulos\t\t\t60\t\t\r\n");
}
