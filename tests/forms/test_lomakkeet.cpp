// Windows: the registry of loaded windows, the gPeruttu convention of
// dialogs, the busy pointer, the status panels and the main frame.
#include "common/globals.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

class frmKoe : public Lomake {
public:
    frmKoe()
    {
        setObjectName("frmKoe");
        cmdOK = new QPushButton("&OK", this);
        cmdOK->setObjectName("cmdOK");
        cmdPeruuta = new QPushButton("&Peruuta", this);
        cmdPeruuta->setObjectName("cmdPeruuta");
        cmdPeruuta->move(0, 40);
        connect(cmdOK, &QPushButton::clicked, this, &Lomake::Hyvaksy);
        connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    }
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
};

Lomake* UusiLomake(const QString& nimi)
{
    auto* l = new Lomake;
    l->setObjectName(nimi);
    return l;
}

void PoistaViivastetyt()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Ikkunat, IsLoadedEiKatsoKirjainkokoaJaUnloadPoistaa)
{
    QPointer<Lomake> l = UusiLomake("formKirjaus");
    EXPECT_TRUE(IsLoaded("FORMKIRJAUS"));
    EXPECT_TRUE(IsLoaded("formkirjaus"));
    EXPECT_FALSE(IsLoaded("formKirjaus2"));
    EXPECT_EQ(LadattuIkkuna("FormKirjaus"), l.data());
    Unload("FORMKIRJAUS");
    EXPECT_FALSE(IsLoaded("formKirjaus"));
    PoistaViivastetyt();
    EXPECT_TRUE(l.isNull());

    // A window destroyed without Unload is no longer loaded either.
    auto* t = new Tyoikkuna;
    t->setObjectName("formDebet");
    EXPECT_TRUE(IsLoaded("formDebet"));
    delete t;
    EXPECT_FALSE(IsLoaded("formDebet"));
}

TEST(Ikkunat, UnloadAllModalPoistaaDialogitMuttaEiTyoikkunoita)
{
    QPointer<Lomake> a = UusiLomake("frmA");
    QPointer<Lomake> b = UusiLomake("frmB");
    b->Show(vbModeless);
    QPointer<Tyoikkuna> t = new Tyoikkuna;
    t->setObjectName("formTilikartta");
    EXPECT_EQ(LadatutIkkunat().mid(LadatutIkkunat().size() - 3),
              (QList<QWidget*>{a.data(), b.data(), t.data()}));

    // One dialog waits modally when everything is unloaded: its wait ends
    // and gPeruttu stays as the dialog left it.
    QPointer<frmKoe> c = new frmKoe;
    gPeruttu = 0;
    QTimer::singleShot(0, [] { UnloadAllModal(); });
    c->Show(vbModal);
    EXPECT_EQ(gPeruttu, 0);
    EXPECT_FALSE(IsLoaded("frmA"));
    EXPECT_FALSE(IsLoaded("frmB"));
    EXPECT_FALSE(IsLoaded("frmKoe"));
    EXPECT_TRUE(IsLoaded("formTilikartta"));
    PoistaViivastetyt();
    EXPECT_TRUE(a.isNull() && b.isNull() && c.isNull());
    delete t.data();
}

TEST(Ikkunat, LataaAntaaLadatunTaiTekeeUuden)
{
    frmKoe* eka = Lataa<frmKoe>();
    EXPECT_EQ(Lataa<frmKoe>(), eka);
    Unload(eka);
    frmKoe* toka = Lataa<frmKoe>();
    EXPECT_NE(toka, nullptr);
    EXPECT_TRUE(IsLoaded("frmKoe"));
    Unload(toka);
    PoistaViivastetyt();
}

TEST(Dialogi, GPeruttuKertooMitenDialogiPaattyi)
{
    const struct {
        const char* tapa;
        std::function<void(frmKoe*)> lopeta;
        int odotettu;
    } tapaukset[] = {
        {"OK", [](frmKoe* f) { f->cmdOK->click(); }, 0},
        {"Peruuta", [](frmKoe* f) { f->cmdPeruuta->click(); }, -1},
        {"Esc", [](frmKoe* f) { QTest::keyClick(f, Qt::Key_Escape); }, -1},
        {"sulkuruksi", [](frmKoe* f) { f->close(); }, -1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tapa);
        auto* f = new frmKoe;
        gPeruttu = t.odotettu == 0 ? -1 : 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), f);
            t.lopeta(f);
        });
        f->Show(vbModal);
        EXPECT_EQ(gPeruttu, t.odotettu);
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(IsLoaded("frmKoe"));  // hidden, still loaded for the caller
        Unload(f);
        PoistaViivastetyt();
    }
}

