// The destination dialog of the VAT calculation.
#include "tyvi_apu.h"

#include "support/tiedostoapu.h"

#include "platform/forms/ikkunat.h"
#include "vatreturn/formALVminne.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the destination dialog the way an output uses it: AlvMinne() gives the one window shared
// within a run, and Kohde() and Valinnat() read the choices back. The first test pins the state of
// a first use. The second saves, unloads and loads again, which separates what the settings file
// keeps from what starts over. A loaded dialog would carry its state into the next test, so
// TearDown unloads it by name before the base class cleans up.
class AlvMinneTesti : public TyviTesti {
protected:
    void TearDown() override
    {
        Unload(QStringLiteral("formALVminne"));
        TyviTesti::TearDown();
    }
};

TEST_F(AlvMinneTesti, EnsimmainenKaytto)
{
    formALVminne& w = AlvMinne();
    EXPECT_TRUE(w.optPaperille->isChecked());
    EXPECT_TRUE(w.chkAvaaAlvMuistioon->isChecked());
    EXPECT_TRUE(w.opt2017->isChecked());
    EXPECT_FALSE(w.fraKorjaus->isHidden());
    EXPECT_TRUE(w.lblKorjaus->isHidden());  // the tip shows only after a change of model
    EXPECT_TRUE(w.optAlkuperainen->isChecked());
    EXPECT_FALSE(w.chkALValarajahuojennus->isChecked());
    EXPECT_FALSE(w.cboALValarajahuojennus->isEnabled());
    EXPECT_EQ(w.cboALValarajahuojennus->count(), 5);
    EXPECT_EQ(w.cboALValarajahuojennus->currentText(),
              QString::fromUtf8("(en ilmoita kenttää 336 alarajahuojennuksen hakemisen syy)"));
    EXPECT_TRUE(w.chkALValarajahuojennus->text().contains(QStringLiteral("tähän veroilmoitukseen")));
    EXPECT_FALSE(w.chkALValarajahuojennus->text().contains(QStringLiteral("kausi")));
    EXPECT_TRUE(w.cmdEnd->isHidden());
    EXPECT_EQ(w.Kohde().kohde, QStringLiteral("paperille"));

    // A name typed in while paper is chosen turns the destination to the file.
    w.textTiedosto->setText(QStringLiteral("Alv/Maaliskuu.TXT"));
    EXPECT_TRUE(w.optLevylle->isChecked());
    EXPECT_EQ(w.Kohde().tiedosto, QStringLiteral("Alv/Maaliskuu.TXT"));
}

TEST_F(AlvMinneTesti, TallennusJaPalautus)
{
    {
        formALVminne& w = AlvMinne();
        w.opt2016->setChecked(true);
        EXPECT_TRUE(w.fraKorjaus->isHidden());
        EXPECT_TRUE(w.lblKorjaus->isHidden());
        // The choice counts although its frame is hidden under the 2016 model: Valinnat() below
        // gives 2 for it.
        w.optVerotarkastus->setChecked(true);
        w.chkALValarajahuojennus->setChecked(true);
        EXPECT_TRUE(w.cboALValarajahuojennus->isEnabled());
        w.cboALValarajahuojennus->setCurrentIndex(2);
        w.textTiedosto->setText(gTyoKansio + QStringLiteral("Alv.txt"));
        w.chkKirjausketju->setChecked(true);
        // Accepting leaves gPeruttu at 0 and writes the file; cmndEi_Click further down sets it to
        // -1.
        w.cmndKylla_Click();
        EXPECT_EQ(gPeruttu, 0);
        // The same window within the run keeps the reason.
        EXPECT_EQ(AlvMinne().Valinnat().korjaus, 2);
        // Without the unload the next AlvMinne() would hand back this same window, and the checks
        // below would prove nothing about the file.
        Unload(&w);
    }
    ASSERT_TRUE(QFile::exists(AlvMinneTiedosto()));

    formALVminne& w = AlvMinne();  // loaded hidden, as an output reads it
    EXPECT_TRUE(w.opt2016->isChecked());
    EXPECT_TRUE(w.fraKorjaus->isHidden());
    EXPECT_TRUE(w.optAlkuperainen->isChecked());  // every load starts as a first return
    const KausiveroValinnat v = w.Valinnat();
    EXPECT_TRUE(v.huojennus);
    EXPECT_EQ(v.huojennusSyy, 2);
    EXPECT_TRUE(v.huojennusTeksti.startsWith(QStringLiteral("2 - haen")));
    // The correction was 2 before the unload. It falls back to 0, while the relief reason 2 comes
    // back from the file.
    EXPECT_EQ(v.korjaus, 0);
    EXPECT_TRUE(v.kirjausketju);
    EXPECT_TRUE(w.cboALValarajahuojennus->isEnabled());
    const AlvLaskelmaKohde k = w.Kohde();
    EXPECT_EQ(k.kohde, QStringLiteral("levylle"));
    EXPECT_EQ(k.tiedosto, gTyoKansio + QStringLiteral("Alv.txt"));
    // Going from 2016 to 2017 is the change of model that brings out the tip as well as the frame.
    w.opt2017->setChecked(true);
    EXPECT_FALSE(w.fraKorjaus->isHidden());
    EXPECT_FALSE(w.lblKorjaus->isHidden());

    // "&Ei" saves nothing.
    const QByteArray ennen = Lue(AlvMinneTiedosto());
    // Makes the dialog differ from the file, so that a save would show in the byte comparison.
    w.optRuudulle->setChecked(true);
    w.cmndEi_Click();
    EXPECT_EQ(gPeruttu, -1);
    EXPECT_EQ(Lue(AlvMinneTiedosto()), ennen);
}

}  // namespace
