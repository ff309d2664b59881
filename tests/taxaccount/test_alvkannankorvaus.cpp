// Replacing old VAT rates by new ones in the charts of period databases.
#include "support/kirjanpito.h"

#include "chart/tilienlisays.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/merkistot.h"
#include "company/oikeudet.h"
#include "platform/db/tietokanta.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alvkannankorvaus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The accounts cover the rates 22, 12 and 14, in codes as well as in names. The table of rates
// holds just 22 and 14, so the 12 of account 3100 is known only from its code, and a replacement
// by 14 meets a rate that already exists.
class KorvausTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        Tietokanta& db = kp.db();
        // These two columns hold the postings of a period. They are added here so that a test can
        // put a sum on an account and have its database count as one with postings.
        db.LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("01_debet"), Kenttatyyppi::Double, 0});
        db.LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("01_kredit"), Kenttatyyppi::Double, 0});
        kp.LisaaTili(QStringLiteral("2922"), QStringLiteral("ALV 22 %"), QStringLiteral("MA22"));
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti 2022 ALV 22%"), QStringLiteral("AMB22"));
        kp.LisaaTili(QStringLiteral("3100"), QStringLiteral("Myynti 12%"), QStringLiteral("AMB12"));
        kp.LisaaTili(QStringLiteral("3200"), QStringLiteral("Myynti 14%"), QStringLiteral("AMB14"));
        db.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('22', 22, 1), ('14', 14, 2)"));
        // The tests copy this file and the runs open it by path, so the connection that filled it
        // is closed first.
        kp.suljeDb();
    }
    // The content of a database as one text: the accounts in order of insertion, then the rates in
    // their own order. Comparing the whole text also catches a duplicate or a missing row, and the
    // path lets the copies be read in the same way.
    QString Sisalto(const QString& polku)
    {
        auto db = Tietokanta::Avaa(polku, true);
        QStringList l;
        for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY rowid")))
            l << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
        for (const auto& r : db->Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys")))
            l << r[0].toString() + "=" + r[1].toString();
        return l.join(QLatin1Char('\n'));
    }
    TestiKirjanpito kp;
    // The rows are applied one after another to the result of the row before: MA22 becomes MA24 by
    // the first and MA255 by the third. The second row has no old rate and must be passed over
    // with a note in the log. The fourth turns 12 into the existing 14, which must not give a
    // second row for 14.
    const std::vector<KannanKorvaus> rivit{{"22", "24"}, {"", "9"}, {"24", "25,5"}, {"12", "14"}};
};

TEST_F(KorvausTesti, KansioajoKorvaaJaJattaaKirjauksellisetJaVaratut)
{
    // Three databases: this one, one with a posting on an old-rate account, one held by another connection.
    const QString kirjattu = kp.yritysKansio() + QStringLiteral("kirjattu.qop");
    const QString varattu = kp.yritysKansio() + QStringLiteral("varattu.qop");
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), kirjattu));
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), varattu));
    // A single sum on 3100, whose rate 12 is among the old ones, is enough to leave out the whole
    // database, including its accounts with no postings.
    Tietokanta::Avaa(kirjattu)->Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 5 WHERE Tilinumero = '3100'"));
    const QString kirjattuEnnen = Sisalto(kirjattu);
    auto toinen = Tietokanta::Avaa(varattu);
    // The transaction must live until the run is over. The update inside it changes no value but
    // makes this connection hold the file against other writers.
    Tapahtuma lukko(*toinen);
    toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi"));

    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset kaikkiin hakemiston ") + kp.yritysKansio());
    // Three databases lie in the folder but the two counts add up to 2, so the message does not
    // account for each of them. That is why the log is searched below for both files left out.
    ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 1 kpl tilikausitietokantoja.\nKäsittelemättä jätettiin 1 kpl"));
    const Korvausajo ajo = AjaKannanKorvaus({Kohdetapa::Kaikki, QString(), kp.yritysKansio()}, rivit);
    EXPECT_TRUE(ajo.aloitettu);
    // 22 → 24 → 25,5 in table order; the year in a name stays.
    EXPECT_EQ(Sisalto(kp.tietokantaPolku()), QStringLiteral("2922|MA255|ALV 25,5 %\n3000|AMB255|Myynti 2022 ALV 25,5%\n"
                                                            "3100|AMB14|Myynti 14%\n3200|AMB14|Myynti 14%\n255=25.5\n14=14"));
    EXPECT_EQ(Sisalto(kirjattu), kirjattuEnnen);
    const QString loki = KahdeksanBittisena(Lue(ajo.loki));
    EXPECT_TRUE(loki.contains(QStringLiteral("Ei käsitelty tietokantaa ") + kirjattu +
                              QStringLiteral(", koska siellä oli kirjauksia vanhoilla verokannoilla.")));
    EXPECT_TRUE(loki.contains(varattu));
    EXPECT_TRUE(loki.contains(QStringLiteral("Korvausrivi ilman vanhaa verokantaa ohitettiin")));
}

