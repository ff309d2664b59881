// The period list window as the user works it: a row and a column chosen,
// the button and the delete menu item with its questions.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "kirjanpito.h"
#include "periods/formVelhoTpr.h"
#include "periods/formYritysluettelo.h"
#include "periods/tilikausiluettelo.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusasetukset.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/toiminnot.h"
#include "skripti.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class Luetteloikkuna : public ::testing::Test {
protected:
    Luetteloikkuna()
    {
        kp.suljeDb();
        {
            auto db = Tietokanta::Avaa(kp.tietokantaPolku());
            LisaaOmatTiedot(*db, QStringLiteral("Testi Oy"), QStringLiteral("2026"), QString());
        }
        LuoTilikaudenTietokanta(kp.yritysKansio() + QStringLiteral("kausi2025.qop"));
    }
    TestiKirjanpito kp;
};

}  // namespace

TEST_F(Luetteloikkuna, NappiAvaaValitunSarakkeenVaiheeseen)
{
    QString vaihe;
    AsetaToiminto(QStringLiteral("VaihdaTyovaihe"), [&](const QString& v) { vaihe = v; });
    AsetaToiminto(QStringLiteral("NaytaPaaikkuna"), [](const QString&) {});
    formYritysluettelo w;
    ASSERT_EQ(w.Rivimaara(), 2);
    const struct {
        int sarake;
        const char* vaihe;
    } tapaukset[] = {{sarRunko, "tpr"}, {sarKartta, "tka"}};
    for (const auto& t : tapaukset) {
        vaihe.clear();
        w.ValitseTiedosto(QStringLiteral("kausi2026.qop"));
        w.gridYritysluettelo->SetCol(t.sarake);
        w.cmndKirjaaYritysta->click();
        EXPECT_EQ(vaihe, t.vaihe);
        EXPECT_EQ(gTilikausiTietokanta, kp.tietokantaPolku());
    }
    PoistaToiminto(QStringLiteral("VaihdaTyovaihe"));
    PoistaToiminto(QStringLiteral("NaytaPaaikkuna"));
}

// The period list comes up after the period was left and the backup
// offered: its "Vaihda yritys" goes to the company list without a second offer.
TEST_F(Luetteloikkuna, YrityksenVaihtoEiTarjoaVarmuuskopiotaUudelleen)
{
    QStringList kutsut;
    AsetaToiminto(QStringLiteral("PalaaYritysluetteloon"), [&](const QString& a) { kutsut << a; });
    auto* w = new formYritysluettelo;
    QPointer<formYritysluettelo> vahti(w);
    w->menuYritysVaihdaYritys_Click();
    EXPECT_EQ(kutsut, QStringList{kIlmanVarmuuskopiota});
    PoistaToiminto(QStringLiteral("PalaaYritysluetteloon"));
    delete vahti.data();
}

// The period that was open stays chosen when the list comes back, though
// newer files (the parts of a split) lie beside it.
TEST_F(Luetteloikkuna, AvoinKausiPysyyValittuna)
{
    const QString osa = kp.yritysKansio() + QStringLiteral("kaus2026aik.qop");
    LuoTilikaudenTietokanta(osa);
    auto muutettu = [](const QString& polku, const QDateTime& aika) {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(aika, QFileDevice::FileModificationTime));
    };
    muutettu(kp.tietokantaPolku(), QDateTime::currentDateTime().addSecs(-3600));
    muutettu(osa, QDateTime::currentDateTime().addSecs(60));
    gTilikausiTietokanta = kp.tietokantaPolku();
    formYritysluettelo w;
    TilikausiRivi r;
    ASSERT_TRUE(w.ValittuRivi(r));
    EXPECT_EQ(r.sarakkeet[sarTiedosto], QFileInfo(kp.tietokantaPolku()).fileName());
}

TEST_F(Luetteloikkuna, PoistoKysyyJaEiOletuksena)
{
    formYritysluettelo w;
    QAction* poista = w.valikot->findChild<QAction*>(QStringLiteral("mnuPoistaTilikausi"));
    ASSERT_TRUE(poista);
    const QString p = kp.yritysKansio() + QStringLiteral("kausi2025.qop");
    w.ValitseTiedosto(QStringLiteral("kausi2025.qop"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Poistetaanko tilikausi"));
        poista->trigger();
        EXPECT_EQ(ui->Naytetyt().first().tyyli & vbDefaultButton2, vbDefaultButton2);
    }
    EXPECT_TRUE(QFile::exists(p));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistetaanko tilikausi"));
        poista->trigger();
    }
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_TRUE(QFile::exists(kp.tietokantaPolku()));
}

// Esc in the wizard's frame step leaves the wizard open (the program does not
// end); "Keskeytä" leaves the step.
TEST(Velho, EscRunkovaiheessaEiLopetaOhjelmaa)
{
    int lopetettu = 0;
    AsetaToiminto(QStringLiteral("Lopeta"), [&](const QString&) { ++lopetettu; });
    AsetaToiminto(QStringLiteral("NaytaPaaikkuna"), [](const QString&) {});
    QPointer<formVelhoTpr> w = new formVelhoTpr;
    w->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
    QApplication::processEvents();
    EXPECT_EQ(lopetettu, 0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->cmndKeskeyta->click();
    QApplication::processEvents();
    EXPECT_EQ(lopetettu, 0);
    EXPECT_TRUE(!w || !w->isVisible());
    delete w.data();
    PoistaToiminto(QStringLiteral("Lopeta"));
    PoistaToiminto(QStringLiteral("NaytaPaaikkuna"));
}
