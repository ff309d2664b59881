// The offer on leaving over the settings files, and the backup window's
// routines: the target panels, the path check, the self-copy refusal and the
// copy of one period among three.
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "kirjanpito.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuuskopiointi.h"
#include "periods/varmuusikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/tiedostovahti.h"
#include "skripti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Tarjous : public ::testing::Test {
protected:
    Tarjous()
    {
        kp.suljeDb();
        AsetaToiminto(QStringLiteral("frmVarmuusYhteinen"), [this](const QString&) {
            ikkuna = true;
            EXPECT_EQ(gVarmuusPoistuttaessa, -1);
            EXPECT_EQ(gValittuTietokanta, kp.tietokantaPolku());
        });
    }
    ~Tarjous() override { PoistaToiminto(QStringLiteral("frmVarmuusYhteinen")); }
    QString kuukausi() const
    {
        return AutomaattisenKuukausikohde(AutomaattisenKansio(), gJuurenPolku, gYritysKansio, QDate::currentDate());
    }
    TestiKirjanpito kp;
    bool ikkuna = false;
};

}  // namespace

TEST_F(Tarjous, AsetustenMukaan)
{
    // Without an argument nothing happens.
    {
        SkriptatutVastaukset ui;
        TarjoaVarmuus();
    }
    EXPECT_FALSE(QFileInfo::exists(kuukausi()));

    // A fresh installation: the automatic copy, then the question, No the default.
    EXPECT_EQ(AutomaattisenKansio(), QDir::homePath() + "/rividororodir");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Tallennetaanko lisäksi toinen varmuuskopio ?");
        TarjoaVarmuus("tapa");
        EXPECT_EQ(ui->Naytetyt().last().tyyli & vbDefaultButton2, vbDefaultButton2);
    }
    EXPECT_TRUE(QFileInfo::exists(kuukausi() + "/kausi2026.qop"));
    EXPECT_FALSE(ikkuna);

    // "ei" asks nothing unless the window state ticks the box; with the copy
    // off the question has no "lisäksi". Yes opens the backup window.
    se_KirjoitaTiedosto(VarmuusKysymysTiedosto(), "ei");
    KirjoitaLomaketila(AutoVarmuusTiedosto(), {Lomakerivi("chkTeeAutomaattinenVarmuuskopio", "0")});
    {
        SkriptatutVastaukset ui;
        TarjoaVarmuus("tapa");
    }
    KirjoitaLomaketila(VarmuusLomakeTiedosto(), {Lomakerivi("chkKysyVarmuus", "1")});
    gTilikausiTietokanta = kp.tietokantaPolku();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Tallennetaanko varmuuskopio ?");
        TarjoaVarmuus("tapa");
    }
    EXPECT_TRUE(ikkuna);

    // From a working window's Lopeta the company is closed first.
    QStringList jarjestys;
    AsetaToiminto(QStringLiteral("VaihdaYritys"), [&](const QString&) { jarjestys << "VaihdaYritys"; });
    {
        SkriptatutVastaukset ui;
        ui->AsetaVirhekasittelija([&](const QString&) { jarjestys << "kysymys"; });
        ui->Vastaa(vbNo, "Tallennetaanko varmuuskopio ?");
        TarjoaVarmuus("2");
    }
    PoistaToiminto(QStringLiteral("VaihdaYritys"));
    EXPECT_EQ(jarjestys, QStringList{"VaihdaYritys"});
}