// A folder run over the data root as a named user: the company the user may
// not open is skipped and listed, the other one is changed.
TEST_F(KorvausTesti, KansioajoOhittaaKielletynYrityksen)
{
    const QString muu = kp.juuri() + QStringLiteral("MUU/");
    ASSERT_TRUE(QDir().mkpath(muu));
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), muu + QStringLiteral("muu.qop")));
    const QString ennen = Sisalto(muu + QStringLiteral("muu.qop"));
    // The shipped login settings, so access lists can be written and read.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "kirjautuminen.oma"), kp.juuri() + QStringLiteral("kirjautuminen.oma")));
    // The right is given while the main user is still on and after the login settings have been
    // copied; only then does the test change to the named user.
    ss_SalliHenkilolleKansio(QStringLiteral("Maija"), QDir(kp.yritysKansio()).absolutePath());
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("Maija");

    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset kaikkiin hakemiston"));
    ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 1 kpl tilikausitietokantoja.\nKäsittelemättä jätettiin 0 kpl"));
    // The target is the data root, above both company folders, so the run meets the permitted and
    // the forbidden company in one pass.
    const Korvausajo ajo = AjaKannanKorvaus({Kohdetapa::Kaikki, QString(), kp.juuri()}, rivit);
    // The name is a global and would be carried into the next test. The other one, gPaakayttaja,
    // is set again by SetUp.
    gKayttajanimi.clear();
    EXPECT_TRUE(Sisalto(kp.tietokantaPolku()).contains(QStringLiteral("3000|AMB255|")));
    EXPECT_EQ(Sisalto(muu + QStringLiteral("muu.qop")), ennen);
    // The run's log is the runner's own, and the refused period is named
    // only as a period of a company closed to him.
    EXPECT_TRUE(ajo.loki.startsWith(fe_AikaleimaTyontekijakansio())) << ajo.loki.toStdString();
    EXPECT_TRUE(QDir(kp.juuri()).entryList({QStringLiteral("~alvkor*")}, QDir::Files | QDir::Hidden).isEmpty());
    const QString loki = KahdeksanBittisena(Lue(ajo.loki));
    EXPECT_TRUE(loki.contains(QStringLiteral("Ei käsitelty tilikautta, joka kuuluu yritykseen, johon sinulla ei ole oikeutta.")))
        << loki.toStdString();
    EXPECT_FALSE(loki.contains(QStringLiteral("MUU"))) << loki.toStdString();
    EXPECT_FALSE(loki.contains(QStringLiteral("muu.qop"))) << loki.toStdString();
    // The backups hold the database the run changed, and nothing of the
    // company refused nor the data root's own settings.
    const QString varmuusKansio = QFileInfo(PuunVarmuuskopionKansio(kp.juuri(), QDateTime::currentDateTime())).absolutePath();
    QStringList varmuus;
    QDirIterator i(varmuusKansio, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext()) varmuus << QFileInfo(i.next()).fileName();
    // Without this check an empty backup would pass, since the loop below would have nothing to
    // compare.
    EXPECT_FALSE(varmuus.isEmpty());
    for (const QString& nimi : varmuus) EXPECT_EQ(nimi, QFileInfo(kp.tietokantaPolku()).fileName());
}

