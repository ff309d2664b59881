// The VAT option dialogs over a company folder: defaults, what OK writes,
// what the VAT routines then read, and a store that fails.
#include "common/pulmavahti.h"
#include "journal/pvk_apu.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alvasetusikkunat.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvapu.h"
#include "vat/alvasetukset.h"
#include "vat/bruttooikaisu.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// The helpers reach the one-line option files directly by name. A test can thus check what a
// dialog wrote apart from what the reading functions make of it, or plant a value that no dialog
// would store.
class AsetusTesti : public PvkTesti {
protected:
    QString Polku(const char* nimi) const { return kp.yritysKansio() + QString::fromLatin1(nimi); }
    QStringList Rivit(const char* nimi) const { return LueRivit(Polku(nimi)); }
    void Kirjoita(const char* nimi, const QString& arvo) { KirjoitaRivit(Polku(nimi), {arvo}); }
};

TEST_F(AsetusTesti, IlmanTiedostojaOletukset)
{
    auto* netto = new formNetto;
    EXPECT_TRUE(netto->optNettoPaalla->isChecked());
    EXPECT_FALSE(netto->optEnsi->isChecked());
    EXPECT_FALSE(netto->optTilinnimi->isChecked());
    auto* brutto = new formBruttoSelite;
    EXPECT_TRUE(brutto->optSelite1->isChecked());
    EXPECT_FALSE(brutto->chkOsittaisAlv->isChecked());
    EXPECT_EQ(brutto->txtOsittaisAlv->text(), QStringLiteral("100"));
    EXPECT_FALSE(brutto->txtOsittaisAlv->isEnabled());
    auto* laji = new frmALVtositelaji;
    EXPECT_TRUE(laji->txtTositelaji->text().isEmpty());
    auto* velv = new formALVvelvollinen;
    EXPECT_TRUE(velv->optKylla->isChecked());
    auto* neg = new formALVedtilik;
    EXPECT_TRUE(neg->chckNegMukaan->isChecked());
    // The windows were created with new and are released through Unload, not by delete.
    for (QWidget* w : std::initializer_list<QWidget*>{netto, brutto, laji, velv, neg}) Unload(w);
}

