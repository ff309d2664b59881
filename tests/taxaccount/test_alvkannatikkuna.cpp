// The VAT rate window over a real period: seeding, cell handling, deletes,
// what the VAT routines read afterwards, and the window's place.
#include "common/pulmavahti.h"
#include "journal/pvk_apu.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "taxaccount/alvkannatikkuna.h"
#include "vat/alvkannat.h"

#include "chart/dostilikartta.h"
#include "chart/tilikarttatied.h"
#include "common/globals.h"
#include "platform/forms/toiminnot.h"
#include "support/toisenlukko.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// Each test opens the rate window over the fixture's period, drives its grid or menus, and then
// compares what SQL finds in ALVkannat with what the window shows. The window is created with a
// bare new, so a test has to end with Unload.
class KantaTesti : public PvkTesti {
protected:
    // Reads the table directly rather than through the window's recordset, so a value still
    // pending in the grid does not appear here. Rivijarjestys order makes an index in this list
    // match the row number given to Avaa.
    std::vector<std::pair<QString, double>> Kannat()
    {
        std::vector<std::pair<QString, double>> t;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys")))
            t.emplace_back(r[0].toString(), r[1].toDouble());
        return t;
    }
    formAlvPros* Ikkuna()
    {
        // Called for its side effect; the session has to exist before the window is built on it.
        istunto();
        return new formAlvPros(false);
    }
    // Rows count from zero: with the default rates, row 1 is "24". The refresh follows the move so
    // that the grid works on the row the recordset stands on.
    void Avaa(formAlvPros* w, int rivi)
    {
        w->dataAlvPros()->SetAbsolutePosition(rivi);
        w->gridAlvPros->Refresh();
    }
    // The order matters as much as the values, because other tests address "24" as row 1 and
    // expect "14" at the end.
    const std::vector<std::pair<QString, double>> oletus{{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}};
};

TEST_F(KantaTesti, PuuttuvaJaTyhjaTauluSaavatOletuskannat)
{
    for (const char* alku : {"DROP TABLE IF EXISTS ALVkannat", "DELETE FROM ALVkannat"}) {
        SCOPED_TRACE(alku);
        istunto();
        // Makes sure there is a table for the DELETE round to empty; the DROP round copes with
        // either state.
        alvkannat::Alusta(db());
        db().Suorita(QString::fromLatin1(alku));
        auto* w = Ikkuna();
        EXPECT_EQ(Kannat(), oletus);
        EXPECT_EQ(w->dataAlvPros()->RecordCount(), 4);
        EXPECT_EQ(w->gridAlvPros->Columns(0).CellText(w->dataAlvPros()->Bookmark()), QStringLiteral("255"));
        Unload(w);
    }
    istunto();
    // A single stored rate is enough to stop the seeding: the window must leave the lone 24 as it
    // is and not add the other three.
    db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24)"));
    auto* w = Ikkuna();
    EXPECT_EQ(Kannat(), (std::vector<std::pair<QString, double>>{{"24", 24}}));
    Unload(w);
}

TEST_F(KantaTesti, SolujenSiistiminen)
{
    // A code keeps only its leading whole number, so "25.7" gives "25", while "255" passes
    // unchanged. Zero and text without digits both give an empty code.
    const std::pair<const char*, const char*> koodit[] = {
        {"25.7", "25"}, {"255", "255"}, {"0", ""}, {"abc", ""}, {" 14", "14"}};
    for (const auto& [sisaan, ulos] : koodit) EXPECT_EQ(AlvKoodiSolusta(QString::fromUtf8(sisaan)), QString::fromUtf8(ulos)) << sisaan;
    // Per cents come out with two decimals and a decimal comma whichever mark was typed, and an
    // empty cell becomes "0,00" instead of staying empty.
    const std::pair<const char*, const char*> prosentit[] = {{"24,5", "24,50"}, {"24.5", "24,50"}, {"10", "10,00"}, {"", "0,00"}};
    for (const auto& [sisaan, ulos] : prosentit)
        EXPECT_EQ(AlvProsenttiSolusta(QString::fromUtf8(sisaan)), QString::fromUtf8(ulos)) << sisaan;
}