TEST_F(KorvausTesti, KorvaustaulunOletusrivitJaVastausEi)
{
    // No table has been stored yet, so reading gives the three default rows. The last one turns 8
    // into 10, joined here as "810".
    const auto oletus = LueKorvaukset();
    ASSERT_EQ(oletus.size(), 3u);
    EXPECT_EQ(oletus[2].vanha + oletus[2].uusi, QStringLiteral("810"));
    TallennaKorvaukset({{"24", "25,5"}});
    // Storing replaces the table instead of adding to it: one row is left, not four.
    ASSERT_EQ(LueKorvaukset().size(), 1u);

    const QString ennen = Sisalto(kp.tietokantaPolku());
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa"));
    // After the answer No the closing message still comes, with a count of 0. The result says that
    // the run was not started.
    ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 0 kpl"));
    EXPECT_FALSE(AjaKannanKorvaus({Kohdetapa::Yksi, kp.tietokantaPolku()}, rivit).aloitettu);
    EXPECT_EQ(Sisalto(kp.tietokantaPolku()), ennen);
}

}  // namespace

#include "taxaccount/frmKorvaaVanhatAlvKannat.h"
#include "company/tyopoydanovi.h"
#include "company/yritysovi.h"
#include "nimettykayttaja.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

TEST_F(KorvausTesti, IkkunaTallentaaRivitJaKorvaa)
{
    auto* w = new frmKorvaaVanhatAlvKannat;
    ASSERT_EQ(w->grdKannat->rowCount(), 4);  // three default rows and the adding row
    EXPECT_EQ(w->grdKannat->item(0, 0)->text() + w->grdKannat->item(0, 1)->text(), QStringLiteral("2224"));
    // Only the new rate of the second row is changed in the grid. The click must first store the
    // table and then run with it, and the checks below look at both.
    w->grdKannat->item(1, 1)->setText(QStringLiteral("25,5"));  // 12 → 25,5
    w->optYhteen->setChecked(true);
    w->txtYhteenQop->setText(kp.tietokantaPolku());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa ") + kp.tietokantaPolku());
        ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 1 kpl"));
        w->cmdAloita_Click();
    }
    delete w;
    EXPECT_EQ(LueKorvaukset()[1].uusi, QStringLiteral("25,5"));
    EXPECT_TRUE(Sisalto(kp.tietokantaPolku()).contains(QStringLiteral("3100|AMB255|Myynti 25,5%")));
    // The default rows have none for 24, so 22 stops at 24 here, unlike in the runs with the table
    // of the fixture.
    EXPECT_TRUE(Sisalto(kp.tietokantaPolku()).contains(QStringLiteral("2922|MA24|ALV 24 %")));
}

}  // namespace

#include "platform/forms/nappainlahetys.h"

#include <QTest>

namespace {

// The new rate typed into the grid and Alt+A pressed while the cell is
// still being edited: the typed rate is the one stored and used.
TEST_F(KorvausTesti, NappaimillaKirjoitettuKantaKorvataanAltAlla)
{
    auto* w = new frmKorvaaVanhatAlvKannat;
    w->optYhteen->setChecked(true);
    w->txtYhteenQop->setText(kp.tietokantaPolku());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->grdKannat->setFocus();
    // The edit starts in the cell with the new rate for 12, which holds 14. If the open editor
    // were not closed before the run, 14 would be stored and used.
    w->grdKannat->setCurrentCell(1, 1);  // 12 → 14
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa ") + kp.tietokantaPolku());
        ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 1 kpl"));
        // The percent sign means Alt in a key string, so this is 25,5 followed by Alt+A.
        ASSERT_TRUE(LahetaNappainjono(QStringLiteral("25,5%A")));
        QTRY_VERIFY(ui->Naytettiin(QStringLiteral("Käsiteltiin 1 kpl")));
    }
    delete w;
    EXPECT_EQ(LueKorvaukset()[1].uusi, QStringLiteral("25,5"));
    EXPECT_TRUE(Sisalto(kp.tietokantaPolku()).contains(QStringLiteral("3100|AMB255|Myynti 25,5%")));
}

}  // namespace

