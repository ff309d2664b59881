// Windows of the journal phase × ways of closing: a value typed into a grid
// and the window closed at once is stored; the helper windows of the journal
// only minimise on their close box and keep the edit pending until the phase
// unloads them.
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "common/globals.h"
#include "entry/formKirjausmakrot.h"
#include "entry/frmIskusana.h"
#include "entry/iskusanat.h"
#include "journal/pvkrivi.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

class SulkemisTesti : public KirjausvaiheTesti {
protected:
    void SetUp() override
    {
        KirjausvaiheTesti::SetUp();
        gTyoKansio = kp.yritysKansio();
        SuljeIskusanat();
        gTyovaihe = QStringLiteral("pvk");
    }
    void TearDown() override
    {
        gTyovaihe.clear();
        SuljeIskusanat();
        KirjausvaiheTesti::TearDown();
    }
    QString Arvo(const QString& sql) { return db().Arvo(sql).toString(); }
};

TEST_F(SulkemisTesti, IskusanaTallentuuSuljettaessa)
{
    const struct {
        const char* nimi;
        std::function<void(frmIskusana*)> sulje;
    } tavat[] = {
        {"Sulje", [](frmIskusana* w) { w->cmdSulje->click(); }},
        {"sulkuruutu", [](frmIskusana* w) { w->close(); }},
    };
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        SkriptatutVastaukset ui;
        auto* w = new frmIskusana;
        w->show();
        Nappailija nappaile(w->grdIskusana);
        w->grdIskusana->SiirryRiville(w->datIskusana()->RecordCount(), 0);
        const QString sana = QStringLiteral("pankki_") + QString::fromUtf8(t.nimi);
        nappaile(sana + QStringLiteral("{ENTER}1910"));
        ASSERT_TRUE(w->grdIskusana->EditActive());
        t.sulje(w);
        EXPECT_EQ(IskusananTili(sana).value_or(QString()), QStringLiteral("1910"));
        Unload(w);
    }
}

// The macro and crib windows in the journal phase: the close box (also of
// the minimised icon) minimises and keeps the pending edit; the phase's
// unload stores it.
TEST_F(SulkemisTesti, MakrotJaLuntitPienenevatJaTallentavatPurettaessa)
{
    LataaIkkunat();
    OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
    const struct {
        const char* nimi;
        std::function<Tyoikkuna*()> luo;
        std::function<DataGrid*(Tyoikkuna*)> ruudukko;
        int sarake;
        QString kysely;
    } ikkunat[] = {
        {"Kirjausmakrot", [] { return new formKirjausmakrot; },
         [](Tyoikkuna* w) { return static_cast<formKirjausmakrot*>(w)->gridKirjausmakrot; }, 4,
         QStringLiteral("SELECT Selite1 FROM Kirjausmakrot ORDER BY Rivijarjestys LIMIT 1")},
        {"Lunttilista", [] { return new formKirjausluntit; },
         [](Tyoikkuna* w) { return static_cast<formKirjausluntit*>(w)->gridLuntit; }, 0,
         QStringLiteral("SELECT Lunttiteksti FROM Kirjausluntit ORDER BY Rivijarjestys LIMIT 1")},
    };
    for (const auto& i : ikkunat) {
        for (bool kuvakkeesta : {false, true}) {
            SCOPED_TRACE(std::string(i.nimi) + (kuvakkeesta ? ", kuvakkeesta" : ""));
            QPointer<Tyoikkuna> w = i.luo();
            w->Show();
            if (kuvakkeesta) AsetaIkkunanTila(w, vbMinimized);
            DataGrid* g = i.ruudukko(w);
            const QString ennen = Arvo(i.kysely);
            ASSERT_TRUE(g->SiirryRiville(0, i.sarake));
            Nappailija nappaile(g);
            const QString teksti = kuvakkeesta ? QStringLiteral("kuvakkeesta") : QStringLiteral("sulkuruudusta");
            nappaile(teksti);
            ASSERT_TRUE(g->DataChanged());
            Kehysikkuna(w)->close();
            QCoreApplication::processEvents();
            ASSERT_TRUE(w);
            EXPECT_TRUE(IsLoaded(w->objectName()));
            EXPECT_EQ(IkkunanTila(w), vbMinimized);
            EXPECT_TRUE(g->DataChanged());
            EXPECT_EQ(Arvo(i.kysely), ennen);
            Unload(w);
            EXPECT_EQ(Arvo(i.kysely), teksti);
            QCoreApplication::processEvents();
        }
    }
}

// The macro and crib windows carry the common menus of the journal phase,
// the window menu included; their close box, from the normal and from the
// maximised state, minimises them and hands the activation, and so the menu
// bar, back to the journal.
TEST_F(SulkemisTesti, MakrotJaLuntitIkkunavalikollaJaSulkuAntaaAktivoinnin)
{
    LataaIkkunat();
    OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
    const auto valikossa = [](const QString& nimi) {
        for (QAction* a : Paaikkuna()->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == nimi) return true;
        return false;
    };
    for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(new formKirjausmakrot), static_cast<Tyoikkuna*>(new formKirjausluntit)}) {
        w->Show();
        for (bool suurennettu : {false, true}) {
            SCOPED_TRACE(w->objectName().toStdString() + (suurennettu ? ", suurennettu" : ""));
            Paaikkuna()->Aktivoi(kirjaus);
            AsetaIkkunanTila(w, vbNormal);
            Paaikkuna()->Aktivoi(w);
            if (suurennettu) AsetaIkkunanTila(w, vbMaximized);
            QCoreApplication::processEvents();
            ASSERT_EQ(Paaikkuna()->AktiivinenLapsi(), w);
            for (const char* m : {"menuTyovaihe", "menuYritys", "menuIkkuna", "menuOhje"})
                EXPECT_TRUE(valikossa(QString::fromLatin1(m))) << m;
            Kehysikkuna(w)->close();
            QCoreApplication::processEvents();
            EXPECT_EQ(IkkunanTila(w), vbMinimized);
            EXPECT_EQ(Paaikkuna()->AktiivinenLapsi(), kirjaus);
            EXPECT_TRUE(valikossa(QStringLiteral("menuIkkuna")));
        }
        Unload(w);
        QCoreApplication::processEvents();
    }
}