// A per cent typed with either decimal mark is stored as a number, and the
// VAT routines see the new rate at once.
TEST_F(KantaTesti, ProsenttiTallentuuLukunaJaLukijaNakeeSen)
{
    auto* w = Ikkuna();
    // The last case has a leading space and a space between the thousands; both must go before the
    // number is read, giving 1000.5.
    const std::pair<const char*, double> tapaukset[] = {{"24,5", 24.5}, {"24.5", 24.5}, {" 1 000,5", 1000.5}};
    for (const auto& [teksti, odotettu] : tapaukset) {
        SCOPED_TRACE(teksti);
        // Every round edits the same row again, so the position is set anew before column 1, the
        // per cent, is typed into.
        Avaa(w, 1);
        ASSERT_TRUE(w->gridAlvPros->SetCol(1));
        w->gridAlvPros->Columns(1).SetText(QString::fromUtf8(teksti));
        ASSERT_TRUE(w->gridAlvPros->Update());
        EXPECT_EQ(Kannat()[1], std::make_pair(QStringLiteral("24"), odotettu));
        // Looked up while the window is still open: Update alone has to be enough for the routines
        // that search a rate by its code.
        const auto kanta = EtsiALVkanta(istunto(), QStringLiteral("24"));
        ASSERT_TRUE(kanta);
        EXPECT_DOUBLE_EQ(kanta->prosentti.toDouble(), odotettu);
    }
    Unload(w);
}

TEST_F(KantaTesti, LiianPitkaKoodiTorjutaan)
{
    auto* w = Ikkuna();
    Avaa(w, 0);
    int virhe = 0;
    // The refusal arrives as a signal whose last parameter is a reference: the handler keeps the
    // error number and hands its answer, 0, back to the grid.
    QObject::connect(w->gridAlvPros, &DataGrid::Error, w, [&](int nro, const QString&, int& vastaus) {
        virhe = nro;
        vastaus = 0;
    });
    ASSERT_TRUE(w->gridAlvPros->SetCol(0));
    w->gridAlvPros->Columns(0).SetText(QStringLiteral("12345"));
    EXPECT_FALSE(w->gridAlvPros->Update());
    EXPECT_EQ(virhe, 3163);
    // Drops the refused text before the window goes, since unloading stores a row that is still
    // being edited.
    w->gridAlvPros->CancelEdit();
    EXPECT_EQ(Kannat(), oletus);
    Unload(w);
}

TEST_F(KantaTesti, PoistoSiirtaaKohdistimenJaTyhjentaaHiljaa)
{
    auto* w = Ikkuna();
    PulmaVahti vahti;
    // Deleting the last row, index 3, leaves no row at that index, so the cursor steps back to 2.
    // Deleting the first row keeps index 0, where the next rate, "24", has moved up.
    Avaa(w, 3);
    w->mnuMuokkaaPoista_Click();
    EXPECT_EQ(Kannat(), (std::vector<std::pair<QString, double>>{oletus[0], oletus[1], oletus[2]}));
    EXPECT_EQ(w->gridAlvPros->RiviIndeksi(), 2);
    Avaa(w, 0);
    w->mnuMuokkaaPoista_Click();
    EXPECT_EQ(w->gridAlvPros->RiviIndeksi(), 0);
    EXPECT_EQ(w->dataAlvPros()->Arvo(QStringLiteral("Koodi")).toString(), QStringLiteral("24"));
    // Two rates remain, 24 and 14, and these two calls remove them without the cursor being set in
    // between. That works only if each delete leaves the cursor on a row that exists.
    w->mnuMuokkaaPoista_Click();
    w->mnuMuokkaaPoista_Click();
    EXPECT_TRUE(Kannat().empty());
    w->mnuMuokkaaPoista_Click();  // nothing left: nothing happens
    EXPECT_TRUE(vahti.naytot.isEmpty());
    Unload(w);
}

// Another connection holding the write lock: the delete fails after the
// busy wait and says so instead of looking done.
TEST_F(KantaTesti, EpaonnistunutPoistoRaportoidaan)
{
    auto* w = Ikkuna();
    Avaa(w, 0);
    {
        // The inner block limits the lock's life: it is released before the table is read again
        // and the window unloaded.
        ToisenLukko toinen(kp.tietokantaPolku());
        PulmaVahti vahti;
        w->mnuMuokkaaPoista_Click();
        EXPECT_EQ(vahti.naytot.size(), 1);
    }
    EXPECT_EQ(Kannat(), oletus);
    Unload(w);
}

