// The long statement by account: the expansion of the frame, the figures of
// each account under its range row and the clipboard text with its parts.
#include "../statements/tp_apu.h"
#include "common/globals.h"
#include "documents/formPitkaTaseTsl.h"
#include "documents/pitkatase.h"
#include "documents/tileittain.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "skripti.h"
#include "statements/tptila.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The accounts keep the order of the argument, and that order is what the expansion test relies
// on. Account 1000 gets the name T1000, so an expanded row can be traced back to its account.
QList<TiliJaNimi> Tilit(const QStringList& numerot)
{
    QList<TiliJaNimi> t;
    for (const QString& n : numerot) t.push_back({n, QStringLiteral("T") + n});
    return t;
}

// Flattens the rows to "text|lowest account|coefficient" for one readable comparison. Rows are
// numbered from 1, so the loop includes R. The upper bound of a range is left out and has to be
// checked by other means.
QStringList Tekstit(const TpRunko& r)
{
    QStringList t;
    for (int i = 1; i <= r.R; ++i) t << r[i].Teksti + QLatin1Char('|') + r[i].pieninTili + QLatin1Char('|') + r[i].Kerroin;
    return t;
}

}  // namespace

TEST(Tileittain, TiliriviJarjestysJaValit)
{
    // The chart comes from the database in text order of the numbers.
    TpKirjanpito kp{0};
    // Added out of order on purpose: the expected result can then come from the reading, not from
    // the insertion. As text, 10000 sorts before 1001 and 200 comes last.
    for (const char* n : {"1001", "200", "10000", "0100", "1000"}) kp.LisaaTili(QString::fromLatin1(n), "N");
    QStringList luettu;
    for (const TiliJaNimi& t : ApuTpTkaLisaa(kp.db())) luettu << t.numero;
    EXPECT_EQ(luettu.join(QLatin1Char(',')).toStdString(), "0100,1000,10000,1001,200");

    // The ranges cover the ways a bound can behave. 1000 to 1999 takes in 10000, because the
    // numbers compare as text. An empty upper bound means the single account 1001, which is then
    // listed under both rows that match it. A lower bound of 0 or abc brings no accounts, although
    // 0 to 9999 would span the whole chart as text. The coefficient -1 passes down to the account
    // row.
    const TpRunko runko = Runko({Rivi("*Vastaavaa"), Rivi("**Rahat", "1000", "1999", "1"),
                                 Rivi("**Muut", "1001", "", "1"), Rivi("**Ei tilejä", "0", "9999", "1"),
                                 Rivi("**Teksti", "abc", "9999", "1"), Rivi("**Pieni", "0100", "0100", "-1"),
                                 Rivi(""), Rivi("")});
    const TpRunko laaja =
        TileittainLaajennettu(runko, Tilit({"0100", "1000", "10000", "1001", "200"}), 1000);
    EXPECT_EQ(Tekstit(laaja).join(QLatin1Char('\n')).toStdString(),
              "*Vastaavaa||\n"
              "**Rahat|1000|1\n"
              "***1000   T1000|1000|1\n"
              "***10000   T10000|10000|1\n"
              "***1001   T1001|1001|1\n"
              "**Muut|1001|1\n"
              "***1001   T1001|1001|1\n"
              "**Ei tilejä|0|1\n"
              "**Teksti|abc|1\n"
              "**Pieni|0100|-1\n"
              "***0100   T0100|0100|-1");
    EXPECT_EQ(laaja.L, 3);
    EXPECT_EQ(laaja.R, 11);  // the trailing empty rows are not counted
    // The last argument limits the number of rows. Six rows with text plus three accounts under
    // Rahat and one under Muut make ten, which is over 8, so the expansion throws instead of
    // cutting the frame short.
    EXPECT_THROW(TileittainLaajennettu(runko, Tilit({"1000", "10000", "1001"}), 8), Virhe);
}

