#include "platform/forms/vieritys.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// What fits a 1024×768 screen, the smallest the program is made for, once
// the title bar and the borders are taken off.
constexpr int kSuurinLeveys = 1008;
constexpr int kSuurinKorkeus = 728;
// Room for the title bar and the borders of the window frame.
constexpr int kKehysLeveys = 16;
constexpr int kKehysKorkeus = 40;
}  // namespace

QSize NaytollaTilaa(const QWidget* ikkuna)
{
    QSize tila(kSuurinLeveys, kSuurinKorkeus);
    const QScreen* naytto = ikkuna && ikkuna->screen() ? ikkuna->screen() : QGuiApplication::primaryScreen();
    if (naytto) {
        const QSize alue = naytto->availableGeometry().size() - QSize(kKehysLeveys, kKehysKorkeus);
        if (alue.width() > 0 && alue.height() > 0)
            tila = tila.boundedTo(alue);
    }
    return tila;
}

QSize NaytolleMahtuva(const QWidget* ikkuna, QSize koko) { return koko.boundedTo(NaytollaTilaa(ikkuna)); }

VierittyvaRunko::VierittyvaRunko(QWidget* ikkuna) : QScrollArea(ikkuna)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The control listing walks into this container (kontrollit.cpp).
    setProperty("Runko", true);
}

namespace {
// The room the window leaves its scrolling contents on the screen: the
// screen's room less what the window shows under them (the buttons of
// NapitRungonAlle), so a bar down the side is allowed for whenever the
// contents scroll.
QSize RungonTila(const VierittyvaRunko* runko)
{
    QSize vapaa = NaytollaTilaa(runko->window());
    const QLayout* ulompi = runko->parentWidget() ? runko->parentWidget()->layout() : nullptr;
    for (int i = 0; ulompi && i < ulompi->count(); ++i) {
        const QLayoutItem* k = ulompi->itemAt(i);
        if (k->widget() != runko)
            vapaa.rheight() -= k->sizeHint().height() + std::max(0, ulompi->spacing());
    }
    return vapaa;
}
}  // namespace

QSize VierittyvaRunko::sizeHint() const
{
    const QWidget* s = widget();
    if (!s)
        return QScrollArea::sizeHint();
    QSize koko = s->sizeHint().expandedTo(s->minimumSizeHint());
    const QSize vapaa = RungonTila(this);
    const int palkki = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Contents that wrap their text within a narrower width are as tall as
    // they grow in the width the screen has less a bar down the side: the
    // height then holds them whether or not the bar shows for a moment while
    // the window opens.
    if (koko.width() > vapaa.width() && s->hasHeightForWidth()) {
        const int leveys = std::max(vapaa.width() - palkki, s->minimumSizeHint().width());
        koko = {leveys, s->heightForWidth(leveys)};
        if (koko.height() <= vapaa.height())
            koko.setWidth(vapaa.width());
    }
    // A bar across the bottom takes height, one down the side takes width.
    if (koko.width() > vapaa.width())
        koko.rheight() += palkki;
    if (koko.height() > vapaa.height())
        koko.rwidth() += palkki;
    return koko.boundedTo(vapaa);
}

QSize VierittyvaRunko::minimumSizeHint() const
{
    // Small enough for any screen; the contents scroll.
    const int palkki = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {4 * palkki, 4 * palkki};
}

QWidget* VieritettavaSisalto(QWidget* ikkuna)
{
    QLayout* asettelu = ikkuna ? ikkuna->layout() : nullptr;
    if (!asettelu)
        return nullptr;
    auto* sisalto = new QWidget;
    const QMargins reunat = asettelu->contentsMargins();
    // The child widgets in their creation order, windows of their own and
    // menus left out.
    QList<QWidget*> lapset;
    for (QObject* o : ikkuna->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w))
            lapset << w;
    // The layout goes first, taken from the window with the widgets in it
    // (a widget moved before its layout would drop out of it), then the
    // widgets outside the layout.
    sisalto->setLayout(asettelu);
    for (QWidget* w : lapset) {
        if (w->parentWidget() == sisalto)
            continue;
        // Shown or hidden by the window's code, or neither (shown with the window).
        const bool valittu = w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool piilossa = w->testAttribute(Qt::WA_WState_Hidden);
        w->setParent(sisalto);
        if (valittu)
            w->setHidden(piilossa);
    }
    // Back in creation order: the control listing and the form-state files
    // follow it.
    for (QWidget* w : lapset)
        w->raise();
    auto* runko = new VierittyvaRunko(ikkuna);
    runko->setWidget(sisalto);
    auto* uusi = new QVBoxLayout(ikkuna);
    uusi->setContentsMargins(0, 0, 0, 0);
    uusi->addWidget(runko);
    asettelu->setContentsMargins(reunat);
    // A minimum or a size the window set itself is bounded by the screen.
    ikkuna->setMinimumSize(NaytolleMahtuva(ikkuna, ikkuna->minimumSize()));
    // The window opens as big as its contents need where the screen has
    // room for them (a window shown first would be made only two thirds of
    // the screen).
    if (ikkuna->testAttribute(Qt::WA_Resized))
        ikkuna->resize(NaytolleMahtuva(ikkuna, ikkuna->size()));
    else
        ikkuna->resize(runko->sizeHint());
    return sisalto;
}

void NapitRungonAlle(QWidget* ikkuna, QLayout* napit)
{
    auto* runko = ikkuna ? ikkuna->findChild<VierittyvaRunko*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    auto* ulompi = ikkuna ? qobject_cast<QBoxLayout*>(ikkuna->layout()) : nullptr;
    if (!runko || !ulompi || !napit)
        return;
    const QLayout* sisalla = runko->widget() ? runko->widget()->layout() : nullptr;
    const QMargins reunat = sisalla ? sisalla->contentsMargins() : QMargins();
    napit->setContentsMargins(reunat.left(), 0, reunat.right(), reunat.bottom());
    ulompi->addLayout(napit);
    ikkuna->resize(NaytolleMahtuva(ikkuna, ikkuna->sizeHint()));
}