namespace {

// A named user's run on his own company works with the main user's table
// as stored (the default rows while there is none): the window shows it
// greyed, nothing is refused and nothing of his is written into the table.
TEST_F(KorvausTesti, NimettyKayttajaKorvaaTallennetullaTaulukolla)
{
    const struct {
        const char* nimi;
        std::vector<KannanKorvaus> tallennettu;  // empty: no table at all
        QString tulos;
    } tapaukset[] = {
        {"pääkäyttäjän taulukko", {{"22", "24"}, {"24", "25,5"}}, QStringLiteral("2922|MA255|ALV 25,5 %")},
        {"ei taulukkoa", {}, QStringLiteral("2922|MA24|ALV 24 %")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case works on a fresh copy, because a run changes its database. The original stays
        // at rate 22 through both cases, and the folder run at the end relies on that.
        const QString kausi = kp.yritysKansio() + QStringLiteral("kausi.qop");
        QFile::remove(kausi);
        ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), kausi));
        QFile::remove(KorvaustaulunPolku());
        gPaakayttaja = true;
        if (!t.tallennettu.empty()) TallennaKorvaukset(t.tallennettu);
        // The stored table is kept as bytes, with an empty array standing for no file. The
        // comparison after the run therefore also fails if the user's run has created a table
        // where there was none.
        const QByteArray taulukko = QFile::exists(KorvaustaulunPolku()) ? Lue(KorvaustaulunPolku()) : QByteArray();
        {
            // The named user is in force only inside this block. The expected results are read
            // after it, when the main user has been set again.
            Pekka pekka(kp);
            AsennaOviKirjoittajiin();
            AsennaOviTyopoytaan();
            SkriptatutVastaukset ui;
            auto* w = new frmKorvaaVanhatAlvKannat;
            EXPECT_FALSE(w->grdKannat->isEnabled());
            const auto rivit = t.tallennettu.empty() ? 3 : static_cast<int>(t.tallennettu.size());
            // One row more than the table has: the empty row for adding is there even though the
            // grid is greyed.
            ASSERT_EQ(w->grdKannat->rowCount(), rivit + 1);
            EXPECT_EQ(w->grdKannat->item(0, 1)->text(), QStringLiteral("24"));
            w->optYhteen->setChecked(true);
            w->txtYhteenQop->setText(kausi);
            ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa ") + kausi);
            ui->Vastaa(vbOK,
                       QStringLiteral("Käsiteltiin 1 kpl tilikausitietokantoja.\nKäsittelemättä jätettiin 0 kpl"));
            w->cmdAloita_Click();
            delete w;
            for (const auto& n : ui->Naytetyt())
                EXPECT_FALSE(n.teksti.contains(QStringLiteral("oikeutta"))) << n.teksti.toStdString();
        }
        gPaakayttaja = true;
        // With the stored table 2922 goes from 22 through 24 to 25,5 and ends as MA255. Without
        // one, the default rows take it to 24 and no further.
        EXPECT_TRUE(Sisalto(kausi).contains(t.tulos)) << Sisalto(kausi).toStdString();
        EXPECT_EQ(QFile::exists(KorvaustaulunPolku()) ? Lue(KorvaustaulunPolku()) : QByteArray(), taulukko);
    }

    // Every period of his company folder at once, the folder copied first.
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    AsennaOviTyopoytaan();
    SkriptatutVastaukset ui;
    auto* w = new frmKorvaaVanhatAlvKannat;
    w->optKaikkiin->setChecked(true);
    w->txtKaikkiinHakemisto->setText(kp.yritysKansio());
    ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset kaikkiin hakemiston ") + kp.yritysKansio());
    // Two databases are in the folder: the original one and kausi.qop, left there by the last
    // case.
    ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 2 kpl tilikausitietokantoja.\nKäsittelemättä jätettiin 0 kpl"));
    w->cmdAloita_Click();
    delete w;
    for (const auto& n : ui->Naytetyt())
        EXPECT_FALSE(n.teksti.contains(QStringLiteral("oikeutta"))) << n.teksti.toStdString();
    EXPECT_TRUE(Sisalto(kp.tietokantaPolku()).contains(QStringLiteral("2922|MA24|ALV 24 %")));
}