TEST_F(KantaTesti, PalautuksenPaikka)
{
    // The first argument is the window's height. At 410 it is still usable and there is nothing to
    // restore; at 300, as in the cases below, a new place is given.
    EXPECT_FALSE(AlvIkkunanPalautus(410, 8000, 12000));
    struct Tapaus {
        // Widths are those of the journal and the main window. The place beside the journal starts
        // at 7600 and needs 7600 + 6960 = 14560, so a main window of 14560 is just enough and
        // 14559 sends the window to the left edge at 100.
        double pvk, paa, vasen;
    } const tapaukset[] = {{5000, 12000, 100},   {6000, 12000, 100},   {8000, 16000, 7600}, {8000, 14560, 7600},
                           {8000, 14559, 100},   {8000, 12000, 100},   {12000, 12000, 100}, {12100, 12000, 100},
                           // 1024 × 768 with a journal filling the width: at the left edge, whole.
                           {15360, 15360, 100}};
    for (const Tapaus& t : tapaukset) {
        const auto p = AlvIkkunanPalautus(300, t.pvk, t.paa);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, QRectF(t.vasen, 100, 6960, 6765)) << t.pvk << " " << t.paa;
        // The right edge may touch the main window's edge but not pass it. The other bound, 7060,
        // would matter only for a main window narrower than the rate window at its leftmost place.
        EXPECT_LE(p->right(), std::max(t.paa, 100.0 + 6960));
    }
}

// The period's rate window reaches the shell through named actions: greyed
// while unregistered, called with the phase otherwise, the phase it already
// is in not entered again; "&Lopeta" offers the backup before the exit.
TEST_F(KantaTesti, ValikotNimetyinToiminnoin)
{
    formAlvPros* w = Ikkuna();
    // Finds an action by its object name, so renaming one in the window breaks this lookup even if
    // the visible text stays the same.
    const auto kohta = [&](const char* nimi) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(nimi));
        EXPECT_NE(a, nullptr) << nimi;
        return a;
    };
    EXPECT_FALSE(kohta("menuTyovaiheTpr")->isEnabled());
    EXPECT_FALSE(kohta("menuTiedostoLopeta")->isEnabled());
    EXPECT_FALSE(kohta("menuJatka")->isVisible());
    ASSERT_NE(kohta("menuYritysTaulukko"), nullptr);
    EXPECT_TRUE(kohta("menuYritysTaulukko")->isSeparator());

    QStringList kutsut;
    for (const char* nimi : {"VaihdaTyovaihe", "TarjoaVarmuus", "Lopeta", "KirjausIkkunatEkaanSuositusasetelmaan"}) {
        const QString n = QString::fromLatin1(nimi);
        // Each stub logs its name, a space and its argument, so a call without an argument ends in
        // a space, as in "Lopeta ". The name is captured by value because it lives for one loop
        // round only.
        AsetaToiminto(n, [&kutsut, n](const QString& a) { kutsut << n + QLatin1Char(' ') + a; });
    }
    EXPECT_TRUE(kohta("menuTyovaiheTpr")->isEnabled());
    const QString vaihe = gTyovaihe;
    // The stubs do not change the phase, so it stays "tka" through the whole table, and only the
    // item for that phase is expected to call nothing.
    gTyovaihe = QStringLiteral("tka");
    struct Tapaus {
        const char* kohta;
        QStringList odotus;
    } const tapaukset[] = {
        {"menuTyovaiheTka", {}},
        {"menuTyovaihePvk", {"VaihdaTyovaihe pvk"}},
        {"menuTyovaiheAva", {"VaihdaTyovaihe ava"}},
        {"menuTyovaiheTpr", {"VaihdaTyovaihe tpr"}},
        {"menuIkkunaSuositusPvk1", {"KirjausIkkunatEkaanSuositusasetelmaan "}},
        {"menuTiedostoLopeta", {"TarjoaVarmuus 2", "Lopeta "}},
    };
    for (const Tapaus& t : tapaukset) {
        kutsut.clear();
        kohta(t.kohta)->trigger();
        EXPECT_EQ(kutsut, t.odotus) << t.kohta;
    }
    // The same rule from the other side: now the journal item is silent and the chart item calls,
    // so two triggers leave one entry.
    gTyovaihe = QStringLiteral("pvk");
    kutsut.clear();
    kohta("menuTyovaihePvk")->trigger();
    kohta("menuTyovaiheTka")->trigger();
    EXPECT_EQ(kutsut, QStringList{QStringLiteral("VaihdaTyovaihe tka")});
    gTyovaihe = vaihe;
    // The stubs hold a reference to the local list, so they must be removed before the test
    // returns.
    for (const char* nimi : {"VaihdaTyovaihe", "TarjoaVarmuus", "Lopeta", "KirjausIkkunatEkaanSuositusasetelmaan"})
        PoistaToiminto(QString::fromLatin1(nimi));
    Unload(w);
}

