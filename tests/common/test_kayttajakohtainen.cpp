// The per-user local drive and folder, the cloud marker, debug mode and the
// user options window.
#include "kayttajaapu.h"
#include "support/skripti.h"

#include "common/frmKayttajakohtainenLevyasema.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/tiedostot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Each row writes its settings lines and asks for the local folder. A drive letter such as Q, a
// Windows path and an empty path fall back to the home folder, while an existing or a missing
// folder chosen with optMuu is returned as given.
TEST(Kayttajakohtainen, LokaaliLevyasemaValinnoittain)
{
    KayttajaYmparisto y;
    QTemporaryDir olemassa;
    // Nothing creates these two levels, so the path stays missing. The row that uses it adds a
    // trailing slash and expects the path back without it, while the root "/" must keep its slash.
    const QString puuttuva = olemassa.path() + QStringLiteral("/ei/ole");
    struct Tapaus {
        const char* nimi;
        QStringList rivit;
        QString odotettu;
    } tapaukset[] = {
        {"ei tiedostoa: koti", {}, y.koti()},
        {"optC", {QStringLiteral("optC = True")}, y.koti()},
        {"optMuu olemassa", {QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = ") + olemassa.path()},
         olemassa.path()},
        {"optMuu puuttuva kansio", {QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = ") + puuttuva + "/"},
         puuttuva},
        {"optMuu juuri", {QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = /")}, QStringLiteral("/")},
        {"optMuu kirjain Windowsista", {QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = Q")}, y.koti()},
        {"polku muuttujin", {QStringLiteral("optHakemistopolku = True"), QStringLiteral("cboHakemistopolku = %HOME%/Documents/")},
         y.koti() + QStringLiteral("/Documents")},
        {"Windowsin polku", {QStringLiteral("optHakemistopolku = True"),
                             QStringLiteral("cboHakemistopolku = %USERPROFILE%\\Documents\\")},
         y.koti()},
        {"tyhjä polku", {QStringLiteral("optHakemistopolku = True"), QStringLiteral("cboHakemistopolku = ")}, y.koti()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        y.Asetukset(t.rivit);
        // An empty list stands for having no settings file at all, which differs from an empty
        // file, so the file is removed after Asetukset has run.
        if (t.rivit.isEmpty())
            QFile::remove(KayttajaasetustenTiedosto());
        // canonicalPath() is empty for a folder that does not exist. Existing folders are
        // therefore compared with symbolic links resolved, and missing ones as plain text, where a
        // leftover trailing slash would show.
        EXPECT_EQ(QDir(fe_LokaaliLevyasema()).canonicalPath().isEmpty() ? fe_LokaaliLevyasema()
                                                                         : QDir(fe_LokaaliLevyasema()).canonicalPath(),
                  QDir(t.odotettu).exists() ? QDir(t.odotettu).canonicalPath() : t.odotettu);
    }
}

TEST(Kayttajakohtainen, KotihakemistoNaytetaanPyydettaessa)
{
    KayttajaYmparisto y;
    SkriptatutVastaukset ui;
    // The scripted answers must be in place before this call, since the result is seen only in the
    // message it shows.
    se_KysyLokaaliLevyasema();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Kotihakemisto = ") + QDir::homePath()));
}

// Neither a nor b exists beforehand, so one call has to make a, a/b and a/b/tamlorts. The mask
// 0x7077 in the permission check keeps Qt's owner, group and other bits and leaves out the
// current-user bits 0x0700; the expected value thus means full rights for the owner and none for
// group or others.
TEST(Kayttajakohtainen, KansioTehdaanKokoPolullaTyohakemistoaMuuttamatta)
{
    KayttajaYmparisto y;
    QTemporaryDir alue;
    const QString levy = alue.path() + QStringLiteral("/a/b");
    y.Asetukset({QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = ") + levy});
    const QString ennen = QDir::currentPath();
    const QString kansio = fe_AikaleimaTyontekijakansio();
    EXPECT_EQ(kansio, levy + QStringLiteral("/tamlorts/"));
    EXPECT_TRUE(QFileInfo(kansio).isDir());
    // The user's own folder is readable by its owner alone.
    EXPECT_EQ(QFile::permissions(kansio) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The working directory belongs to the whole process, so changing it while making the folders
    // would redirect relative paths used elsewhere.
    EXPECT_EQ(QDir::currentPath(), ennen);
    EXPECT_EQ(fe_AikaleimaTyontekijanNimitiedosto(), levy + QStringLiteral("/tamlorts/ttnimi.oma"));
    EXPECT_EQ(fe_AikaleimaTyontekijanKysymistiedosto(), levy + QStringLiteral("/tamlorts/ttkysymi.oma"));
}

// Mode 1 gives the stored marker, mode 4 a guess from the remote-session variables, and mode 5
// stores the marker. The variables are set one at a time, which shows that either is enough alone.
TEST(Kayttajakohtainen, PilvimerkkiJaSenTavat)
{
    KayttajaYmparisto y;
    EXPECT_EQ(fe_pilvi(1), QString());
    EXPECT_EQ(fe_pilvi(4), QString());
    qputenv("XRDP_SESSION", "1");
    EXPECT_EQ(fe_pilvi(4), QStringLiteral("ehkämc"));
    qunsetenv("XRDP_SESSION");
    qputenv("X2GO_SESSION", "x");
    EXPECT_EQ(fe_pilvi(4), QStringLiteral("ehkämc"));
    qunsetenv("X2GO_SESSION");

    // The marker under the data root counts when home has none; read once.
    QDir().mkpath(y.juuri() + QStringLiteral("/tamlorts"));
    KirjoitaRivit(y.juuri() + QStringLiteral("/tamlorts/pilvi.oma"), {QStringLiteral("mc")});
    // Still empty although the file now exists: the answer of the first mode 1 call is remembered
    // until UnohdaKayttajaasetukset.
    EXPECT_EQ(fe_pilvi(1), QString());
    UnohdaKayttajaasetukset();
    EXPECT_EQ(fe_pilvi(1), QStringLiteral("mc"));
    // Both the file and the remembered value must go, or the mode 1 check after mode 5 could pass
    // on the old marker.
    QFile::remove(y.juuri() + QStringLiteral("/tamlorts/pilvi.oma"));
    UnohdaKayttajaasetukset();

    // Mode 5 writes the marker under home and keeps it.
    EXPECT_EQ(fe_pilvi(5), QStringLiteral("mc"));
    EXPECT_EQ(fe_LueEkaRivi(y.koti() + QStringLiteral("/tamlorts/pilvi.oma")), QStringLiteral("mc"));
    EXPECT_EQ(fe_pilvi(1), QStringLiteral("mc"));
}

// The saved settings say "/" and no Chrome, but the marker overrides both: the folder is home and
// kaytaChromea is true.
TEST(Kayttajakohtainen, PilvessaKotiChromeJaVarmuuskopioPois)
{
    KayttajaYmparisto y;
    y.Asetukset({QStringLiteral("optMuu = True"), QStringLiteral("lstLevyasema = /"), QStringLiteral("chkKaytaChromea = 0")});
    QDir().mkpath(y.koti() + QStringLiteral("/tamlorts"));
    KirjoitaRivit(y.koti() + QStringLiteral("/tamlorts/pilvi.oma"), {QStringLiteral("mc")});
    // The marker was written straight to disk, so anything remembered earlier has to be dropped
    // before reading.
    UnohdaKayttajaasetukset();
    const Kayttajaasetukset a = LueKayttajaasetukset();
    EXPECT_TRUE(a.kaytaChromea);
    EXPECT_EQ(QDir(fe_LokaaliLevyasema()).canonicalPath(), y.koti());
    EXPECT_EQ(fe_LueEkaRivi(y.juuri() + QStringLiteral("/varmuus.oma")), QStringLiteral("ei"));
    EXPECT_TRUE(HiirenRullaTutkittu());
}

TEST(Kayttajakohtainen, DebugKahdestiVaihdettunaEiJataTiedostoa)
{
    KayttajaYmparisto y;
    SkriptatutVastaukset ui;
    // The flag is a global that an earlier test may have left set. It uses -1 for on and 0 for
    // off, and switching off deletes the file instead of writing False.
    gDebugTila = 0;
    EXPECT_FALSE(fe_OnkoDebugTila());
    se_VaihdaDebugTila();
    EXPECT_EQ(gDebugTila, -1);
    EXPECT_TRUE(fe_OnkoDebugTila());
    EXPECT_EQ(fe_LueEkaRivi(y.koti() + QStringLiteral("/tamlorts/debug.oma")), QStringLiteral("True"));
    se_VaihdaDebugTila();
    EXPECT_EQ(gDebugTila, 0);
    EXPECT_FALSE(QFileInfo::exists(y.koti() + QStringLiteral("/tamlorts/debug.oma")));
    ASSERT_EQ(ui->Naytetyt().size(), 2);
    EXPECT_EQ(ui->Naytetyt()[0].teksti, QStringLiteral("Debug mode = True"));
    EXPECT_EQ(ui->Naytetyt()[1].teksti, QStringLiteral("Debug mode = False"));
}

TEST(Kayttajakohtainen, IkkunaTallentaaJaRutiinitLukevat)
{
    KayttajaYmparisto y;
    auto* f = new frmKayttajakohtainenLevyasema;
    // Nothing saved: the default viewer is chosen, the mouse-wheel frame is hidden.
    EXPECT_TRUE(f->optNotepad->isChecked());
    EXPECT_TRUE(f->optC->isChecked());
    EXPECT_TRUE(f->fraHiirenRulla->isHidden());
    EXPECT_TRUE(f->chkLukitseRuudukkojenRivikorkeus->isHidden());
    EXPECT_TRUE(f->cmdAsetaMCPilvi->isHidden());
    EXPECT_EQ(f->lstLevyasema->item(0)->text(), QStringLiteral("/"));
    AsetaValintanappi(f->optHakemistopolku, true);
    f->cboHakemistopolku->setCurrentText(QStringLiteral("%HOME%/oma"));
    AsetaValintanappi(f->optMuistionSijaanOhjelma, true);
    f->txtMuistionSijaanOhjelma->setText(QStringLiteral("/usr/bin/true"));
    f->chkKaytaChromea->setChecked(true);
    // OK saves and unloads the window, so f is not used after this.
    f->cmdOK_Click();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmKayttajakohtainenLevyasema")));

    // Forgetting forces the next read to come from the saved file, not from values kept in memory.
    UnohdaKayttajaasetukset();
    const Kayttajaasetukset a = LueKayttajaasetukset();
    EXPECT_EQ(a.levy, Kayttajaasetukset::Levyasema::Hakemistopolku);
    EXPECT_EQ(a.muistio, Kayttajaasetukset::Muistio::SijaanOhjelma);
    EXPECT_EQ(a.sijaanOhjelma, QStringLiteral("/usr/bin/true"));
    EXPECT_TRUE(a.kaytaChromea);
    EXPECT_EQ(fe_LokaaliLevyasema(), QDir::homePath() + QStringLiteral("/oma"));

    // Loaded again, the window shows what was saved.
    auto* g = new frmKayttajakohtainenLevyasema;
    EXPECT_TRUE(g->optHakemistopolku->isChecked());
    // The path is saved with its variable unexpanded; %HOME% is replaced when the folder is asked
    // for, as the check of fe_LokaaliLevyasema above shows.
    EXPECT_EQ(g->cboHakemistopolku->currentText(), QStringLiteral("%HOME%/oma"));
    EXPECT_TRUE(g->chkKaytaChromea->isChecked());
    g->cmdPeruuta_Click();
}

TEST(Kayttajakohtainen, PilviasetusNapista)
{
    KayttajaYmparisto y;
    // Set before the window is created, because the button's visibility is checked without any
    // further call. It is unset right after the click so that later tests do not see a remote
    // session.
    qputenv("XRDP_SESSION", "1");
    auto* f = new frmKayttajakohtainenLevyasema;
    EXPECT_FALSE(f->cmdAsetaMCPilvi->isHidden());
    EXPECT_TRUE(f->cmdAsetaMCPilvi->isEnabled());
    SkriptatutVastaukset ui;
    f->cmdAsetaMCPilvi_Click();
    qunsetenv("XRDP_SESSION");
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Pilveksi on asetettu nyt MC Pilvi")));
    EXPECT_FALSE(f->cmdAsetaMCPilvi->isEnabled());
    EXPECT_TRUE(f->chkKaytaChromea->isChecked());
    // The click writes the Chrome choice to the settings file at once, without OK. The default
    // given here is false, so true can come only from the file.
    EXPECT_TRUE(LomakkeenValintaruutu(KayttajaasetustenTiedosto(), QStringLiteral("chkKaytaChromea"), false));
    Unload(f);
}

TEST(Kayttajakohtainen, HakemistopolunTestaus)
{
    KayttajaYmparisto y;
    auto* f = new frmKayttajakohtainenLevyasema;
    f->cboHakemistopolku->setCurrentText(QStringLiteral("%HOME%"));
    f->cmdTestaaHakemistoPolku_Click();
    EXPECT_TRUE(f->lblHakemistopolku->text().endsWith(QStringLiteral(" <<== OK")));
    SkriptatutVastaukset ui;
    // The missing folder brings up a message, so its answer is queued before the click. The button
    // tests the text in the box as it stands; nothing is saved first.
    ui->Vastaa(vbOK, QStringLiteral("Määrittämääsi hakemistoa ei löytynyt. Tarkista!"));
    f->cboHakemistopolku->setCurrentText(QStringLiteral("%HOME%/ei-ole"));
    f->cmdTestaaHakemistoPolku_Click();
    EXPECT_TRUE(f->lblHakemistopolku->text().endsWith(QStringLiteral(" <<== EI OLE!")));
    Unload(f);
}

}  // namespace