TEST(Varmuusikkuna, PaneelitJaPolunTarkistus)
{
    const QDate d(2025, 3, 5);
    EXPECT_EQ(HakePaneelit("/varmuus", "/home/k/kirjanpito/", "/home/k/kirjanpito/firma/", false, d),
              (QStringList{"/varmuus/kirjanpito/firma", "/varmuus/05/kirjanpito/firma", "/varmuus/03/kirjanpito/firma",
                           "/varmuus/20250305/kirjanpito/firma", "/varmuus/0305/kirjanpito/firma"}));
    EXPECT_EQ(HakePaneelit("/v", "/", "/firma/", true, d).first(), "/v/" + gVKProjekti);

    struct Tapaus {
        QString syote, tulos, polku;
        int tapa;
        bool eiTarkistusta;
    } tapaukset[] = {
        {"/varmuus", "", "/varmuus", 0, false},
        {" /varmuus// ", "muutettu", "/varmuus", 0, false},
        {"~/varmuus", "muutettu", QDir::homePath() + "/varmuus", 0, false},
        {"varmuus", "korjaa", "varmuus", 0, false},
        {"varmuus", "", "varmuus", 0, true},          // no check
        {"varmuus", "korjaa", "varmuus", 2, true},    // the check button checks anyway
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.syote.toStdString());
        SkriptatutVastaukset ui;
        if (t.tulos == "korjaa") ui->Vastaa(vbOK, "kauttaviivalla");
        QString p = t.syote;
        EXPECT_EQ(TarkistaHakemisto(p, t.tapa, t.eiTarkistusta), t.tulos);
        EXPECT_EQ(p, t.polku);
    }
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "välilyöntejä");
        QString p = "/oma varmuus";
        EXPECT_EQ(TarkistaHakemisto(p, 0, false), "muutettu");
        EXPECT_EQ(p, "/omavarmuus");
    }

    // The direct target equal to what is copied is refused; a date folder is not.
    const QString juuri = "/data/kp/", yritys = "/data/kp/firma/";
    const QString suora = HakePaneelit("/data", juuri, yritys, true, d).first();
    EXPECT_NE(ItsensaPaalleVirhe("/data", VarmuusKohde::KaikkiYritykset, Alikansio::Suoraan, suora, juuri, yritys), "");
    EXPECT_EQ(ItsensaPaalleVirhe("/data", VarmuusKohde::KaikkiYritykset, Alikansio::VVVVKKPP, suora, juuri, yritys), "");
    EXPECT_NE(ItsensaPaalleVirhe(" ", VarmuusKohde::TamaYritys, Alikansio::PP, suora, juuri, yritys), "");
}

TEST_F(Tarjous, TamaTilikausiJaKaikkiYrityksetItsensaAlle)
{
    // The copies are made by the main user (the program without a login):
    // a named user makes no folder at the top of the data root.
    gPaakayttaja = true;
    for (const char* n : {"kausi2024.qop", "kausi2025.qop"}) QFile::copy(kp.tietokantaPolku(), kp.yritysKansio() + n);
    QFile f(kp.yritysKansio() + "runko.wtr");
    f.open(QIODevice::WriteOnly);
    f.close();
    QDir().mkpath(kp.yritysKansio() + "ali");
    const QString kohde = kp.polku("kopio");
    KopioiHakemistoon(VarmuusKohde::TamaTilikausi, kohde, gJuurenPolku, gTyoKansio, kp.yritysKansio() + "kausi2025.qop");
    EXPECT_EQ(QDir(kohde).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"ali", "kausi2025.qop", "runko.wtr"}));

    // All companies into a folder under the data root: the copy never holds
    // itself.
    const QString sisalla = kp.polku("varmuus/20250305");
    const KopiointiTulos t = KopioiHakemistoon(VarmuusKohde::KaikkiYritykset, sisalla, gJuurenPolku, gTyoKansio, QString());
    EXPECT_TRUE(t.kopioimattomat.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(sisalla + "/TESTI/kausi2024.qop"));
    EXPECT_FALSE(QFileInfo::exists(sisalla + "/varmuus/20250305"));

    // Never into a company's folder, where its users would read every
    // company's books: also not through a link, and nothing is made there.
    const QString linkki = kp.polku("linkki");
    ASSERT_TRUE(QFile::link(kp.yritysKansio(), linkki));
    for (const QString& yrityksessa : {kp.yritysKansio() + "varmuus/20250305", linkki + "/kopio"}) {
        SCOPED_TRACE(yrityksessa.toStdString());
        try {
            KopioiHakemistoon(VarmuusKohde::KaikkiYritykset, yrityksessa, gJuurenPolku, gTyoKansio, QString());
            ADD_FAILURE() << "ei kieltoa";
        } catch (const Kielto& k) {
            EXPECT_TRUE(k.viesti.startsWith("Kaikkien yritysten varmuuskopiota ei tehdä yrityksen kansioon")) << k.viesti.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(kp.yritysKansio() + "varmuus"));
    EXPECT_FALSE(QFileInfo::exists(kp.yritysKansio() + "kopio"));
    // This company alone may go there.
    KopioiHakemistoon(VarmuusKohde::TamaYritys, kp.yritysKansio() + "varmuus/20250305", gJuurenPolku, gTyoKansio, QString());
    EXPECT_TRUE(QFileInfo::exists(kp.yritysKansio() + "varmuus/20250305/runko.wtr"));
}