TEST(Dialogi, TyoikkunaModaalisestiOdottaaKunnesSePiilotetaan)
{
    QPointer<Tyoikkuna> t = new Tyoikkuna;
    t->setObjectName("frmRuudulle");
    bool nakyi = false;
    QTimer::singleShot(0, [&] {
        nakyi = t->isVisible() && t->isModal();
        Unload(t.data());
    });
    t->Show(vbModal);
    EXPECT_TRUE(nakyi);
    EXPECT_FALSE(IsLoaded("frmRuudulle"));
    PoistaViivastetyt();
    EXPECT_TRUE(t.isNull());
}

TEST(Tiimalasi, SisakkaisetKierroksetJaPalautus)
{
    auto muoto = [] {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    EXPECT_EQ(TiimalasinSyvyys(), 0);
    se_Tiimalasi(true);
    {
        Tiimalasi t;
        EXPECT_EQ(TiimalasinSyvyys(), 2);
        EXPECT_EQ(muoto(), Qt::WaitCursor);
        // A question shows the arrow and then gives the hourglass back.
        se_TiimalasiTauolle(true);
        EXPECT_EQ(muoto(), Qt::ArrowCursor);
        se_TiimalasiTauolle(false);
        EXPECT_EQ(muoto(), Qt::WaitCursor);
    }
    EXPECT_EQ(TiimalasinSyvyys(), 1);
    EXPECT_EQ(muoto(), Qt::WaitCursor);
    se_Tiimalasi(false);
    se_Tiimalasi(false);  // one too many does nothing
    EXPECT_EQ(TiimalasinSyvyys(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    se_Tiimalasi(true);
    se_Tiimalasi(true);
    se_Tiimalasi(true);
    PalautaOsoitin();
    EXPECT_EQ(TiimalasinSyvyys(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        Tiimalasi t;  // an unbalanced reset inside a scope stays harmless
        PalautaOsoitin();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Tilapaneelit, LuettavissaIlmanPaaikkunaa)
{
    TyhjennaTilapaneelit();
    ASSERT_EQ(Paaikkuna(), nullptr);
    EXPECT_EQ(VbVari(12632256), QColor(192, 192, 192));
    EXPECT_EQ(VbVari(255), QColor(255, 0, 0));
    EXPECT_EQ(VbVariArvo(QColor(255, 255, 255)), 16777215u);

    AsetaTilapaneeli(panlVirhe, " Tiliä ei olemassa!!!", VbVari(255), VbVari(16777215));
    EXPECT_EQ(Tilapaneeli("PANLVIRHE"), " Tiliä ei olemassa!!!");
    AsetaTilapaneeli(panlVirhe, "");  // colours stay when not given
    EXPECT_EQ(TilapaneelinTiedot(panlVirhe).tausta, QColor(255, 0, 0));
    EXPECT_EQ(TilapaneelinTiedot(panlVirhe).edusta, QColor(255, 255, 255));

    AsetaTilapaneelinTaytto(panlEdistys, 1, 140);
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).tayttoprosentti, 100);
    se_Edistyminen("Päivitän saldoja");
    EXPECT_EQ(Tilapaneeli(panlEdistys), "Päivitän saldoja");
    UI().Tilarivi(" Luen mallitilikarttaa");
    EXPECT_EQ(Tilapaneeli(panlOhje), " Luen mallitilikarttaa");
    TyhjennaTilapaneelit();
    EXPECT_EQ(TilapaneelinTiedot(panlVirhe), TilapaneelinTila{});
}

class Tyo : public Tyoikkuna {
public:
    explicit Tyo(const QString& nimi)
    {
        setObjectName(nimi);
        setWindowTitle(nimi);
        resize(200, 100);
    }
};

TEST(Paaikkuna, PaneelitSeuraavatTilaaJaTyoikkunatMdiAlueella)
{
    TyhjennaTilapaneelit();
    AsetaTilapaneeli(panlOhje, "ennen ikkunaa");
    {
        PaaikkunaRunko runko;
        runko.setObjectName("formMDI");
        runko.resize(800, 600);
        runko.show();
        EXPECT_EQ(Paaikkuna(), &runko);
        EXPECT_TRUE(IsLoaded("formmdi"));

        // Panels show what was written before and after the window came.
        SSPanel* ohje = runko.Tilapaneeli("panlOhje");
        ASSERT_NE(ohje, nullptr);
        EXPECT_EQ(ohje->Caption(), "ennen ikkunaa");
        AsetaTilapaneeli(panlEdistys, "DK-ero = 0,00", VbVari(255), VbVari(16777215));
        EXPECT_EQ(runko.Tilapaneeli(panlEdistys)->Caption(), "DK-ero = 0,00");
        EXPECT_EQ(runko.Tilapaneeli(panlEdistys)->BackColor(), QColor(255, 0, 0));
        // A panel set directly is readable by name too.
        runko.Tilapaneeli(panlPaalle)->setCaption("VÄLIIN");
        EXPECT_EQ(Tilapaneeli(panlPaalle), "VÄLIIN");

        // Working windows go into the MDI area in order.
        auto* a = new Tyo("formDebet");
        auto* b = new Tyo("formKredit");
        QMenu* m = b->Valikkorivi()->addMenu("&Tiedosto");
        m->setObjectName("menuTiedosto");
        QMenu* oma = runko.menuBar()->addMenu("&Ohje");
        a->Show();
        b->Show();
        EXPECT_EQ(runko.Lapset(), (QList<QWidget*>{a, b}));
        EXPECT_EQ(runko.AktiivinenLapsi(), b);
        // The active child's menus stand in the menu bar in place of the frame's.
        EXPECT_EQ(runko.menuBar()->actions(), QList<QAction*>{m->menuAction()});
        runko.Aktivoi(a);
        EXPECT_EQ(runko.AktiivinenLapsi(), a);
        EXPECT_EQ(runko.menuBar()->actions(), QList<QAction*>{oma->menuAction()});

        runko.Arrange(1);
        const QRect ga = Kehysikkuna(a)->geometry(), gb = Kehysikkuna(b)->geometry();
        EXPECT_EQ(ga.width(), runko.MdiAlue()->viewport()->width());
        EXPECT_EQ(gb.width(), ga.width());
        EXPECT_NE(ga.top(), gb.top());
        // Cascading steps the windows down and right and keeps their sizes
        // (the window contents have no size hint of their own to shrink to).
        Kehysikkuna(a)->resize(300, 200);
        Kehysikkuna(b)->resize(260, 180);
        runko.Arrange(0);
        const QRect ca = Kehysikkuna(a)->geometry(), cb = Kehysikkuna(b)->geometry();
        EXPECT_EQ(ca.size(), QSize(300, 200));
        EXPECT_EQ(cb.size(), QSize(260, 180));
        // The active window (a) stays on top, one step further.
        EXPECT_GT(ca.left(), cb.left());
        EXPECT_GT(ca.top(), cb.top());
        EXPECT_EQ(ca.top() - cb.top(), ca.left() - cb.left());
        EXPECT_TRUE(runko.MdiAlue()->viewport()->rect().contains(ca));
        EXPECT_EQ(runko.AktiivinenLapsi(), a);
        // A window as wide as the area narrows by its step and stays inside.
        const QRect vp = runko.MdiAlue()->viewport()->rect();
        Kehysikkuna(a)->resize(vp.width(), 200);
        runko.Arrange(0);
        EXPECT_TRUE(vp.contains(Kehysikkuna(a)->geometry()));
        EXPECT_EQ(Kehysikkuna(a)->geometry().right(), vp.right());
        EXPECT_EQ(Kehysikkuna(a)->geometry().topLeft(), ca.topLeft());
        AsetaIkkunanTila(a, vbMaximized);
        EXPECT_EQ(IkkunanTila(a), vbMaximized);
        AsetaIkkunanTila(a, vbNormal);
        EXPECT_EQ(IkkunanTila(a), vbNormal);
        // Arranging the icons puts the minimised windows side by side at the bottom.
        AsetaIkkunanTila(a, vbMinimized);
        AsetaIkkunanTila(b, vbMinimized);
        Kehysikkuna(a)->move(40, 10);
        runko.Arrange(3);
        const QRect ia = Kehysikkuna(a)->geometry(), ib = Kehysikkuna(b)->geometry();
        EXPECT_EQ(ia.left(), 0);
        EXPECT_EQ(ib.left(), ia.right() + 1);
        EXPECT_EQ(ia.bottom(), runko.MdiAlue()->viewport()->height() - 1);
        EXPECT_EQ(ib.bottom(), ia.bottom());
        AsetaIkkunanTila(a, vbNormal);
        AsetaIkkunanTila(b, vbNormal);

        // Closing a working window unloads it.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(b->parentWidget());
        sub->close();
        EXPECT_FALSE(IsLoaded("formKredit"));
        PoistaViivastetyt();
        EXPECT_TRUE(sub.isNull());
        EXPECT_EQ(runko.Lapset(), QList<QWidget*>{a});
    }
    EXPECT_EQ(Paaikkuna(), nullptr);
    EXPECT_FALSE(IsLoaded("formDebet"));
    // Without the window the values are still kept.
    AsetaTilapaneeli(panlOhje, "ilman ikkunaa");
    EXPECT_EQ(Tilapaneeli(panlOhje), "ilman ikkunaa");
    TyhjennaTilapaneelit();
}

// Closing the active window brings back the one used before it, not a
// minimised window placed earlier (which came back maximised in its place).
TEST(Paaikkuna, SuljetunTilalleEdellinenEiPienennetty)
{
    PaaikkunaRunko runko;
    runko.setObjectName("formMDI");
    runko.resize(800, 600);
    runko.show();
    auto* runkoikkuna = new Tyo("formTilirunko");
    runkoikkuna->Show();
    AsetaIkkunanTila(runkoikkuna, vbMinimized);
    auto* debet = new Tyo("formDebet");
    debet->Show();
    auto* kirjaus = new Tyo("formKirjaus");
    kirjaus->Show();
    AsetaIkkunanTila(kirjaus, vbMaximized);
    auto* haku = new Tyo("formHaku");
    haku->Show();
    ASSERT_EQ(runko.AktiivinenLapsi(), haku);

    Kehysikkuna(haku)->close();
    PoistaViivastetyt();
    EXPECT_EQ(runko.AktiivinenLapsi(), kirjaus);
    EXPECT_EQ(IkkunanTila(runkoikkuna), vbMinimized);
    EXPECT_EQ(IkkunanTila(debet), vbNormal);
}

// A working window opens wholly inside the frame's working area, caption
// included: after a cascade of others, when it is wider than the area, and
// when the program placed it past the area's edge. One that is opened again
// is left where the user put it.
TEST(Paaikkuna, TyoikkunaAukeaaKokonaanNakyviin)
{
    PaaikkunaRunko runko;
    runko.resize(1066, 600);
    runko.show();
    QTest::qWait(10);
    const QRect alue = runko.MdiAlue()->viewport()->rect();
    ASSERT_FALSE(alue.isEmpty());
    for (int i = 0; i < 6; ++i)
        (new Tyo(QStringLiteral("formMuu%1").arg(i)))->Show();
    const struct {
        const char* nimi;
        QSize koko;
        QPoint paikka;  // (-1, -1): the frame places it
    } tapaukset[] = {
        {"formLoyto", QSize(900, 400), QPoint(-1, -1)},
        {"formLeveä", QSize(1500, 900), QPoint(-1, -1)},
        {"formReunalla", QSize(400, 300), QPoint(900, 450)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto* w = new Tyo(QString::fromUtf8(t.nimi));
        w->resize(t.koko);
        if (t.paikka.x() >= 0) {
            runko.LisaaTyoikkuna(w);
            Kehysikkuna(w)->move(t.paikka);
        }
        w->Show();
        EXPECT_TRUE(alue.contains(Kehysikkuna(w)->geometry())) << Kehysikkuna(w)->geometry().x() << ","
                                                                << Kehysikkuna(w)->geometry().width();
    }
    auto* loyto = runko.findChild<Tyo*>(QStringLiteral("formLoyto"));
    Kehysikkuna(loyto)->move(alue.width() - 100, 0);
    loyto->Show();
    EXPECT_EQ(Kehysikkuna(loyto)->x(), alue.width() - 100);
}

// A dialog shown without waiting stays in front of the main window: the
// main window is its transient parent, while the dialog remains a window of
// its own that the main window does not own.
TEST(Paaikkuna, EiModaalinenDialogiPysyyPaaikkunanEdessa)
{
    PaaikkunaRunko runko;
    runko.show();
    QTest::qWait(10);
    QPointer<frmKoe> f = new frmKoe;
    f->Show();
    ASSERT_TRUE(f->windowHandle());
    EXPECT_EQ(f->windowHandle()->transientParent(), runko.windowHandle());
    EXPECT_TRUE(f->isWindow());
    EXPECT_EQ(f->parentWidget(), nullptr);
    runko.activateWindow();
    EXPECT_TRUE(f->isVisible());
    Unload(f.data());
    PoistaViivastetyt();
}

// A window menu lists the open working windows each time it opens, without
// piling up entries, and its entries bring the chosen window to the front.
TEST(Paaikkuna, IkkunavalikkoLuetteleeAvoimetIkkunat)
{
    PaaikkunaRunko runko;
    runko.resize(800, 600);
    runko.show();
    auto* a = new Tyo("formTilikartta");
    auto* b = new Tyo("formTilirunko");
    b->setWindowTitle("Tase & tulos");
    a->Show();
    b->Show();
    QMenu valikko;
    QAction* oma = valikko.addAction("&Limittäin");
    LisaaIkkunaluettelo(&valikko);
    const auto luettelo = [&] {
        QStringList t;
        for (QAction* x : valikko.actions())
            if (!x->isSeparator() && x != oma)
                t << x->text() + (x->isChecked() ? " *" : "");
        return t;
    };
    for (int kerta = 0; kerta < 2; ++kerta) {
        emit valikko.aboutToShow();
        EXPECT_EQ(luettelo(), (QStringList{"&1 formTilikartta", "&2 Tase && tulos *"}));
        EXPECT_EQ(valikko.actions().size(), 4);
    }
    AsetaIkkunanTila(a, vbMinimized);
    valikko.actions().at(2)->trigger();
    EXPECT_EQ(runko.AktiivinenLapsi(), a);
    EXPECT_NE(IkkunanTila(a), vbMinimized);

    Kehysikkuna(b)->close();
    PoistaViivastetyt();
    emit valikko.aboutToShow();
    EXPECT_EQ(luettelo(), QStringList{"&1 formTilikartta *"});
}

}  // namespace

namespace {

// A helper window of the journal phase: its close box only minimises it.
class Pienentyva : public Tyoikkuna {
public:
    explicit Pienentyva(const QString& nimi)
    {
        setObjectName(nimi);
        kentta = new QLineEdit(this);
    }
    QLineEdit* kentta;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        AsetaIkkunanTila(this, vbMinimized);
    }
};

}  // namespace

// The close box of a helper window minimises it from the normal and from the
// maximised state alike, and the window used before it becomes the active
// one, so its menus are in the menu bar.
TEST(Paaikkuna, PienentyvaPieneneeMyosSuurennettunaJaAktivointiSiirtyy)
{
    PaaikkunaRunko runko;
    runko.resize(1024, 768);
    runko.show();
    auto* kirjaus = new Tyo("formKirjaus");
    kirjaus->Show();
    for (bool suurennettu : {false, true}) {
        SCOPED_TRACE(suurennettu ? "suurennettu" : "normaali");
        auto* apu = new Pienentyva(QStringLiteral("formAlvPros"));
        apu->Show();
        if (suurennettu)
            AsetaIkkunanTila(apu, vbMaximized);
        ASSERT_EQ(runko.AktiivinenLapsi(), apu);
        apu->kentta->setFocus();
        Kehysikkuna(apu)->close();
        QCoreApplication::processEvents();

        EXPECT_EQ(IkkunanTila(apu), vbMinimized);
        EXPECT_TRUE(IsLoaded(QStringLiteral("formAlvPros")));
        EXPECT_EQ(runko.AktiivinenLapsi(), kirjaus);
        EXPECT_NE(IkkunanTila(kirjaus), vbMinimized);
        Unload(apu);
        PoistaViivastetyt();
    }
}
