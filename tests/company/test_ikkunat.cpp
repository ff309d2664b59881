#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/frmSalaSanat.h"
#include "company/kirjautuminen.h"
#include "kirjanpito.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"

#include <QAction>
#include <QDir>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
struct Juuri : TestiDatajuuri {
    Juuri()
    {
        AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
        AlustaDatajuuri();
        gPaakayttaja = true;
    }
    ~Juuri() override
    {
        AsetaToimitetutTiedostot(QString());
        gPaakayttaja = false;
    }
};
}  // namespace

TEST(Ikkunat, YritysluetteloNayttaaPaakayttajanValikotJaHarmaaSidotutKohdat)
{
    Juuri j;
    QDir().mkpath(j.polku(QStringLiteral("firma")));
    auto* f = new formYritykset;
    EXPECT_EQ(f->gridYritykset->rowCount(), 1);
    EXPECT_TRUE(f->menuSalasanaOikeudet->isVisible());
    EXPECT_FALSE(f->menuSalasanaVaihda->isVisible());
    auto* muistio = Kontrolli<QAction>(f, QStringLiteral("mnuTamlorMuistio"));
    ASSERT_NE(muistio, nullptr);
    EXPECT_FALSE(muistio->isEnabled());
    AsetaToiminto(QStringLiteral("TamlorMuistio"), [](const QString&) {});
    EXPECT_TRUE(muistio->isEnabled());
    PoistaToiminto(QStringLiteral("TamlorMuistio"));
    EXPECT_TRUE(Kontrolli<QAction>(f, QStringLiteral("mnuTiedostoKorjaa"))->isEnabled());
    gYrityksetSuljetaanTahallaan = true;
    delete f;
    gYrityksetSuljetaanTahallaan = false;
}

TEST(Ikkunat, KayttajaikkunaNayttaaMaskinJaUusiSalasanaKorvaaVainOmanRivinsa)
{
    Juuri j;
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha"));
    frmSalaSanat w;
    ASSERT_EQ(w.grd->rowCount(), 2);  // anna and the empty row for a new user
    EXPECT_EQ(w.grd->item(0, 1)->text(), QStringLiteral("********"));
    w.grd->item(1, 0)->setText(QStringLiteral("olli"));
    w.grd->model()->setData(w.grd->model()->index(1, 1), QStringLiteral("uusi"), Qt::UserRole);
    w.grd->model()->setData(w.grd->model()->index(1, 1), true, Qt::UserRole + 2);
    w.cmdTallenna_Click();
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha")));
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("olli"), QStringLiteral("uusi")));
}
