// The windows of the VAT returns: journal choice, relief table, bundle.
#include "tyvi_apu.h"

#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "support/skripti.h"
#include "vatreturn/frmALValarajahuojennus.h"
#include "vatreturn/frmKausiveroPvkt.h"
#include "vatreturn/frmYhteinenKysyTiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QRadioButton>

namespace {

// Adds nothing to TyviTesti. The name of its own keeps the window tests in one suite, with the
// setup and teardown of the base.
class IkkunaTesti : public TyviTesti {};

TEST_F(IkkunaTesti, PaivakirjavalintaTarkistaaJaTallentaaOKssa)
{
    // One posting gives the journal something to date. The update then moves it to the end of
    // 2009, which is what brings up the question about years before 2010.
    Kirjaa("3010", false, 100);
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '31.12.2009'").arg(Lainaa(taulu)));
    auto* w = new frmKausiveroPvkt;
    ASSERT_EQ(w->Rivit().size(), 1u);
    {
        // No row is marked yet, so OK has to answer with the request to choose and leave the
        // window usable for the next steps.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, "Valitse päiväkirjat mustaamalla");
        w->cmndOK_Click();
    }
    w->Merkitse(0, Qt::NoModifier);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "ennen vuotta 2010");
        w->cmndOK_Click();
    }
    // Answering No must stop OK before the choice is saved, and the missing file shows that it
    // did.
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + "kausvali.oma"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "ennen vuotta 2010");
        // Set just before the accepted OK, so the Q read from the second window has to come from
        // the saved choice.
        w->optVuosineljannes->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(gPeruttu, 0);
    EXPECT_TRUE(QFile::exists(kp.yritysKansio() + "kausvali.oma"));
    Unload(w);

    // The next load restores the options and the marks.
    auto* u = new frmKausiveroPvkt;
    EXPECT_EQ(u->Tyyppi(), QLatin1Char('Q'));
    ASSERT_EQ(u->Valitut().size(), 1u);
    EXPECT_EQ(u->Valitut()[0].taulukko, taulu);
    Unload(u);
}

TEST_F(IkkunaTesti, HuojennusLasketaanSarakkeenMuokkauksesta)
{
    auto* w = new frmALValarajahuojennus;
    EXPECT_TRUE(QFile::exists(kp.yritysKansio() + "alvalara.oma"));
    w->grd->Columns(0).SetValue("2021");
    w->grd->Columns(1).SetValue(20000);
    w->grd->Columns(2).SetValue(3000);
    // The handler is called directly with the tax column. For 2021 the relief shrinks evenly from
    // 15000 to 30000 of turnover: 3000 * (30000 - 20000) / 15000 = 2000.
    w->grd_AfterColEdit(2);
    EXPECT_DOUBLE_EQ(w->grd->Columns(3).Value().toDouble(), 2000);
    // Keyed by hand: left as typed.
    w->optKasin->setChecked(true);
    w->grd->Columns(3).SetValue(123);
    w->grd_AfterColEdit(2);
    EXPECT_DOUBLE_EQ(w->grd->Columns(3).Value().toDouble(), 123);
    Unload(w);
}

TEST_F(IkkunaTesti, KohdeikkunaMuistaaValinnatJaKieltaaQop)
{
    auto* w = new frmYhteinenKysyTiedosto;
    EXPECT_FALSE(w->cboALValarajahuojennus->isEnabled());
    w->txtTiedosto->setText(kp.yritysKansio() + "uusi/Firm2503.100");
    // Upper case on purpose: the extension must be refused however it is written.
    w->txtTiedostoVarmKop->setText("alv2503.QOP");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, "qop on kirjanpitotietokannan tarkenne");
        w->cmdJatka_Click();
    }
    w->txtTiedostoVarmKop->setText("alv2503.oma");
    w->chkALValarajahuojennus->setChecked(true);
    w->cboALValarajahuojennus->setCurrentIndex(2);
    // Now both targets are acceptable. The folder uusi does not exist before this call, so the
    // click has to create it.
    w->cmdJatka_Click();
    EXPECT_EQ(gPeruttu, 0);
    EXPECT_TRUE(QFileInfo(kp.yritysKansio() + "uusi").isDir());
    Unload(w);
    auto* u = new frmYhteinenKysyTiedosto;
    EXPECT_TRUE(u->cboALValarajahuojennus->isEnabled());
    EXPECT_EQ(u->Valinnat().huojennusSyy, 2);
    EXPECT_EQ(u->txtTiedosto->text(), kp.yritysKansio() + "uusi/Firm2503.100");
    Unload(u);
}

}  // namespace
