#include "platform/forms/paaikkunarunko.h"

#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tilapaneelit.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
struct Tila {
    QPointer<PaaikkunaRunko> runko;
};
Tila& tila()
{
    static Tila t;
    return t;
}
// Widths of the fixed panels in twips, and the shares of the two that stretch.
constexpr double PaallePaneelinLeveys = 750;
constexpr double VirhePaneelinLeveys = 1700;
constexpr int OhjePaneelinOsuus = 63;
constexpr int EdistysPaneelinOsuus = 37;
constexpr double TilarivinKorkeus = 280 + 2 * 90;
}  // namespace

PaaikkunaRunko* Paaikkuna()
{
    return tila().runko.data();
}

PaaikkunaRunko::PaaikkunaRunko(QWidget* parent) : QMainWindow(parent)
{
    tila().runko = this;
    RekisteroiIkkuna(this);

    auto* keski = new QWidget(this);
    auto* pysty = new QVBoxLayout(keski);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    mdi_ = new QMdiArea(keski);
    mdi_->setObjectName(QStringLiteral("MdiAlue"));
    tilarivi_ = new SSPanel(keski);
    tilarivi_->setObjectName(QStringLiteral("SSPanel1"));
    tilarivi_->setFixedHeight(TwipeistaPikseleiksi(TilarivinKorkeus));
    tilarivinAsettelu_ = new QHBoxLayout(tilarivi_);
    tilarivinAsettelu_->setContentsMargins(TwipeistaPikseleiksi(150), TwipeistaPikseleiksi(90),
                                          TwipeistaPikseleiksi(150), TwipeistaPikseleiksi(90));
    tilarivinAsettelu_->setSpacing(TwipeistaPikseleiksi(80));
    pysty->addWidget(mdi_, 1);
    pysty->addWidget(tilarivi_);
    setCentralWidget(keski);

    const struct {
        const QString& nimi;
        double leveys;
        int osuus;
    } paneelit[] = {
        {panlPaalle, PaallePaneelinLeveys, 0},
        {panlVirhe, VirhePaneelinLeveys, 0},
        {panlOhje, 0, OhjePaneelinOsuus},
        {panlEdistys, 0, EdistysPaneelinOsuus},
    };
    for (const auto& m : paneelit) {
        auto* p = new SSPanel(tilarivi_);
        p->setObjectName(m.nimi);
        p->setBevelOuter(SSPanel::Upotettu);
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (m.leveys > 0)
            p->setFixedWidth(TwipeistaPikseleiksi(m.leveys));
        tilarivinAsettelu_->addWidget(p, m.osuus);
        paneelit_ << p;
        NaytaPaneeli(m.nimi);
        connect(p, &SSPanel::muuttui, this, [this, p] { PaneeliMuuttui(p); });
    }
    AsetaTilapaneeliKuuntelija([this](const QString& nimi, const TilapaneelinTila&) { NaytaPaneeli(nimi); });

    connect(mdi_, &QMdiArea::subWindowActivated, this, &PaaikkunaRunko::VaihdaValikot);
    menuBar()->installEventFilter(this);
}

PaaikkunaRunko::~PaaikkunaRunko()
{
    if (tila().runko == this) {
        AsetaTilapaneeliKuuntelija({});
        tila().runko = nullptr;
    }
    // Closing the frame hides the working windows, which activates others:
    // the menu switch must not run on a frame being destroyed.
    disconnect(mdi_, nullptr, this, nullptr);
    // The working windows go with the frame; their menus must not stay in ours.
    if (lapsenValikot_)
        for (QAction* a : menuBar()->actions())
            menuBar()->removeAction(a);
}

SSPanel* PaaikkunaRunko::Tilapaneeli(const QString& nimi) const
{
    for (SSPanel* p : paneelit_)
        if (p->objectName().compare(nimi, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

void PaaikkunaRunko::LisaaTilariville(QWidget* w)
{
    w->setParent(tilarivi_);
    tilarivinAsettelu_->insertWidget(vasenReuna_++, w);
}

void PaaikkunaRunko::NaytaPaneeli(const QString& nimi)
{
    SSPanel* p = Tilapaneeli(nimi);
    if (!p || paivittaa_)
        return;
    const TilapaneelinTila t = TilapaneelinTiedot(nimi);
    paivittaa_ = true;
    p->setCaption(t.teksti);
    p->setBackColor(t.tausta);
    p->setForeColor(t.edusta);
    p->setFontBold(t.lihavoitu);
    p->setFloodType(t.tayttotapa);
    p->setFloodPercent(t.tayttoprosentti);
    paivittaa_ = false;
}

void PaaikkunaRunko::PaneeliMuuttui(SSPanel* p)
{
    if (paivittaa_)
        return;
    paivittaa_ = true;
    TilapaneelinTila t;
    t.teksti = p->Caption();
    t.tausta = p->BackColor();
    t.edusta = p->ForeColor();
    t.lihavoitu = p->FontBold();
    t.tayttotapa = p->FloodType();
    t.tayttoprosentti = p->FloodPercent();
    AsetaTilapaneelinTila(p->objectName(), t);
    paivittaa_ = false;
}

QMdiSubWindow* PaaikkunaRunko::LisaaTyoikkuna(QWidget* ikkuna)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ikkuna->parentWidget()); sub && sub->mdiArea() == mdi_)
        return sub;
    // A size given to the window is the outer size of its sub-window, as
    // the saved window places hold it.
    const bool koko = ikkuna->testAttribute(Qt::WA_Resized);
    const QSize koon = ikkuna->size();
    QMdiSubWindow* sub = mdi_->addSubWindow(ikkuna);
    sub->setWindowTitle(ikkuna->windowTitle());
    sub->installEventFilter(this);
    if (koko)
        sub->resize(koon);
    return sub;
}