namespace {

// Writes one value per line with CRLF ends, in Latin-1, so the ä of a command word is a single
// byte. A failed ASSERT returns from this helper alone; the calling test goes on.
void KirjoitaRunko(const QString& polku, const QStringList& rivit)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

class PitkaTaseTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An UPDATE that touches no row means that the table is empty, and the row is then
        // inserted.
        if (kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = 'oma.wtr'")) == 0)
            kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES ('oma.wtr')"));
        // Releases this connection before the session opens the same database file.
        kp.suljeDb();
        gTyoKansio = kp.yritysKansio();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk01_tammikuu"));
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk02_helmikuu"));
        istunto_->AsetaPvk(QStringLiteral("pvk02_helmikuu"));
        // Amounts are in cents, debit before credit, and the postings balance in pairs. Account
        // 1910 gets 100000 + 5000 = 105000, shown as 1 050,00; 3000 and 3010 give the profit 5000
        // + 1234 = 6234, shown as 62,34.
        kp.Kirjaa(QStringLiteral("1910"), 0, 100000, 0);
        kp.Kirjaa(QStringLiteral("2000"), 0, 0, 100000);
        kp.Kirjaa(QStringLiteral("1910"), 1, 5000, 0);
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 5000);
        kp.Kirjaa(QStringLiteral("1911"), 2, 1234, 0);
        kp.Kirjaa(QStringLiteral("3010"), 2, 0, 1234);
        kp.suljeDb();
        // Four lines make one frame row: text, lower bound, upper bound, and a coefficient or
        // command. The -1 turns credit balances positive. The "nollaus" rows clear the running
        // sum, so the income figures do not leak into the balance sheet totals.
        KirjoitaRunko(kp.yritysKansio() + QStringLiteral("oma.wtr"),
                      {"**Tuotot",   "3000", "3999", "-1", "**Tulos", "", "", "laske voitto/tappio",
                       "",           "",     "",     "nollaus", "**Rahat", "1900", "1999", "1",
                       "**Vastaavaa", "",    "",     "summa", "", "", "", "nollaus", "**Oma", "2000", "", "-1",
                       "**Tulos",    "",     "",     "näytä voitto/tappio", "**Vastattavaa", "", "", "summa"});
        Saldonpaivitysasetukset a;
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
        // The two headings differ so that a test can tell from the output which part was produced.
        gTslOtsikko = QStringLiteral("1.1.-28.2.");
        gTaseOtsikko = QStringLiteral("28.2.");
    }
    void TearDown() override
    {
        // The global pointer is cleared before the session is destroyed, or it would be left
        // dangling.
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Within the fixture's tests this member hides the free function Runko that builds a frame
    // from rows.
    QString Runko() const { return kp.yritysKansio() + QStringLiteral("oma.wtr"); }
    TpKirjanpito kp{2};
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};

}  // namespace

TEST_F(PitkaTaseTesti, TilinLuvutSummautuvatValiriviin)
{
    SkriptatutVastaukset s;
    PitkaAjo ajo = LaskePitkaTase(Runko());
    QStringList rivit;
    for (int i = 1; i <= ajo.R; ++i) {
        QString r = ajo.runko[i].Teksti;
        for (int c = 1; c <= ajo.taulukko.Sarakkeita(); ++c) r += QLatin1Char('|') + ajo.taulukko(i, c);
        rivit << r;
    }
    // Every account under its range row with its own figure, the range row
    // summing them; the balance sheet ties.
    EXPECT_EQ(rivit.join(QLatin1Char('\n')).toStdString(),
              "**Tuotot||\n"
              "***3000   Tili 3000|50,00|\n"
              "***3010   Tili 3010|12,34|62,34\n"
              "**Tulos||62,34\n"
              "||\n"
              "**Rahat||\n"
              "***1910   Tili 1910|1 050,00|\n"
              "***1911   Tili 1911|12,34|1 062,34\n"
              "**Vastaavaa||1 062,34\n"
              "||\n"
              "**Oma||\n"
              "***2000   Tili 2000|1 000,00|1 000,00\n"
              "**Tulos||62,34\n"
              "**Vastattavaa||1 062,34");
}

