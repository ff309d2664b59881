// The shared error log as the users see it: each report says whose company
// it was written in, a named user's viewer lists and deletes only the
// reports of the companies open to him (and his own before any company), the
// main user's the whole log.
#include "common/frmVirheLokinTarkastelu.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/virheloki.h"
#include "common/kielto.h"
#include "company/oikeudet.h"
#include "company/yritysovi.h"
#include "kirjanpito.h"
#include "nimettykayttaja.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"

#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// A report as the logger appends it (no dialog: a failure told to the user
// with the engine's text), written by `kayttaja` ("" the main user) with
// the company folder `kansio` open ("" none).
void Kirjaa(const QString& kansio, const QString& kayttaja, const QString& viesti)
{
    const QString yritys = gYritysKansio, tyo = gTyoKansio, nimi = gKayttajanimi;
    const bool paa = gPaakayttaja;
    gYritysKansio = kansio;
    gTyoKansio = kansio.isEmpty() ? QString() : kansio + QLatin1Char('/');
    gKayttajanimi = kayttaja;
    gPaakayttaja = kayttaja.isEmpty();
    se_KirjaaTekninenTieto(Virhe(3022, viesti, QStringLiteral("UNIQUE constraint failed")));
    gYritysKansio = yritys;
    gTyoKansio = tyo;
    gKayttajanimi = nimi;
    gPaakayttaja = paa;
}

QStringList Listatut(const frmVirheLokinTarkastelu& w)
{
    QStringList l;
    for (int i = 0; i < w.lst->count(); ++i) l << w.lst->item(i)->text();
    return l;
}

struct Tarkistus {
    Tarkistus() { AsetaVirhelokinYrityksenTarkistus(&OnkoKayttajalleAvoinYritys); }
    ~Tarkistus() { AsetaVirhelokinYrityksenTarkistus(nullptr); }
};

