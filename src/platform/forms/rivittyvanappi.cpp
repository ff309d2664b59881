/*
 * Measures, paints and hit-tests a radio button or check box whose caption wraps. TekstinAla() is
 * the shared piece of geometry: the height asked for a width, the painted caption, the focus frame
 * and the clickable area are all derived from it, so what is drawn and what reacts to a click
 * agree. The layout takes its widths from the two size hints and then asks heightForWidth() for
 * the height. Indicator size and spacing come from the widget's style through Mitat, which lets
 * one template serve both button types.
 */
#include "platform/forms/rivittyvanappi.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {
// Measuring and drawing must use the same flags: if they differed, the caption could break into
// other lines than the height was counted for.
constexpr int kLippu = Qt::TextWordWrap | Qt::TextShowMnemonic;
// What a caption wraps to at most when the window has room: about as wide as
// a label that wraps its text.
constexpr int kMerkkejaRivilla = 80;
// A caption no longer than this stays on one line.
constexpr int kLyhyessaMerkkeja = 30;

// The style's measures of the round or the square indicator.
template <class Nappi>
struct Mitat;
// The primary template has no body, so a button type without a specialisation of its own does not
// compile.
template <>
struct Mitat<QRadioButton> {
    static constexpr QStyle::PixelMetric leveys = QStyle::PM_ExclusiveIndicatorWidth;
    static constexpr QStyle::PixelMetric korkeus = QStyle::PM_ExclusiveIndicatorHeight;
    static constexpr QStyle::PixelMetric vali = QStyle::PM_RadioButtonLabelSpacing;
    static constexpr QStyle::PrimitiveElement merkki = QStyle::PE_IndicatorRadioButton;
    static constexpr QSizePolicy::ControlType laji = QSizePolicy::RadioButton;
};
template <>
struct Mitat<QCheckBox> {
    static constexpr QStyle::PixelMetric leveys = QStyle::PM_IndicatorWidth;
    static constexpr QStyle::PixelMetric korkeus = QStyle::PM_IndicatorHeight;
    static constexpr QStyle::PixelMetric vali = QStyle::PM_CheckBoxLabelSpacing;
    static constexpr QStyle::PrimitiveElement merkki = QStyle::PE_IndicatorCheckBox;
    static constexpr QSizePolicy::ControlType laji = QSizePolicy::CheckBox;
};
}  // namespace

template <class Nappi>
RivittyvaNappi<Nappi>::RivittyvaNappi(QWidget* isa) : Nappi(isa)
{
    // The control type tells the style what kind of widget this is when it chooses the spacing
    // between neighbours in a layout.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred, Mitat<Nappi>::laji);
    p.setHeightForWidth(true);
    this->setSizePolicy(p);
}

template <class Nappi>
QRect RivittyvaNappi<Nappi>::Merkki() const
{
    const int mw = this->style()->pixelMetric(Mitat<Nappi>::leveys, nullptr, this);
    const int mh = this->style()->pixelMetric(Mitat<Nappi>::korkeus, nullptr, this);
    // The row is at least as high as the indicator, so the offset is never negative: a 16 pixel
    // indicator in a 20 pixel row starts at 2.
    return {0, (RivinKorkeus() - mh) / 2, mw, mh};
}

template <class Nappi>
int RivittyvaNappi<Nappi>::TekstinAlku() const
{
    return this->style()->pixelMetric(Mitat<Nappi>::leveys, nullptr, this) +
           this->style()->pixelMetric(Mitat<Nappi>::vali, nullptr, this);
}

template <class Nappi>
int RivittyvaNappi<Nappi>::RivinKorkeus() const
{
    return std::max(this->style()->pixelMetric(Mitat<Nappi>::korkeus, nullptr, this), this->fontMetrics().height());
}

template <class Nappi>
QRect RivittyvaNappi<Nappi>::TekstinAla(int leveys) const
{
    // The text starts where a single line would, centred by the indicator.
    const int x = TekstinAlku();
    // The 2 pixels taken off here are the ones the size hints add, so a caption given its hinted
    // width still fits. The width stays at least 1 even when the button is narrower than its
    // indicator, and the height of 1 << 20 leaves room for any number of wrapped lines.
    const QRect ala(x, (RivinKorkeus() - this->fontMetrics().height()) / 2, std::max(1, leveys - x - 2), 1 << 20);
    return this->fontMetrics().boundingRect(ala, Qt::AlignLeft | Qt::AlignTop | kLippu, this->text());
}

template <class Nappi>
int RivittyvaNappi<Nappi>::heightForWidth(int leveys) const
{
    // QRect::bottom() is the last pixel inside the rectangle, hence the + 1 to get a height.
    return std::max(RivinKorkeus(), TekstinAla(leveys).bottom() + 1) + 2;
}

template <class Nappi>
QSize RivittyvaNappi<Nappi>::sizeHint() const
{
    const QFontMetrics fm = this->fontMetrics();
    const int yhdella = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextShowMnemonic, this->text()).width();
    // With an average character of 7 pixels the caption gets at most 560: one of 300 stays on a
    // single line, one of 900 wraps. The height is then asked for this same width.
    const int leveys = TekstinAlku() + std::min(yhdella, kMerkkejaRivilla * fm.averageCharWidth()) + 2;
    return {leveys, heightForWidth(leveys)};
}

template <class Nappi>
QSize RivittyvaNappi<Nappi>::minimumSizeHint() const
{
    // A long caption wraps no narrower than a short one stands, and never
    // splits a word; the height is that of one line, the layout asks the
    // height for the width it gives.
    const QFontMetrics fm = this->fontMetrics();
    const QString teksti = QString(this->text()).remove(QLatin1Char('&'));
    int sana = 0;
    for (const QString& s : teksti.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        sana = std::max(sana, fm.horizontalAdvance(s));
    const int yhdella = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, teksti).width();
    // With an average character of 7 pixels the limit is 210: a caption of 120 keeps its 120, one
    // of 500 may shrink to 210, and one with a word of 240 stops at 240.
    const int leveys = TekstinAlku() + std::max(sana, std::min(yhdella, kLyhyessaMerkkeja * fm.averageCharWidth())) + 2;
    return {leveys, heightForWidth(1 << 20)};
}

template <class Nappi>
void RivittyvaNappi<Nappi>::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    this->initStyleOption(&o);
    // The indicator beside the first line.
    QStyleOptionButton merkki = o;
    // The copied option carries the state, such as checked or disabled; only the rectangle
    // differs.
    merkki.rect = Merkki();
    p.drawPrimitive(Mitat<Nappi>::merkki, merkki);
    const QRect ala = TekstinAla(this->width());
    p.drawItemText(QRect(ala.left(), ala.top(), this->width() - ala.left(), this->height() - ala.top()),
                   Qt::AlignLeft | Qt::AlignTop | kLippu, this->palette(), this->isEnabled(), this->text(), QPalette::WindowText);
    if (this->hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        f.rect = ala.adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
    }
}

template <class Nappi>
bool RivittyvaNappi<Nappi>::hitButton(const QPoint& kohta) const
{
    // The united rectangle also covers the gap between indicator and caption, while the empty
    // space right of the widest line does not react.
    return Merkki().united(TekstinAla(this->width())).adjusted(0, 0, 0, 2).contains(kohta);
}

// The member bodies are visible in this source alone and the header declares these instances
// extern, so a further button type needs its line here as well as there.
template class RivittyvaNappi<QRadioButton>;
template class RivittyvaNappi<QCheckBox>;