// The model chart's rate window has no phase or company menus; its
// "&Sulje" unloads the main window before the company list is shown.
// A model chart read while the rate window is open brings its rates, and
// the window shows them at once, each row with its code and per cent.
TEST_F(KantaTesti, MallitilikartanKannatNakyvatAvoimessaIkkunassa)
{
    auto* w = Ikkuna();
    ASSERT_EQ(w->dataAlvPros()->RecordCount(), static_cast<qint64>(oletus.size()));
    ASSERT_TRUE(LueDOSistaWiniin(istunto(), QStringLiteral(TAMLOR_LAHDE_DATA "astk26.tka")));
    const auto kannat = Kannat();
    ASSERT_FALSE(kannat.empty());
    // The file's rates have to differ from the defaults; otherwise the checks below would pass
    // even if the window had not been refreshed.
    ASSERT_NE(kannat, oletus);
    ASSERT_EQ(w->dataAlvPros()->RecordCount(), static_cast<qint64>(kannat.size()));
    // Asks the grid's model, which supplies what is drawn, and does so without a refresh from the
    // test. The per cent is only required to be non-empty, since its displayed form differs from
    // the stored number.
    QAbstractItemModel* m = w->gridAlvPros->model();
    for (int i = 0; i < static_cast<int>(kannat.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->index(i, 0).data().toString(), kannat[i].first);
        EXPECT_FALSE(m->index(i, 1).data().toString().isEmpty());
    }
    Unload(w);
}

TEST_F(KantaTesti, MallinSuljePuraaPaaikkunanEnsin)
{
    istunto();
    AloitaUusiTilikartta2();
    auto* w = new formAlvPros(true);
    for (const char* nimi : {"menuJatka", "menuTyovaihe", "menuYritys", "menuIkkunaSuositusPvk1"})
        EXPECT_EQ(w->findChild<QAction*>(QString::fromLatin1(nimi)), nullptr) << nimi;
    // A plain widget is enough to play the main window, because IsLoaded goes by the registered
    // object name.
    auto* paa = new QWidget;
    paa->setObjectName(QStringLiteral("formMDI"));
    RekisteroiIkkuna(paa);
    ASSERT_TRUE(IsLoaded(QStringLiteral("formMDI")));
    // Starts as true so that the test also fails if the action is never called.
    bool paaLadattuna = true;
    int lippu = 0;
    // The state is sampled inside the callback, since only there can it be seen that the main
    // window was gone before the company list was asked for. After the trigger, either order would
    // look the same.
    AsetaToiminto(QStringLiteral("PalaaYritysluetteloon"), [&](const QString&) {
        paaLadattuna = IsLoaded(QStringLiteral("formMDI"));
        lippu = gMdiSuljetaanTahallaan;
    });
    QAction* sulje = w->findChild<QAction*>(QStringLiteral("menuTiedostoLopeta"));
    ASSERT_NE(sulje, nullptr);
    EXPECT_EQ(sulje->text(), QStringLiteral("&Sulje"));
    sulje->trigger();
    EXPECT_FALSE(paaLadattuna);
    EXPECT_EQ(lippu, -1);
    PoistaToiminto(QStringLiteral("PalaaYritysluetteloon"));
    // The flag is global and closing leaves it at -1, so it is cleared for whatever runs next.
    gMdiSuljetaanTahallaan = 0;
    Unload(w);
}