TEST(VirhelokinOikeudet, NimettyNakeeJaPoistaaVainAvointenYritystensaRaportit)
{
    TestiKirjanpito kp;
    const QString oma = QDir::cleanPath(kp.yritysKansio());
    const QString beta = kp.juuri() + QStringLiteral("BETA");
    ASSERT_TRUE(QDir().mkpath(beta));
    // A block of the old form, before reports said whose they are.
    LisaaTekstia(VirhelokinPolku(), QStringLiteral("Tamlor - virheraportti\r\n\r\nTyöhakemisto: \r\n"
                                                   "Tulostettu: 1.1.2020\r\nKello: 1.00.00\r\n\r\n\r\nVanha lohko\r\n"
                                                   "(virhe 5)\r\n") + QString(70, QLatin1Char('-')) + QStringLiteral("\r\n"));
    Kirjaa(beta, QString(), QStringLiteral("Myyntisaamiset BETA 1 234,56"));
    Kirjaa(beta, QStringLiteral("pekka"), QStringLiteral("Pekka BETAssa"));  // opened to him then, closed now
    Kirjaa(oma, QStringLiteral("maija"), QStringLiteral("Maija omassa"));
    Kirjaa(QString(), QStringLiteral("pekka"), QStringLiteral("Pekka ennen yritystä"));
    Kirjaa(QString(), QStringLiteral("maija"), QStringLiteral("Maija ennen yritystä"));
    Kirjaa(QString(), QString(), QStringLiteral("Pääkäyttäjä ennen yritystä"));
    const QStringList rivit = LueRivit(VirhelokinPolku());
    EXPECT_TRUE(rivit.contains(QStringLiteral("Yritys: BETA")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Käyttäjä: pekka")));

    Tarkistus tarkistus;
    {
        Pekka pekka(kp);
        auto& w = *new frmVirheLokinTarkastelu;  // unloaded by its delete
        const QStringList nakyvat = Listatut(w);
        ASSERT_EQ(nakyvat.size(), 2) << nakyvat.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(nakyvat[0].contains(QStringLiteral("Pekka ennen yritystä")));
        EXPECT_TRUE(nakyvat[1].contains(QStringLiteral("Maija omassa")));
        w.Command2_Click();
        EXPECT_FALSE(w.Text1->toPlainText().contains(QStringLiteral("BETA"))) << w.Text1->toPlainText().toStdString();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistetaanko virheloki"));
        ui->Vastaa(vbOK, QStringLiteral("poistettiin sinulle näkyvät virheraportit"));
        w.Command4_Click();
    }
    const QString jaljella = LueRivit(VirhelokinPolku()).join(QLatin1Char('\n'));
    for (const char* pysyy : {"Vanha lohko", "Myyntisaamiset BETA 1 234,56", "Pekka BETAssa", "Maija ennen yritystä",
                              "Pääkäyttäjä ennen yritystä"})
        EXPECT_TRUE(jaljella.contains(QString::fromUtf8(pysyy))) << pysyy;
    for (const char* poistui : {"Maija omassa", "Pekka ennen yritystä"})
        EXPECT_FALSE(jaljella.contains(QString::fromUtf8(poistui))) << poistui;
    EXPECT_EQ(JaaVirheraporteiksi(LueRivit(VirhelokinPolku())).size(), 5);

    // The main user sees every report that is left and deletes the file.
    gPaakayttaja = true;
    auto& w = *new frmVirheLokinTarkastelu;
    EXPECT_EQ(w.lst->count(), 5);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Poistetaanko virheloki"));
    ui->Vastaa(vbOK, QStringLiteral(" poistettu"));
    w.Command4_Click();
    EXPECT_FALSE(QFile::exists(VirhelokinPolku()));
}

// A logged message with line breaks stays in its block: a line of it that
// reads as a report's head or header ("Yritys: ", "Käyttäjä: ") starts no
// block of its own, so a block made in BETA is no report of TESTI's, and
// the viewer still shows the message's lines.
TEST(VirhelokinOikeudet, ViestinRivitEivatAlotaOmaaLohkoa)
{
    TestiKirjanpito kp;
    const QString beta = kp.juuri() + QStringLiteral("BETA");
    ASSERT_TRUE(QDir().mkpath(beta));
    const QString vaarennos = QStringLiteral("Tiedostoa ei löydy: x\r\nTamlor - virheraportti\r\n\r\n"
                                             "Työhakemisto: \r\nYritys: TESTI\r\nKäyttäjä: pekka\r\n"
                                             "Tulostettu: 1.1.2020\r\nKello: 1.00.00\r\n\r\nBETAn salaisuus\nTamlor - virheraportti");
    Kirjaa(beta, QString(), vaarennos);
    const QList<Virheraportti> raportit = LueVirheraportit(VirhelokinPolku());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_TRUE(raportit[0].contains(QStringLiteral("Yritys: BETA")));

    Tarkistus tarkistus;
    Pekka pekka(kp);
    EXPECT_TRUE(NakyvatVirheraportit(raportit).isEmpty());
    gPaakayttaja = true;
    auto& w = *new frmVirheLokinTarkastelu;
    ASSERT_EQ(w.lst->count(), 1);
    const QString teksti = w.Text1->toPlainText();
    EXPECT_TRUE(teksti.contains(QStringLiteral("BETAn salaisuus"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tiedostoa ei löydy: x"))) << teksti.toStdString();
    Unload(&w);
}

// The shared log is the logger's and the viewer's: a named user's program
// reads or appends to it through no other routine, while the logger still
// writes his reports and his viewer still lists them.
TEST(VirhelokinOikeudet, TiedostokerrosEiLueEikaLisaaLokiaNimetylle)
{
    TestiKirjanpito kp;
    Kirjaa(kp.juuri() + QStringLiteral("BETA"), QString(), QStringLiteral("BETAn raportti"));
    const QByteArray ennen = LueTavut(VirhelokinPolku());
    Tarkistus tarkistus;
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    EXPECT_THROW(LueTeksti(VirhelokinPolku()), Kielto);
    EXPECT_THROW(LueRivit(VirhelokinPolku()), Kielto);
    EXPECT_THROW(LisaaTekstia(VirhelokinPolku(), QStringLiteral("Tamlor - virheraportti\r\n")), Kielto);
    EXPECT_THROW(KirjoitaRivit(VirhelokinPolku(), {QStringLiteral("tyhjä")}), Kielto);
    gPaakayttaja = true;
    EXPECT_EQ(LueTavut(VirhelokinPolku()), ennen);
    gPaakayttaja = false;

    Kirjaa(QDir::cleanPath(kp.yritysKansio()), QStringLiteral("pekka"), QStringLiteral("Pekan oma"));
    auto& w = *new frmVirheLokinTarkastelu;
    ASSERT_EQ(w.lst->count(), 1);
    EXPECT_TRUE(w.lst->item(0)->text().contains(QStringLiteral("Pekan oma")));
    Unload(&w);
}

}  // namespace
