/*
 * Draws a captioned panel with bevels and a progress fill, and supplies the tagged frame, option
 * and check controls and the grouping of option buttons. The panel's setters store a value and
 * schedule a repaint; paintEvent later draws everything from the stored fields. Changes to
 * caption, colours, boldness and fill amount or type also emit muuttui, which lets an owner mirror
 * the panel elsewhere.
 */
#include "platform/forms/paneelit.h"

#include "platform/forms/kontrollit.h"

#include <QPainter>

SSPanel::SSPanel(QWidget* parent) : QFrame(parent)
{
    setProperty("SSPanel", true);
    // paintEvent fills the background and draws the bevels itself, so Qt's own frame and
    // background fill stay off.
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
}

void SSPanel::Muuttui()
{
    update();
    emit muuttui();
}

void SSPanel::setCaption(const QString& c)
{
    // An equal value returns before Muuttui, so writing the same state back emits nothing.
    if (c == caption_)
        return;
    caption_ = c;
    Muuttui();
}
void SSPanel::setBackColor(const QColor& c)
{
    if (c == tausta_)
        return;
    tausta_ = c;
    Muuttui();
}
void SSPanel::setForeColor(const QColor& c)
{
    if (c == edusta_)
        return;
    edusta_ = c;
    Muuttui();
}
void SSPanel::setBevelOuter(int r)
{
    // Bevels, alignment and fill colour only repaint; a listener to muuttui is not told of them.
    ulko_ = r;
    update();
}
void SSPanel::setBevelInner(int r)
{
    sisa_ = r;
    update();
}
void SSPanel::setBevelWidth(int w)
{
    // A negative width would make the adjust calls in paintEvent grow the rectangle instead of
    // shrinking it.
    leveys_ = qMax(0, w);
    update();
}
void SSPanel::setAlignment(Qt::Alignment a)
{
    tasaus_ = a;
    update();
}
void SSPanel::setFontBold(bool b)
{
    if (b == font().bold())
        return;
    QFont f = font();
    f.setBold(b);
    setFont(f);
    Muuttui();
}
void SSPanel::setFloodType(int t)
{
    if (t == tayttotapa_)
        return;
    tayttotapa_ = t;
    Muuttui();
}
void SSPanel::setFloodPercent(int p)
{
    // Clamped before the comparison, so 150 on a panel already at 100 counts as no change.
    p = qBound(0, p, 100);
    if (p == tayttoprosentti_)
        return;
    tayttoprosentti_ = p;
    Muuttui();
}
void SSPanel::setFloodColor(const QColor& c)
{
    tayttovari_ = c;
    update();
}

QSize SSPanel::sizeHint() const
{
    const QFontMetrics fm(font());
    // The 6 is the 3-pixel text margin on both sides in paintEvent. With the default single raised
    // bevel of width 1, this gives 2 + 6 = 8.
    const int reuna = 2 * leveys_ * ((ulko_ ? 1 : 0) + (sisa_ ? 1 : 0)) + 6;
    return QSize(fm.horizontalAdvance(caption_) + reuna, fm.height() + reuna);
}

namespace {
void Viisto(QPainter& p, QRect r, int tapa, int leveys)
{
    if (tapa == SSPanel::Ei)
        return;
    const QColor vaalea(255, 255, 255), tumma(128, 128, 128);
    const QColor& ylavasen = tapa == SSPanel::Korotettu ? vaalea : tumma;
    const QColor& alaoikea = tapa == SSPanel::Korotettu ? tumma : vaalea;
    for (int i = 0; i < leveys; ++i) {
        p.setPen(ylavasen);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(alaoikea);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        // Each pass draws one ring a pixel further in. The rectangle is a copy, so paintEvent must
        // shrink its own afterwards.
        r.adjust(1, 1, -1, -1);
    }
}
}  // namespace

void SSPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, tausta_);
    Viisto(p, r, ulko_, leveys_);
    if (ulko_)
        r.adjust(leveys_, leveys_, -leveys_, -leveys_);
    if (sisa_) {
        // Leaves a one-pixel line of background between the two bevels.
        r.adjust(1, 1, -1, -1);
        Viisto(p, r, sisa_, leveys_);
        r.adjust(leveys_, leveys_, -leveys_, -leveys_);
    }
    if (tayttotapa_ == 1 && tayttoprosentti_ > 0) {
        QRect t = r;
        // Integer division rounds down: 37 percent of 200 pixels gives 74, 1 percent of 50 gives
        // 0. The caption is drawn later, so it stays on top of the fill.
        t.setWidth(r.width() * tayttoprosentti_ / 100);
        p.fillRect(t, tayttovari_);
    }
    p.setPen(edusta_);
    p.setFont(font());
    p.drawText(r.adjusted(3, 0, -3, 0), int(tasaus_), caption_);
}

SSFrame::SSFrame(QWidget* parent) : QGroupBox(parent)
{
    setProperty("SSFrame", true);
}
SSFrame::SSFrame(const QString& otsikko, QWidget* parent) : QGroupBox(otsikko, parent)
{
    setProperty("SSFrame", true);
}

SSOption::SSOption(QWidget* parent) : QRadioButton(parent)
{
    setProperty("SSOption", true);
}
SSOption::SSOption(const QString& teksti, QWidget* parent) : QRadioButton(teksti, parent)
{
    setProperty("SSOption", true);
}

SSCheck::SSCheck(QWidget* parent) : QCheckBox(parent)
{
    setProperty("SSCheck", true);
}
SSCheck::SSCheck(const QString& teksti, QWidget* parent) : QCheckBox(teksti, parent)
{
    setProperty("SSCheck", true);
}

QButtonGroup* Optioryhma(QWidget* sailio)
{
    auto* ryhma = new QButtonGroup(sailio);
    ryhma->setExclusive(true);
    int paikka = 0;
    for (QObject* o : sailio->children())
        if (auto* nappi = qobject_cast<QRadioButton*>(o)) {
            const int indeksi = KontrollinIndeksi(nappi);
            // Without an index of their own, three buttons get ids 0, 1 and 2.
            ryhma->addButton(nappi, indeksi >= 0 ? indeksi : paikka);
            ++paikka;
        }
    return ryhma;
}

int ValittuOptio(const QButtonGroup* ryhma)
{
    // A null group gives -1 too, the same answer as no choice.
    return ryhma ? ryhma->checkedId() : -1;
}