bool PaaikkunaRunko::eventFilter(QObject* o, QEvent* e)
{
    // Every menu put in the menu bar is watched for Esc (below).
    if (o == menuBar() && e->type() == QEvent::ActionAdded) {
        if (QMenu* m = static_cast<QActionEvent*>(e)->action()->menu())
            m->installEventFilter(this);
        return QMainWindow::eventFilter(o, e);
    }
    // Esc closes a menu opened from the menu bar and gives the keys back to
    // the window where they were (the row being keyed goes on), instead of
    // leaving the menu bar active so that the next Enter opens the menu again.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (auto* m = qobject_cast<QMenu*>(o); m && menuBar()->actions().contains(m->menuAction())) {
            QPointer<QMenuBar> rivi = menuBar();
            QTimer::singleShot(0, this, [rivi] {
                QAction* a = rivi ? rivi->activeAction() : nullptr;
                if (a && !(a->menu() && a->menu()->isVisible())) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(rivi, &esc);
                }
            });
        }
        return QMainWindow::eventFilter(o, e);
    }
    // When the active window closes, the window used before it comes back,
    // not whichever lies on top (often a minimised one, which would then be
    // shown maximised in its place). The area's current window counts as
    // active while the main window itself is not (just after a dialog).
    if (e->type() == QEvent::Close && (o == mdi_->activeSubWindow() || o == mdi_->currentSubWindow())) {
        const QList<QMdiSubWindow*> historia = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto i = historia.size() - 1; i >= 0; --i) {
            QMdiSubWindow* s = historia.at(i);
            if (s != o && s->isVisible() && !s->isMinimized()) {
                mdi_->setActiveSubWindow(s);
                break;
            }
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void PaaikkunaRunko::MahdutaNakyviin(QWidget* ikkuna)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(ikkuna ? ikkuna->parentWidget() : nullptr);
    if (!sub || sub->mdiArea() != mdi_ || sub->isMaximized() || sub->isMinimized())
        return;
    const QRect alue = mdi_->viewport()->rect();
    if (alue.isEmpty())
        return;
    QRect r = sub->geometry();
    r.setSize(r.size().boundedTo(alue.size()).expandedTo(sub->minimumSize()));
    r.moveLeft(std::max(alue.left(), std::min(r.left(), alue.right() - r.width() + 1)));
    r.moveTop(std::max(alue.top(), std::min(r.top(), alue.bottom() - r.height() + 1)));
    if (r != sub->geometry())
        sub->setGeometry(r);
}

void PaaikkunaRunko::Aktivoi(QWidget* ikkuna)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ikkuna ? ikkuna->parentWidget() : nullptr))
        mdi_->setActiveSubWindow(sub);
}

QWidget* PaaikkunaRunko::AktiivinenLapsi() const
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QList<QWidget*> PaaikkunaRunko::Lapset() const
{
    QList<QWidget*> t;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            t << sub->widget();
    return t;
}