// The window's last target choice is each user's own (his per-user folder),
// and so are the run's logs: nothing of them lies at the top of the data
// root. A name at the root's top is refused naming the file.
TEST_F(KorvausTesti, ValinnatJaLokitOvatAjajanOmia)
{
    // Gives a user a home folder of his own for as long as the object lives. The old HOME is saved
    // by the member initialiser, before the constructor body changes it, so objects can be nested:
    // the inner one puts back the home of the outer.
    struct Koti {
        QTemporaryDir kansio;
        QByteArray ennen = qgetenv("HOME");
        Koti() { Aseta(); }
        ~Koti() { qputenv("HOME", ennen); }
        void Aseta() { qputenv("HOME", QFile::encodeName(kansio.path())); }
    } pekanKoti;
    // The file does not exist, so the run changes nothing and counts 0 both ways. The choice in
    // the window is stored all the same, and that is what the end of the test looks for.
    const QString puuttuva = kp.juuri() + QStringLiteral("eiole.qop");
    {
        Pekka pekka(kp);
        AsennaOviKirjoittajiin();
        AsennaOviTyopoytaan();
        SkriptatutVastaukset ui;
        auto* w = new frmKorvaaVanhatAlvKannat;
        w->optYhteen->setChecked(true);
        w->txtYhteenQop->setText(puuttuva);
        ui->Vastaa(vbYes, QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa ") + puuttuva);
        ui->Vastaa(vbOK, QStringLiteral("Käsiteltiin 0 kpl tilikausitietokantoja.\nKäsittelemättä jätettiin 0 kpl"));
        w->cmdAloita_Click();
        delete w;
    }
    const QDir omat(pekanKoti.kansio.path() + QStringLiteral("/tamlorts"));
    const QStringList lokit = omat.entryList({QStringLiteral("~alvkor3-*")}, QDir::Files | QDir::Hidden);
    // The name is asserted to be there exactly once because the next line opens the first entry.
    ASSERT_EQ(lokit.size(), 1);
    const QString loki = KahdeksanBittisena(Lue(omat.filePath(lokit.front())));
    EXPECT_TRUE(loki.contains(QStringLiteral("Ei käsitelty tietokantaa ") + puuttuva)) << loki.toStdString();
    // The log must give the file by name and not use the wording for a closed company, as the file
    // belongs to no company folder.
    EXPECT_FALSE(loki.contains(QStringLiteral("kirjanpitoon"))) << loki.toStdString();
    EXPECT_TRUE(QDir(kp.juuri()).entryList({QStringLiteral("~alvkor*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(kp.juuri() + QStringLiteral("alvkorva.oma")));

    // Another user's window (another home) opens without his choice; his
    // own opens with it.
    gPaakayttaja = true;
    {
        // A second, empty home stands for another user. When the block ends, HOME points to the
        // first one again and the window must show the earlier choice.
        Koti paanKoti;
        auto* w = new frmKorvaaVanhatAlvKannat;
        EXPECT_TRUE(w->txtYhteenQop->text().isEmpty()) << w->txtYhteenQop->text().toStdString();
        delete w;
    }
    pekanKoti.Aseta();
    auto* w = new frmKorvaaVanhatAlvKannat;
    EXPECT_EQ(w->txtYhteenQop->text(), puuttuva);
    delete w;
}

}  // namespace