TEST_F(AsetusTesti, OKKirjoittaaJaLukijatNakevat)
{
    // An arbitrary value set before the dialogs run and compared at the end: pressing OK must
    // leave this global alone.
    gPeruttu = 7;
    {
        auto* w = new formNetto;
        w->optNettoPoissa->setChecked(true);
        w->optTilinnimi->setChecked(true);
        w->cmndOK_Click();
    }
    // The switch is stored as "0" for off and "-1" for on, whereas the other options below are
    // stored as words. File and reader are both checked, so a change made to just one side is
    // caught.
    EXPECT_EQ(Rivit("netto.oma"), QStringList{"0"});
    EXPECT_EQ(Rivit("nettosel.oma"), QStringList{"tilinnimi"});
    EXPECT_FALSE(NettokirjausPaalla());
    EXPECT_TRUE(NettoSeliteTilinnimi());
    {
        auto* w = new formNetto;  // reopens with what was stored
        EXPECT_TRUE(w->optNettoPoissa->isChecked());
        EXPECT_TRUE(w->optTilinnimi->isChecked());
        w->optNettoPaalla->setChecked(true);
        w->optEnsi->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(Rivit("netto.oma"), QStringList{"-1"});
    EXPECT_EQ(Rivit("nettosel.oma"), QStringList{"ensi"});
    EXPECT_TRUE(NettokirjausPaalla());
    EXPECT_FALSE(NettoSeliteTilinnimi());

    {
        auto* w = new formBruttoSelite;
        w->chkOsittaisAlv->setChecked(true);
        EXPECT_TRUE(w->txtOsittaisAlv->isEnabled());
        w->txtOsittaisAlv->setText(QStringLiteral("40"));
        w->optSelite2->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(Rivit("brseli2.oma"), QStringList{"kyllä"});
    EXPECT_TRUE(BruttoSeliteTilinnimet());
    // The share comes back as the text typed, inside an optional.
    EXPECT_EQ(bruttooikaisu::OsittainenOsuus(), std::optional<QString>(QStringLiteral("40")));

    {
        auto* w = new formALVvelvollinen;
        w->optEi->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(Rivit("alvvelvo.oma"), QStringList{"ei"});
    EXPECT_FALSE(AlvVelvollinen());
    {
        auto* w = new formALVedtilik;
        w->chckNegMukaan->setChecked(false);
        w->cmndOK_Click();
    }
    EXPECT_EQ(Rivit("alvneg.oma"), QStringList{"ei"});
    EXPECT_FALSE(AlvNegMukaan());
    {
        auto* w = new formALVedtilik;
        EXPECT_FALSE(w->chckNegMukaan->isChecked());
        w->chckNegMukaan->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(Rivit("alvneg.oma"), QStringList{"kyllä"});
    EXPECT_EQ(gPeruttu, 7);
}

TEST_F(AsetusTesti, NettoIlmanSeliteValintaaEiKoskeSelitetiedostoon)
{
    // The stored word is neither of the two the dialog knows, so it opens with no button chosen.
    // OK then has no choice to write and leaves the word as it is, while netto.oma still gets its
    // default "-1".
    Kirjoita("nettosel.oma", QStringLiteral("jotain"));
    auto* w = new formNetto;
    EXPECT_FALSE(w->optEnsi->isChecked() || w->optTilinnimi->isChecked());
    w->cmndOK_Click();
    EXPECT_EQ(Rivit("nettosel.oma"), QStringList{"jotain"});
    EXPECT_EQ(Rivit("netto.oma"), QStringList{"-1"});
}

TEST_F(AsetusTesti, BruttoTiedostoOhittaaLomakkeenValinnan)
{
    {
        auto* w = new formBruttoSelite;
        w->optSelite2->setChecked(true);
        w->cmndOK_Click();  // form state holds optSelite2
    }
    // The first window has left its own choice, optSelite2, in the form state. The file is then
    // changed behind it to the opposite, and the next window must follow the file.
    Kirjoita("brseli2.oma", QStringLiteral("ei"));
    auto* w = new formBruttoSelite;
    EXPECT_TRUE(w->optSelite1->isChecked());
    Unload(w);
}

TEST_F(AsetusTesti, TositelajiKentanMittaan)
{
    istunto();
    UusiPvk(QStringLiteral("tammikuu"));
    // The limit is the width of the field in the journal table, read at run time. One character
    // over it must be refused and exactly that length accepted, so both sides of the limit are
    // tried.
    const int koko = PvkKentanLeveys(istunto(), QStringLiteral("Tositelaji"));
    ASSERT_GT(koko, 0);
    QPointer<frmALVtositelaji> w = new frmALVtositelaji;
    w->txtTositelaji->setText(QString(koko + 1, QLatin1Char('X')));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tositelajin enimmäispituus on %1").arg(koko));
        w->cmdOK_Click();
    }
    // This is an assertion because the window is used again below. If the refusal had closed it,
    // the QPointer would be null by then.
    ASSERT_TRUE(IsLoaded(QStringLiteral("frmALVtositelaji")));
    EXPECT_FALSE(QFile::exists(Polku("alvtlaji.oma")));
    w->txtTositelaji->setText(QString(koko, QLatin1Char('Y')));
    w->cmdOK_Click();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmALVtositelaji")));
    EXPECT_EQ(ALVtositelaji(istunto()), QString(koko, QLatin1Char('Y')));
    EXPECT_EQ((new frmALVtositelaji)->txtTositelaji->text(), QString(koko, QLatin1Char('Y')));
    // The window created in the comparison above is held by no variable, so it is released here
    // with all other open ones.
    UnloadAllModal();
}

TEST_F(AsetusTesti, PeruutaEiKirjoita)
{
    QPointer<formALVvelvollinen> w = new formALVvelvollinen;
    w->optEi->setChecked(true);
    // As with OK, cancelling must not touch this global; the value 3 is there only to be
    // recognised afterwards.
    gPeruttu = 3;
    w->cmndPeruuta->click();
    EXPECT_FALSE(IsLoaded(QStringLiteral("formALVvelvollinen")));
    EXPECT_FALSE(QFile::exists(Polku("alvvelvo.oma")));
    EXPECT_EQ(gPeruttu, 3);
}

// A store that fails (here the file's place is taken by a folder): the
// failure is shown and the dialog stays open with the choice.
TEST_F(AsetusTesti, EpaonnistunutTallennusNaytetaanJaIkkunaJaaAuki)
{
    // A folder with the name of the option file makes opening it for writing fail, whatever rights
    // the test runs with.
    ASSERT_TRUE(QDir().mkpath(Polku("alvvelvo.oma")));
    ASSERT_TRUE(QDir().mkpath(Polku("netto.oma")));
    PulmaVahti vahti;
    QPointer<formALVvelvollinen> v = new formALVvelvollinen;
    v->optEi->setChecked(true);
    v->cmndOK_Click();
    QPointer<formNetto> n = new formNetto;
    n->optNettoPoissa->setChecked(true);
    n->cmndOK_Click();
    // One failure for each dialog: a failed store must be shown once, not swallowed and not
    // repeated.
    EXPECT_EQ(vahti.naytot.size(), 2);
    ASSERT_TRUE(IsLoaded(QStringLiteral("formALVvelvollinen")));
    ASSERT_TRUE(IsLoaded(QStringLiteral("formNetto")));
    EXPECT_TRUE(v->optEi->isChecked());
    EXPECT_TRUE(QFileInfo(Polku("alvvelvo.oma")).isDir());
    // Both windows are still open after the failed store, so the test has to release them itself.
    Unload(v);
    Unload(n);
}

}  // namespace
