// The current-period statement run on screen with scripted answers: the
// frame choice, the refusals and the months of the open journal.
#include "common/asetukset.h"
#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "platform/db/lukija.h"
#include "skripti.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include "output/tulostustyo.h"
#include "platform/printer/qttulostin.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "statements/tpsivu.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the current-period statement against a small set of books and checks what reaches the
// screen table, a PDF, a recorded print job, the clipboard and the file dialog. The fixture writes
// a frame, opens a journal session and posts balances; a test then sets the global flags, queues
// the dialog answers it expects and starts the run. The outcome is read from gTulostusAloitettu, 0
// after a completed run and -1 after a cancelled or refused one, and from the output itself. The
// flags are process-wide, so they must be set before the run starts.
void KirjoitaRunko(const QString& polku, const QStringList& rivit)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

class TpKuluvaKausiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An UPDATE that touches no row returns 0, and then the row is inserted, so the frame name
        // is stored whether or not OmatTiedot already had a row.
        if (kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = 'oma.wtr'")) == 0)
            kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES ('oma.wtr')"));
        // The session below opens the same database by its path, so the fixture's own connection
        // is closed first.
        kp.suljeDb();
        gTyoKansio = kp.yritysKansio();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk01_tammikuu"));
        istunto_->AsetaPvk(QStringLiteral("pvk01_tammikuu"));
        // Amounts are in cents and the second argument is the month, 0 being the opening balance.
        // Each debit has an equal credit, so account 1910 ends at 100000 + 5000 = 105000, shown as
        // 1 050,00.
        kp.Kirjaa(QStringLiteral("1910"), 0, 100000, 0);
        kp.Kirjaa(QStringLiteral("2000"), 0, 0, 100000);
        kp.Kirjaa(QStringLiteral("1910"), 1, 5000, 0);
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 5000);
        kp.suljeDb();
        // A frame row takes four lines: name, first account, last account, and a factor or
        // command. The list must therefore stay a multiple of four long, blanks included, or the
        // later rows shift.
        KirjoitaRunko(kp.yritysKansio() + QStringLiteral("oma.wtr"),
                      {"**Tuotot", "3000", "3999", "-1", "**Tulos", "", "", "laske voitto/tappio", "", "", "", "nollaus",
                       "**Rahat", "1910", "", "1", "**Vastaavaa", "", "", "summa", "", "", "", "nollaus", "**Oma", "2000",
                       "NuLL", "-1", "**Tulos", "", "", "näytä voitto/tappio", "**Vastattavaa", "", "", "summa", "", "", "", ""});
        gTpAlaKysy = false;
    }
    void TearDown() override
    {
        // The global pointer is cleared before the session is destroyed, so it never points at a
        // dead object.
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Reads back the table the screen run wrote, as name=figure per row. The names are trimmed, so
    // indentation is not compared.
    QStringList Ruutu()
    {
        QStringList r;
        auto db = Tietokanta::Avaa(TpRuutuTiedosto(), true);
        Lukija l(*db, QStringLiteral("SELECT \"Sarake 1\", \"Sarake 2\" FROM \"Tilinpäätös ruudulle\""));
        while (l.Seuraava()) r << l.Teksti(0).trimmed() + QLatin1Char('=') + l.Teksti(1);
        return r;
    }
    TpKirjanpito kp{0};
    // Declared after kp, whose database it uses, so it would also be destroyed before it.
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};

TEST_F(TpKuluvaKausiTesti, OletusrunkoKysymattaJaKuukaudetNollastaAvoimeen)
{
    // The month's balances as they stand (no recompute from the journal).
    Saldonpaivitysasetukset a;
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    SkriptatutVastaukset s;
    // With this flag set the frame named in OmatTiedot is used without a file dialog, which is why
    // no answer is queued.
    gTpAlaKysy = true;
    TpKuluvaKausiRuudulle([] { return true; });
    EXPECT_EQ(gTulostusAloitettu, 0);
    // Both sides come to 1 050,00: the bank account on one, capital 1 000,00 plus the result 50,00
    // on the other.
    EXPECT_EQ(Ruutu().join(QLatin1Char('|')).toStdString(),
              "Tuotot=|Tulos=50,00|=|Rahat=1 050,00|Vastaavaa=1 050,00|=|Oma=1 000,00|Tulos=50,00|"
              "Vastattavaa=1 050,00");
}

TEST_F(TpKuluvaKausiTesti, DialogiJaPeruutus)
{
    {
        SkriptatutVastaukset s;
        s->ValitseAvattava(kp.yritysKansio() + QStringLiteral("oma.wtr"), QStringLiteral("Valitse käytettävä"));
        TpKuluvaKausi(QStringLiteral("ruutu"));
        EXPECT_EQ(gTulostusAloitettu, 0);
    }
    {
        SkriptatutVastaukset s;
        // An empty path plays the cancelled file dialog.
        s->ValitseAvattava(QString());
        TpKuluvaKausi(QStringLiteral("ruutu"));
        EXPECT_EQ(gTulostusAloitettu, -1);
    }
    {
        // The command: a cancelled run gives no balance box.
        SkriptatutVastaukset s;
        s->ValitseAvattava(QString());
        TpKuluvaKausiRuudulle([] { return true; });
        EXPECT_EQ(gTulostusAloitettu, -1);
    }
    {
        // Month-end: nothing asked.
        SkriptatutVastaukset s;
        // In a month-end run the frame path comes from gKvRunko, so the dialog is passed over
        // although gTpAlaKysy is false.
        gKuunvaihdeajo = -1;
        gKvRunko = kp.yritysKansio() + QStringLiteral("oma.wtr");
        TpKuluvaKausi(QStringLiteral("ruutu"));
        EXPECT_EQ(gTulostusAloitettu, 0);
    }
}