TEST_F(PitkaTaseTesti, LeikepoydanTekstiJaOsat)
{
    struct Tapaus {
        int vainTsl, vainTase;
        const char* odotettu;
    };
    // A flag is -1 when set, and a null text skips the comparison of the beginning. The row's
    // level gives the leading tabs, two for Tuotot and three for an account, and both rows hold
    // six tabs in all, which keeps the figures in the same columns.
    const Tapaus tapaukset[] = {
        {0, 0,
         "Testi Oy\r\n\r\n\r\n\t\t\t\t\t1.1.-28.2.\r\n"
         "\t\tTuotot\t\t\t\t\r\n"
         "\t\t\t3000   Tili 3000\t50,00\t\t\r\n"},
        {-1, 0, nullptr},
        {0, -1, nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        // The flags are globals that must be set before the calculation, since the clipboard text
        // is made from its result.
        gVainTsl = t.vainTsl;
        gVainTase = t.vainTase;
        SkriptatutVastaukset s;
        PitkaAjo ajo = LaskePitkaTase(Runko());
        const QString teksti = PitkaLeikeTabTeksti(ajo.runko, ajo.taulukko, ajo.R, ajo.L);
        if (t.odotettu) { EXPECT_TRUE(teksti.startsWith(QString::fromUtf8(t.odotettu))) << teksti.toStdString(); }
        // The conditions cross over: income accounts are missing when the balance sheet alone is
        // wanted, and the other way round.
        EXPECT_EQ(teksti.contains(QStringLiteral("Tili 3000")), !t.vainTase) << t.vainTsl << t.vainTase;
        EXPECT_EQ(teksti.contains(QStringLiteral("Tili 1910")), !t.vainTsl) << t.vainTsl << t.vainTase;
        EXPECT_TRUE(teksti.endsWith(QStringLiteral("\r\n")));
    }
}

TEST_F(PitkaTaseTesti, IkkunanOsavalintaJaLiputNollaan)
{
    {
        // Neither part: the message, nothing run, the window stays open.
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Valitse joko tase tai tuloslaskelma"));
        formPitkaTaseTsl w;
        w.optRuutu->setChecked(true);
        // A value set beforehand shows that the click returned without touching it.
        gPeruttu = 1;
        w.cmndOK_Click();
        EXPECT_EQ(gPeruttu, 1);
    }
    {
        // A cancelled frame choice: no report, and the flags are 0 again.
        SkriptatutVastaukset s;
        // An empty path stands for a cancelled file dialog.
        s->ValitseAvattava(QString());
        formPitkaTaseTsl w;
        w.chckTase->setChecked(true);
        w.optLeikeTab->setChecked(true);
        w.cmndOK_Click();
        EXPECT_EQ(gVainTase, 0);
        EXPECT_EQ(gVainTsl, 0);
        EXPECT_EQ(gVainTslVertailu, 0);
    }
    {
        // Only the income statement to the clipboard: its heading in every
        // place, the flags 0 afterwards.
        SkriptatutVastaukset s;
        s->ValitseAvattava(Runko());
        formPitkaTaseTsl w;
        w.chckTsl->setChecked(true);
        w.optLeikeTab->setChecked(true);
        w.cmndOK_Click();
        EXPECT_EQ(gVainTsl, 0);
        EXPECT_EQ(gVainTslVertailu, 0);
        const QString leike = LeikepoytaTeksti();
        EXPECT_TRUE(leike.contains(QStringLiteral("Tili 3010"))) << leike.toStdString();
        EXPECT_FALSE(leike.contains(QStringLiteral("Tili 1910")));
    }
}

TEST_F(PitkaTaseTesti, PaperilleVainTase)
{
    // The balance sheet alone on paper: its heading, its accounts, no
    // income-statement row; the job ended.
    Tallennin& rec = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    gVainTase = -1;
    gPitkaKohde = PitkaKohde::Paperi;
    SkriptatutVastaukset s;
    // The job has to be open before the report writes to it; without one the test stops here.
    ASSERT_TRUE(fe_AloitaTulostus());
    EXPECT_TRUE(TaseErittely(Runko()));
    gEiTulostinKysymysta = 0;
    EXPECT_FALSE(Printer().TyoAuki());
    const QString v = rec.Vedos();
    EXPECT_TRUE(v.contains(QStringLiteral("\"1910   Tili 1910\""))) << v.toStdString();
    // The quotes match the whole printed text. Without them 28.2. would also be found inside the
    // income statement's heading 1.1.-28.2., and the check would prove nothing.
    EXPECT_TRUE(v.contains(QStringLiteral("\"28.2.\""))) << v.toStdString();
    EXPECT_FALSE(v.contains(QStringLiteral("Tili 3000")));
    EXPECT_FALSE(v.contains(QStringLiteral("\"1.1.-28.2.\"")));
    // Detaches the recorder after its record has been read, so that later tests do not print into
    // it.
    AsetaTulostin(nullptr);
}