// The rate window's close box: in the journal phase it minimises the window
// (also from its icon) and keeps a typed rate pending until the phase
// unloads the window, which stores it; in the chart phase it closes the
// window and stores the rate.
TEST_F(KantaTesti, SulkuruutuPienentaaPaivakirjavaiheessaJaRiviTallentuu)
{
    PaaikkunaRunko runko;
    runko.resize(1000, 700);
    runko.show();
    const struct {
        const char* vaihe;
        bool kuvakkeesta;
        bool pienenee;
    } tapaukset[] = {{"pvk", false, true}, {"pvk", true, true}, {"tka", false, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.vaihe) + (t.kuvakkeesta ? ", kuvakkeesta" : ""));
        gTyovaihe = QString::fromLatin1(t.vaihe);
        istunto();
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi = '14'"));
        // A QPointer turns null when the window is destroyed, which lets the end of the round tell
        // whether there is still something to unload.
        QPointer<formAlvPros> w = Ikkuna();
        w->Show();
        if (t.kuvakkeesta) AsetaIkkunanTila(w, vbMinimized);
        const auto neljatoista = [this] {
            const auto k = Kannat();
            return std::count(k.begin(), k.end(), std::pair<QString, double>{"14", 14});
        };
        // Counted only after the window has opened, because opening seeds an empty table and would
        // bring a 14 of its own. The checks therefore look for one more than before, not for
        // exactly one.
        const auto ennen = neljatoista();
        DataGrid* g = w->gridAlvPros;
        // Rows count from zero, so the record count is the index of the blank row after the last
        // rate.
        ASSERT_TRUE(g->SiirryRiville(static_cast<int>(w->dataAlvPros()->RecordCount()), 0));
        QTest::keyClicks(g, QStringLiteral("14"));
        // Return moves from the code to the per cent. The second "14" is left without a Return, so
        // the row is still being edited when the close box is used.
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(g, QStringLiteral("14"));
        Kehysikkuna(w)->close();
        QCoreApplication::processEvents();
        const bool tallessa = neljatoista() > ennen;
        if (t.pienenee) {
            ASSERT_TRUE(w);
            EXPECT_EQ(IkkunanTila(w), vbMinimized);
            EXPECT_TRUE(g->DataChanged());
            EXPECT_FALSE(tallessa);
            // Unloading is what stores the pending row here; the count below is shared with the
            // chart phase, where closing has already stored it.
            Unload(w);
            QCoreApplication::processEvents();
        } else {
            EXPECT_FALSE(IsLoaded(QStringLiteral("formAlvPros")));
        }
        EXPECT_EQ(neljatoista(), ennen + 1);
        EXPECT_EQ(Kannat().back(), (std::pair<QString, double>{"14", 14}));
        if (w) Unload(w);
        QCoreApplication::processEvents();
    }
}

// The "&Ikkuna" menu of a working window lists the minimised rate window by
// its caption; choosing it brings the window to the front at a size that
// shows its grid, also when it was first shown minimised (as the journal
// phase shows it) and when it has shrunk to its title bar.
TEST_F(KantaTesti, IkkunavalikkoTuoKannatEsiinKaytettavanKokoisena)
{
    gMdiLatautuu = 0;
    PaaikkunaRunko runko;
    runko.resize(1000, 700);
    runko.show();
    // The first flag shrinks the window to its title bar before it is minimised, the second
    // maximises the journal over it. All four combinations must end with the same usable window.
    const std::pair<bool, bool> tapaukset[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [kutistettu, suurennettu] : tapaukset) {
        SCOPED_TRACE(std::string(kutistettu ? "kutistettu" : "pienennettynä näytetty") +
                     (suurennettu ? ", päiväkirja suurennettu" : ""));
        auto* tyo = new Tyoikkuna;
        tyo->setObjectName(QStringLiteral("formKirjaus"));
        tyo->setWindowTitle(QStringLiteral("Päiväkirja"));
        QMenu* ikkunaValikko = tyo->Valikkorivi()->addMenu(QStringLiteral("&Ikkuna"));
        ikkunaValikko->setObjectName(QStringLiteral("menuIkkuna"));
        QPointer<formAlvPros> w = Ikkuna();
        w->Show();
        if (kutistettu) {
            // 300 twips is below the 410 at which the window counts as usable, so bringing it back
            // has to give it a new size as well.
            Kehysikkuna(w)->resize(Kehysikkuna(w)->width(), TwipeistaPikseleiksi(300));
            QCoreApplication::processEvents();
        }
        AsetaIkkunanTila(w, vbMinimized);
        tyo->Show();
        AsetaIkkunanTila(tyo, suurennettu ? vbMaximized : vbNormal);
        QCoreApplication::processEvents();
        // The working window must be in front first, or the later check could pass without the
        // menu having done anything.
        ASSERT_EQ(runko.AktiivinenLapsi(), tyo);
        // The list of windows is filled when the menu is about to open; emitting the signal does
        // that without showing a popup.
        emit ikkunaValikko->aboutToShow();
        QAction* valinta = nullptr;
        for (QAction* a : ikkunaValikko->actions())
            if (a->text().endsWith(QStringLiteral(" Arvonlisäverokannat"))) valinta = a;
        ASSERT_NE(valinta, nullptr);
        valinta->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(runko.AktiivinenLapsi(), w);
        EXPECT_NE(IkkunanTila(w), vbMinimized);
        // The same 410 twips limit as in the placing test, converted to pixels. The grid is
        // measured separately, because a tall enough frame could still leave it no room for rows.
        EXPECT_GE(Kehysikkuna(w)->height(), TwipeistaPikseleiksi(410)) << Kehysikkuna(w)->height();
        EXPECT_GT(w->gridAlvPros->height(), 3 * w->gridAlvPros->rowHeight(0));
        Unload(w);
        // Both windows go before the next round, which creates new ones under the same names.
        Unload(tyo);
        QCoreApplication::processEvents();
    }
}

}  // namespace