TEST_F(Tarjous, VarmuusikkunaAvautuuOletuksin)
{
    frmVarmuusYhteinen w;
    EXPECT_TRUE(w.optKopioimallaHakemistoon->isChecked());
    EXPECT_TRUE(w.optTamaYritys->isChecked());
    EXPECT_TRUE(w.optHake[3]->isChecked());
    EXPECT_EQ(w.txtVarmuuspuunPolku->text(), QDir::homePath() + "/varmuus");
    EXPECT_TRUE(w.optLevykkeelle->isVisibleTo(&w));
}

// The packed backup names the period "Tämä tilikausi" stands for, and makes
// a target folder that is not there yet, as the folder method makes its own.
TEST_F(Tarjous, PakattuVarmuuskopioNimeaaKaudenJaTekeeKansion)
{
    gVarmuusPoistuttaessa = 0;
    gValittuTietokanta = kp.tietokantaPolku();
    {
        frmVarmuusYhteinen w;
        const QString teksti = w.lblTamaTilikausi->text();
        EXPECT_TRUE(teksti.startsWith(QStringLiteral("Tämä tilikausi: ")) &&
                    teksti.contains(QFileInfo(kp.tietokantaPolku()).fileName()))
            << teksti.toStdString();
    }
    // A memory stick of the user's, outside the data root.
    QTemporaryDir tikku;
    ASSERT_TRUE(tikku.isValid());
    const QString kansio = tikku.path() + QStringLiteral("/varmuus/uusi");
    ASSERT_FALSE(QFileInfo::exists(kansio));
    {
        SkriptatutVastaukset ui;
        EXPECT_TRUE(VarmuuskopioiLevykkeelle(kp.tietokantaPolku(), kansio, QStringLiteral("varoitaVanhasta")));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Varmuuskopio tallennettiin tiedostoon ") + kansio + QLatin1Char('/')))
            << ui->Tekstit().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(QDir(kansio).entryList(QDir::Files), QStringList{ArkistonNimi(kp.tietokantaPolku())});
}

namespace {

// What the wait window showed when the copy wrote its first bytes, and a
// press of its "&Keskeytä" there when asked.
struct Ikkunassa {
    bool nakyi = false;
    QString edistys, lisa;
    bool keskeyta = false;
};
Ikkunassa gIkkunassa;

bool katsoIkkunaa(Tiedostoaskel askel, qint64 tavua)
{
    if (askel != Tiedostoaskel::Kirjoitus || tavua == 0 || gIkkunassa.nakyi) return true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("frmOdotus") || !w->isVisible()) continue;
        gIkkunassa.nakyi = true;
        gIkkunassa.edistys = w->findChild<QLabel*>(QStringLiteral("lblEdistys"))->text();
        gIkkunassa.lisa = w->findChild<QLabel*>(QStringLiteral("lblLisa"))->text();
        if (gIkkunassa.keskeyta) w->findChild<QPushButton*>(QStringLiteral("cmdKeskeyta"))->click();
    }
    return true;
}

}  // namespace

// The automatic copy on leaving runs under the wait window, up before the
// first byte is copied, with its count; its "&Keskeytä" stops the copy and
// leaves no month copy and no work folder, and the question then offers a
// backup without "lisäksi".
TEST_F(Tarjous, OdotusikkunaHetiJaKeskeytysJattaaEntiselleen)
{
    gTyovaihe = QStringLiteral("pvk");
    gTilikausiTietokanta = kp.tietokantaPolku();
    const Tiedostovahti vanha = AsetaTiedostovahti(katsoIkkunaa);
    gIkkunassa = {};
    gIkkunassa.keskeyta = true;
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Tallennetaanko varmuuskopio ?");
        TarjoaVarmuus("tapa");
    }
    EXPECT_TRUE(gIkkunassa.nakyi);
    EXPECT_TRUE(gIkkunassa.edistys.startsWith("Teen automaattista varmuuskopiota")) << gIkkunassa.edistys.toStdString();
    EXPECT_EQ(gIkkunassa.lisa, "Odota...");
    EXPECT_FALSE(QFileInfo::exists(kuukausi()));
    const QString juuri = QFileInfo(kuukausi()).absolutePath();
    EXPECT_TRUE(QDir(juuri).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(juuri).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();

    gIkkunassa = {};
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Tallennetaanko lisäksi toinen varmuuskopio ?");
        TarjoaVarmuus("tapa");
    }
    AsetaTiedostovahti(vanha);
    EXPECT_TRUE(gIkkunassa.nakyi);
    EXPECT_TRUE(QFileInfo::exists(kuukausi() + "/kausi2026.qop"));
}