// Enter on a typed new crib row stores it and offers the next new row.
TEST_F(SulkemisTesti, LunttilistanEnterTallentaaUudenRivin)
{
    auto* w = new formKirjausluntit;
    DataGrid* g = w->gridLuntit;
    const qint64 ennen = w->dataLuntit()->RecordCount();
    ASSERT_TRUE(g->SiirryRiville(static_cast<int>(ennen), 0));
    Nappailija nappaile(g);
    nappaile(QStringLiteral("vuokra{ENTER}"));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausluntit")).toLongLong(), ennen + 1);
    EXPECT_TRUE(g->OllaanLisaysrivilla());
    EXPECT_EQ(g->RiviIndeksi(), ennen + 1);
    Unload(w);
}

// The journal's close box only minimises it; what is typed waits.
TEST_F(SulkemisTesti, PaivakirjanSulkuruutuPienentaa)
{
    LataaIkkunat();
    OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
    DataGrid* g = kirjaus->gridPaivakirja;
    ASSERT_TRUE(g->SiirryRiville(static_cast<int>(g->tietue()->RecordCount()), kSelite1));
    Nappailija nappaile(g);
    nappaile(QStringLiteral("kesken"));
    Kehysikkuna(kirjaus)->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsLoaded(QStringLiteral("formKirjaus")));
    EXPECT_EQ(IkkunanTila(kirjaus), vbMinimized);
    EXPECT_TRUE(g->DataChanged());
}

// The journal's "&Ikkuna" menu lists the open windows of the work area by
// caption, each time it opens.
TEST_F(SulkemisTesti, PaivakirjanIkkunavalikkoLuetteleeIkkunat)
{
    LataaIkkunat();
    OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
    Paaikkuna()->Aktivoi(kirjaus);
    QCoreApplication::processEvents();
    QMenu* ikkunat = nullptr;
    for (QAction* a : Paaikkuna()->menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("menuIkkuna")) ikkunat = a->menu();
    ASSERT_NE(ikkunat, nullptr);
    emit ikkunat->aboutToShow();
    QStringList tekstit;
    for (QAction* a : ikkunat->actions()) tekstit << a->text();
    for (QWidget* w : Paaikkuna()->Lapset()) {
        QString otsikko = w->windowTitle();
        otsikko.replace(QLatin1Char('&'), QLatin1String("&&"));
        EXPECT_TRUE(std::any_of(tekstit.cbegin(), tekstit.cend(),
                                [&](const QString& t) { return t.endsWith(QLatin1Char(' ') + otsikko); }))
            << otsikko.toStdString();
    }
}

// With the macro or the crib window active the File menu still ends the
// program as the journal's does: the backup is offered with the company
// closed, then the program ends. The macro window also sets the printer and
// the print fonts.
TEST_F(SulkemisTesti, MakrojenJaLunttienTiedostoValikkoLopettaa)
{
    QStringList ajetut;
    const auto kirjaa = [&ajetut](const char* nimi) {
        AsetaToiminto(QString::fromLatin1(nimi),
                      [&ajetut, nimi](const QString& a) { ajetut << QString::fromLatin1(nimi) + QLatin1Char(':') + a; });
    };
    for (const char* n : {"TarjoaVarmuus", "Lopeta", "NaytaKirjoitinasetukset"}) kirjaa(n);
    const auto kohta = [](QWidget* w, const char* nimi) {
        QMenu* t = nullptr;
        for (QMenu* m : w->findChildren<QMenu*>())
            if (m->objectName() == QLatin1String("menuTiedosto")) t = m;
        if (!t) return static_cast<QAction*>(nullptr);
        for (QAction* a : t->actions()) {
            if (a->objectName() == QLatin1String(nimi)) return a;
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->objectName() == QLatin1String(nimi)) return b;
        }
        return static_cast<QAction*>(nullptr);
    };
    for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(new formKirjausmakrot), static_cast<Tyoikkuna*>(new formKirjausluntit)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ajetut.clear();
        QAction* lopeta = kohta(w, "menuTiedostoLopeta");
        ASSERT_NE(lopeta, nullptr);
        EXPECT_EQ(lopeta->text(), QStringLiteral("&Lopeta"));
        lopeta->trigger();
        EXPECT_EQ(ajetut, (QStringList{"TarjoaVarmuus:2", "Lopeta:"}));
        if (qobject_cast<formKirjausmakrot*>(w)) {
            QAction* kirjoitin = kohta(w, "menuTiedostoKirjoitinasetus");
            ASSERT_NE(kirjoitin, nullptr);
            EXPECT_EQ(kirjoitin->text(), QStringLiteral("Aseta &kirjoitin..."));
            kirjoitin->trigger();
            EXPECT_EQ(ajetut.value(2), QStringLiteral("NaytaKirjoitinasetukset:"));
            for (const char* f : {"menuTiedostoFonttiOtsikko", "menuTiedostoFonttiNormaali"})
                EXPECT_NE(kohta(w, f), nullptr) << f;
        }
        Unload(w);
    }
    for (const char* n : {"TarjoaVarmuus", "Lopeta", "NaytaKirjoitinasetukset"}) PoistaToiminto(QString::fromLatin1(n));
}

}  // namespace