void PaaikkunaRunko::Arrange(int tapa)
{
    if (tapa == 0) {
        // Cascade: each window one title bar lower and to the right of the
        // one below it, keeping its own size as far as the room from its
        // corner allows (the area's own cascade would size the windows by
        // their contents' size hints, which are empty here). When less than
        // half of the area would be left, the steps start again at the corner.
        const QRect alue = mdi_->viewport()->rect();
        int porras = 0;
        for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder)) {
            if (!sub->isVisible() || sub->isMinimized())
                continue;
            sub->showNormal();
            const int askel = std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
            if (2 * (alue.width() - porras) < alue.width() || 2 * (alue.height() - porras) < alue.height())
                porras = 0;
            const QSize koko = sub->size().boundedTo(QSize(alue.width() - porras, alue.height() - porras));
            sub->setGeometry(QRect(QPoint(porras, porras), koko));
            sub->raise();
            porras += askel;
        }
        return;
    }
    if (tapa == 3) {
        // The minimised windows in a row along the bottom, in the order they
        // were placed, a new row above when the width runs out.
        const QRect alue = mdi_->viewport()->rect();
        int x = 0, pohja = alue.height();
        for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
            if (!sub->isVisible() || !sub->isMinimized())
                continue;
            const QSize koko = sub->size();
            if (x > 0 && x + koko.width() > alue.width()) {
                x = 0;
                pohja -= koko.height();
            }
            sub->move(x, pohja - koko.height());
            x += koko.width();
        }
        return;
    }
    if (tapa != 1 && tapa != 2)
        return;
    QList<QMdiSubWindow*> nakyvat;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            nakyvat << sub;
    if (nakyvat.isEmpty())
        return;
    const QRect alue = mdi_->viewport()->rect();
    const int n = int(nakyvat.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = nakyvat[i];
        sub->showNormal();
        if (tapa == 1) {
            const int y0 = alue.height() * i / n, y1 = alue.height() * (i + 1) / n;
            sub->setGeometry(0, y0, alue.width(), y1 - y0);
        } else {
            const int x0 = alue.width() * i / n, x1 = alue.width() * (i + 1) / n;
            sub->setGeometry(x0, 0, x1 - x0, alue.height());
        }
    }
}

double PaaikkunaRunko::ScaleWidth() const
{
    return PikseleistaTwipeiksi(mdi_->viewport()->width());
}

double PaaikkunaRunko::ScaleHeight() const
{
    return PikseleistaTwipeiksi(mdi_->viewport()->height());
}

void PaaikkunaRunko::VaihdaValikot(QMdiSubWindow* sub)
{
    auto* lapsi = sub ? qobject_cast<Tyoikkuna*>(sub->widget()) : nullptr;
    const bool lapsella = lapsi && lapsi->OnValikko() && !lapsi->Valikkorivi()->actions().isEmpty();
    if (!lapsella && !lapsenValikot_)
        return;
    QMenuBar* rivi = menuBar();
    if (!lapsenValikot_)
        omatValikot_ = rivi->actions();
    for (QAction* a : rivi->actions())
        rivi->removeAction(a);
    rivi->addActions(lapsella ? lapsi->Valikkorivi()->actions() : omatValikot_);
    lapsenValikot_ = lapsella;
    // A working window's "&Ikkuna" menu lists the open windows of the area.
    if (lapsella)
        for (QAction* a : lapsi->Valikkorivi()->actions())
            if (QMenu* m = a->menu(); m && (m->objectName() == QLatin1String("menuIkkuna") ||
                                            QString(m->title()).remove(QLatin1Char('&')) == QLatin1String("Ikkuna")))
                LisaaIkkunaluettelo(m);
}

void LisaaIkkunaluettelo(QMenu* valikko)
{
    static const char* const Luettelossa = "tamlorIkkunaluettelo";
    static const char* const Liitetty = "tamlorIkkunaluetteloLiitetty";
    if (valikko->property(Liitetty).toBool())
        return;
    valikko->setProperty(Liitetty, true);
    QObject::connect(valikko, &QMenu::aboutToShow, valikko, [valikko] {
        for (QAction* a : valikko->actions())
            if (a->property(Luettelossa).toBool())
                delete a;
        PaaikkunaRunko* p = Paaikkuna();
        if (!p)
            return;
        QList<QMdiSubWindow*> avoimet;
        for (QMdiSubWindow* sub : p->MdiAlue()->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible() && sub->widget())
                avoimet << sub;
        if (avoimet.isEmpty())
            return;
        valikko->addSeparator()->setProperty(Luettelossa, true);
        QMdiSubWindow* aktiivinen = p->MdiAlue()->activeSubWindow();
        int n = 0;
        for (QMdiSubWindow* sub : avoimet) {
            ++n;
            QString otsikko = sub->widget()->windowTitle();
            otsikko.replace(QLatin1Char('&'), QLatin1String("&&"));
            const QString teksti = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(otsikko)
                                          : QStringLiteral("%1 %2").arg(n).arg(otsikko);
            QAction* a = valikko->addAction(teksti);
            a->setProperty(Luettelossa, true);
            a->setCheckable(true);
            a->setChecked(sub == aktiivinen);
            QPointer<QMdiSubWindow> kohde = sub;
            QObject::connect(a, &QAction::triggered, valikko, [kohde] {
                if (!kohde)
                    return;
                if (kohde->isMinimized())
                    kohde->showNormal();
                if (PaaikkunaRunko* r = Paaikkuna())
                    r->MdiAlue()->setActiveSubWindow(kohde);
            });
        }
    });
}
