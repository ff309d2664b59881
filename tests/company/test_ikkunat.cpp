#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/frmSalaSalli.h"
#include "company/frmSalaSanat.h"
#include "company/oikeudet.h"
#include "company/kirjautuminen.h"
#include "kirjanpito.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/nappainlahetys.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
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
    // The entries the menu never shows; the restore of a company from its backup stays.
    EXPECT_FALSE(Kontrolli<QAction>(f, QStringLiteral("mnuKaannaTilirunko"))->isVisible());
    EXPECT_TRUE(Kontrolli<QAction>(f, QStringLiteral("mnuLuoYritysVarmuuskopiostaan"))->isVisible());
    gYrityksetSuljetaanTahallaan = true;
    delete f;
}

// Enter in the search box searches ("&Etsi" is the default button while the
// box has the focus); the search wraps to the top.
TEST(Ikkunat, EnterHakukentassaEtsii)
{
    Juuri j;
    for (const char* n : {"alfa", "beeta", "gamma"}) {
        QDir().mkpath(j.polku(QString::fromLatin1(n)));
        KirjoitaTeksti(j.polku(QString::fromLatin1(n) + QStringLiteral("/perus.oma")),
                       QStringLiteral("txtTieto(13) = ") + QString::fromLatin1(n) + QStringLiteral(" Oy\r\n"));
    }
    auto* f = new formYritykset;
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(f->gridYritykset->rowCount(), 3);
    f->gridYritykset->setCurrentCell(0, 0);
    f->txtEtsiYhtio->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->txtEtsiYhtio->hasFocus());
    for (const auto& [teksti, rivi] : {std::pair{"gamma", 2}, std::pair{"Oy", 0}, std::pair{"beet", 1}}) {
        SCOPED_TRACE(teksti);
        f->txtEtsiYhtio->setText(QString::fromLatin1(teksti));
        QTest::keyClick(f->txtEtsiYhtio, Qt::Key_Return);
        EXPECT_EQ(f->NykyinenRivi(), rivi);
        EXPECT_TRUE(f->isVisible());  // not entered into a company
    }
    gYrityksetSuljetaanTahallaan = true;
    delete f;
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

namespace {
// Shows a window as the active one, so its access keys work.
void NaytaAktiivisena(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
}  // namespace

TEST(Ikkunat, KayttajaikkunaTallentaaNappaimillaKirjoitetunSalasanan)
{
    Juuri j;
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha"));
    frmSalaSanat w;
    NaytaAktiivisena(&w);
    // A new user and a changed password, typed and saved by keys alone: the
    // last password is still in its cell editor when Alt+T is pressed.
    w.grd->setCurrentCell(1, 0);
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("olli{TAB}uusi")));
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("%T")));
    QTRY_VERIFY(!w.isVisible());
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("olli"), QStringLiteral("uusi")));
    EXPECT_FALSE(ss_TarkistaHenkilonSalasana(QStringLiteral("olli"), QString()));

    frmSalaSanat v;
    NaytaAktiivisena(&v);
    v.grd->setCurrentCell(0, 1);
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("toinen%T")));
    QTRY_VERIFY(!v.isVisible());
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("toinen")));
    EXPECT_FALSE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha")));
}

// A stored password's cell opened and left without typing, then saved by
// keys or by mouse, keeps the password: no one logs in with an empty one.
TEST(Ikkunat, KayttajaikkunaEiMuutaSalasanaaAvatustaJaTyhjanaJatetystaSolusta)
{
    Juuri j;
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha"));
    for (const bool nappaimin : {true, false}) {
        SCOPED_TRACE(nappaimin ? "F2 ja Alt+T" : "kaksoisnapsautus ja Tallenna");
        frmSalaSanat w;
        NaytaAktiivisena(&w);
        w.grd->setFocus();
        w.grd->setCurrentCell(0, 1);
        const QModelIndex solu = w.grd->model()->index(0, 1);
        const auto muokkain = [&] { return w.grd->indexWidget(solu); };
        if (nappaimin) {
            ASSERT_TRUE(LahetaNappainjono(QStringLiteral("{F2}")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return muokkain() != nullptr; }, 2000));
            ASSERT_TRUE(LahetaNappainjono(QStringLiteral("%T")));
        } else {
            const QPoint kohta = w.grd->visualRect(solu).center();
            QTest::mouseClick(w.grd->viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
            QTest::mouseDClick(w.grd->viewport(), Qt::LeftButton, Qt::NoModifier, kohta);
            ASSERT_TRUE(QTest::qWaitFor([&] { return muokkain() != nullptr; }, 2000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == muokkain(); }, 2000));
            QTest::mouseClick(w.cmdTallenna, Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 2000));
        EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha")));
        EXPECT_FALSE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QString()));
    }
    // The routine that stores the list keeps the rule whatever a window hands it.
    QList<KayttajaRivi> rivit = LueKayttajarivit();
    ASSERT_EQ(rivit.size(), 1);
    rivit[0].salasanaVaihdettu = true;
    rivit[0].uusiSalasana.clear();
    EXPECT_EQ(TallennaKayttajarivit(rivit), QString());
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("vanha")));
}

TEST(Ikkunat, OikeusikkunaTallentaaNappaimillaKirjoitetunRastin)
{
    Juuri j;
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QString());
    for (const char* k : {"A1", "B2"})
        QDir().mkpath(j.polku(QString::fromLatin1(k)));
    const auto saa = [&](const char* kansio) {
        return ss_OnkoHenkilolleSallittuKansio(QStringLiteral("anna"), j.polku(QString::fromLatin1(kansio)));
    };
    ASSERT_FALSE(saa("A1"));
    frmSalaSalli w;
    NaytaAktiivisena(&w);
    w.lstHenkilot->setCurrentRow(0);
    ASSERT_EQ(w.grd->rowCount(), 2);
    w.grd->setFocus();
    w.grd->setCurrentCell(0, 2);
    // The save is checked as soon as the button has run.
    QSignalSpy tallennettu(w.cmdTallenna, &QPushButton::clicked);
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("x%T")));
    ASSERT_TRUE(tallennettu.wait(2000));
    EXPECT_TRUE(saa("A1"));
    EXPECT_FALSE(saa("B2"));

    // A tick cleared by keys goes the same way.
    w.grd->setFocus();
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("{F2}{BACKSPACE}%T")));
    ASSERT_TRUE(tallennettu.wait(2000));
    EXPECT_FALSE(saa("A1"));
}