TEST_F(TpKuluvaKausiTesti, PaperillePdfTiedostoonSivunumeroin)
{
    Saldonpaivitysasetukset a;
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    // Page numbering is switched on and starts from 7, which gives the footer looked for at the
    // end.
    se_KirjoitaTiedosto(SivunumeroTiedosto(), QStringLiteral("kyllä"));
    se_KirjoitaTiedosto(SivualkuTiedosto(), QStringLiteral("7"));
    // A real Qt printer is needed here because the PDF itself is read back; it is taken away again
    // before the reading.
    AsetaTulostin(std::make_unique<QtLaitteisto>());
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    const QString pdf = kp.yritysKansio() + QStringLiteral("tp.pdf");
    Printer().AsetaTulostustiedosto(pdf);
    gEiTulostinKysymysta = -1;
    gTpAlaKysy = true;
    SkriptatutVastaukset s;
    // The callback supplies the headings during the run, and returning true lets the run go on.
    TpKuluvaKausiPaperille([] {
        gSivunOtsikko = QStringLiteral("Testiyhtiö");
        gTslOtsikko = QStringLiteral("1.1.-31.1.");
        return true;
    });
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    EXPECT_EQ(gTulostusAloitettu, 0);
    QProcess pdftotext;
    // The pdftotext program must be installed: if it cannot start, waitForFinished returns false
    // and the test stops there. The last argument sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* osa : {"Testiyhtiö", "1.1.-31.1.", "Rahat", "1 050,00", "Vastattavaa"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa << "\n" << teksti.toStdString();
    // The footer "- 7 -" (the text tool closes its blanks up).
    EXPECT_TRUE(QString(teksti).remove(QLatin1Char(' ')).contains(QStringLiteral("-7-")));
}

TEST_F(TpKuluvaKausiTesti, KuunvaihdeajoTulostaaSenTyohonKysymatta)
{
    Saldonpaivitysasetukset a;
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    Tallennin& rec = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    gKuunvaihdeajo = -1;
    gKvRunko = kp.yritysKansio() + QStringLiteral("oma.wtr");
    SkriptatutVastaukset s;
    TpKuluvaKausiPaperille([] {
        ADD_FAILURE() << "the month-end run asks no headings";
        return false;
    });
    EXPECT_EQ(gTulostusAloitettu, 0);
    // The run's own job stays open for its next printout.
    EXPECT_TRUE(Printer().TyoAuki());
    // The run leaves the job open, so the test ends it before looking at the recorded print.
    Printer().EndDoc();
    EXPECT_TRUE(rec.Vedos().contains(QStringLiteral("\"1 050,00\"")));
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
}

TEST_F(TpKuluvaKausiTesti, LeikepoydalleJaTiedostoon)
{
    Saldonpaivitysasetukset a;
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    gTpAlaKysy = true;
    gYrityksenNimi = QStringLiteral("Testi Oy");
    {
        SkriptatutVastaukset s;
        TpKuluvaKausiTekstina(QStringLiteral("leikeTab"));
        EXPECT_EQ(gTulostusAloitettu, 0);
        // Clipboard figures carry no thousands space, and either decimal mark is accepted.
        EXPECT_TRUE(LeikepoytaTeksti().contains(QStringLiteral("\t\tRahat\t1050,00\t\r\n")) ||
                    LeikepoytaTeksti().contains(QStringLiteral("\t\tRahat\t1050.00\t\r\n")))
            << LeikepoytaTeksti().toStdString();
    }
    {
        // The file dialog offers "tsltase.txt" of the company folder; a cancel writes nothing.
        SkriptatutVastaukset s;
        s->ValitseTallennettava(QString(), QStringLiteral("Minkänimiseen tiedostoon tulostetaan?"));
        TpKuluvaKausiTekstina(QStringLiteral("levyTasa"));
        EXPECT_EQ(gTulostusAloitettu, -1);
        // Must be an ASSERT, since last() on an empty list is not allowed.
        ASSERT_FALSE(s->Naytetyt().isEmpty());
        EXPECT_TRUE(s->Naytetyt().last().alku.endsWith(QStringLiteral("tsltase.txt")));
    }
}

TEST_F(TpKuluvaKausiTesti, VahanTahtiaTorjutaan)
{
    // One frame has a single star and the other none; both are refused with the same message and
    // leave the flag at -1.
    for (const QStringList& runko : {QStringList{"*Tuotot", "3000", "", "-1"}, QStringList{"Tuotot", "", "", ""}}) {
        KirjoitaRunko(kp.yritysKansio() + QStringLiteral("oma.wtr"), runko);
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
        gTpAlaKysy = true;
        TpKuluvaKausi(QStringLiteral("ruutu"));
        EXPECT_EQ(gTulostusAloitettu, -1);
    }
}

}  // namespace
