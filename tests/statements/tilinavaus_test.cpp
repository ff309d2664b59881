// The statement of the opening balances: the opening columns only, the
// block rows of the engine, and the cancels of the frame and the printer.
#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "skripti.h"
#include "statements/tpruutu.h"
#include "statements/tptila.h"
#include "statements/tptilinavaus.h"
#include "tp_apu.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the opening statement from a frame file against a real session, with a recorder in place of
// the printer and a scripted printer choice.
class TpTilinavausTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp.suljeDb();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk01_tammikuu"));
        istunto_->AsetaPvk(QStringLiteral("pvk01_tammikuu"));
        // Amounts are in cents: 1910 opens with 500,00 in debit and 2000 with 200,00 in credit,
        // which the statement shows as 500,00 and -200,00.
        kp.Kirjaa(QStringLiteral("1910"), 0, 50000, 0);
        kp.Kirjaa(QStringLiteral("2000"), 0, 0, 20000);
        kp.Kirjaa(QStringLiteral("1910"), 1, 99900, 0);   // a journal month: never in the opening statement
        kp.suljeDb();
        runko = kp.yritysKansio() + QStringLiteral("avaus.wtr");
        QFile f(runko);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four lines make one row: text, first account, last account, type. "NULL" in any of these
        // spellings reads as empty, so the last row yields nothing in the output. Latin-1 keeps
        // "ä" a single byte.
        f.write(QStringLiteral("\r\n\r\n\r\nlohko alkaa\r\n**Rahat\r\n1910\r\nNULL\r\n1\r\n**Oma\r\n2000\r\n\r\n1\r\n"
                               "**Yhteensä\r\n\r\n\r\nlohko päättyy\r\nnull\r\nNull\r\nnull\r\nNULL\r\n")
                    .toLatin1());
        rec = &AsetaTallennin();
        // The lambda reads the flag when the choice is asked, so a test can still set it after
        // SetUp; -1 stands for a cancelled choice.
        AsetaTulostinvalinnanNayttaja([this] { gPeruttu = tulostinPeruttu ? -1 : 0; });
    }
    // The chooser holds a pointer to this fixture and the open session is a plain global pointer,
    // so both are cleared before the session is destroyed.
    void TearDown() override
    {
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Reads the screen table back as "text=amount" for each row, with the indent of the text
    // trimmed off.
    QStringList Ruutu()
    {
        QStringList r;
        auto db = Tietokanta::Avaa(TpRuutuTiedosto(), true);
        Lukija l(*db, QStringLiteral("SELECT \"Sarake 1\", \"Sarake 2\" FROM \"Tilinpäätös ruudulle\""));
        while (l.Seuraava()) r << l.Teksti(0).trimmed() + QLatin1Char('=') + l.Teksti(1);
        return r;
    }
    // One month pair, so that the posting of month 1 has columns to go to.
    TpKirjanpito kp{1};
    std::unique_ptr<Kirjanpitoistunto> istunto_;
    QString runko;
    Tallennin* rec = nullptr;
    bool tulostinPeruttu = false;
};

TEST_F(TpTilinavausTesti, AvaussaldotLohkoineenRuudulle)
{
    SkriptatutVastaukset s;
    s->ValitseAvattava(runko, QStringLiteral("Valitse käytettävä tilinpäätösrunko"));
    // The callback stands for the heading window: true goes on, false cancels. The heading set
    // here appears in the amount column of the first row, as "=2026".
    TpTilinavausValikosta(QStringLiteral("ruutu"), [] {
        gTslOtsikko = QStringLiteral("2026");
        return true;
    });
    EXPECT_EQ(gTulostusAloitettu, 0);
    // The account rows add to the block: 500 - 200 at "lohko päättyy".
    EXPECT_EQ(Ruutu().join('|').toStdString(), "=2026|Rahat=500,00|Oma=-200,00|Yhteensä=300,00");
    EXPECT_EQ(gRungonNimi, runko.toLower());
}

TEST_F(TpTilinavausTesti, PaperilleJaPeruutukset)
{
    {
        SkriptatutVastaukset s;
        s->ValitseAvattava(runko);
        TpTilinavausValikosta(QStringLiteral("paperi"), [] { return true; });
        EXPECT_EQ(gTulostusAloitettu, 0);
        ASSERT_EQ(rec->Tyot().size(), 1);
        EXPECT_TRUE(rec->Tyot()[0].valmis);
        EXPECT_TRUE(rec->Vedos().contains(QStringLiteral("\"500,00\"")));
        // 999,00 was posted to month 1, so these digits on paper would mean that a journal month
        // had leaked into the opening figures.
        EXPECT_FALSE(rec->Vedos().contains(QStringLiteral("999")));
    }
    // Emptied once here, so that the final check covers the three cancelled runs together.
    rec->Tyhjenna();
    {
        // The frame dialog cancelled.
        SkriptatutVastaukset s;
        s->ValitseAvattava(QString());
        TpTilinavausValikosta(QStringLiteral("paperi"), [] { return true; });
        EXPECT_EQ(gTulostusAloitettu, -1);
    }
    {
        // The printer choice cancelled.
        SkriptatutVastaukset s;
        s->ValitseAvattava(runko);
        tulostinPeruttu = true;
        TpTilinavausValikosta(QStringLiteral("paperi"), [] { return true; });
        EXPECT_EQ(gTulostusAloitettu, -1);
    }
    {
        // The heading window cancelled: nothing asked after it.
        SkriptatutVastaukset s;
        // No frame answer is scripted, since the run has to stop before it would ask for one.
        TpTilinavausValikosta(QStringLiteral("paperi"), [] { return false; });
    }
    EXPECT_TRUE(rec->Tyot().isEmpty());
}

TEST_F(TpTilinavausTesti, TaseYksinPaperilleJaLippuPalautuu)
{
    // The income statement is all zero at the opening and drops out with its
    // section rows; the balance sheet still gets its own heading.
    QFile f(runko);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Replaces the frame of SetUp. The "nollaus" row parts the income statement from the balance
    // sheet, and account 3000 has no opening balance, so its part is zero.
    f.write("**Tuotot\r\n3000\r\n\r\n-1\r\n\r\n\r\n\r\nnollaus\r\n**Rahat\r\n1910\r\n\r\n1\r\n");
    f.close();
    SkriptatutVastaukset s;
    s->ValitseAvattava(runko);
    // The flag is -1 while the heading is asked and must be back at 0 after the run; the text put
    // into the reference ends up as the balance sheet heading.
    TpTilinavausTasePaperille([](QString& o) {
        EXPECT_EQ(gVainTase, -1);
        o = QStringLiteral("Avaava tase");
        return true;
    });
    EXPECT_EQ(gVainTase, 0);
    EXPECT_EQ(gTaseOtsikko, QStringLiteral("Avaava tase"));
    ASSERT_EQ(rec->Tyot().size(), 1);
    EXPECT_TRUE(rec->Tyot()[0].valmis);
    const QString v = rec->Vedos();
    EXPECT_TRUE(v.contains(QStringLiteral("\"Rahat\"")));
    EXPECT_TRUE(v.contains(QStringLiteral("\"Avaava tase\"")));
    EXPECT_FALSE(v.contains(QStringLiteral("Tuotot")));
}

}  // namespace
