/*
 * Shows a file through a line index, h_, laying out just the rows in view and the caret's row. The
 * state is the index, a caret, an anchor and the column that vertical moves aim for; the selection
 * is whatever lies between caret and anchor. Keys, mouse and search all end in AsetaKursori(),
 * which clamps the place, scrolls to it, repaints and signals. The scroll bars are derived from
 * the index, the font and the viewport size, so paivitaVierityspalkit() has to run after any of
 * these changes.
 */
#include "platform/forms/tekstinakyma.h"

#include "platform/forms/tiimalasi.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/rivihakemisto.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace {

constexpr int kReunus = 3;                   // pixels left of the text
// Search reads the text in pieces of about this size, so a long file is never held in memory whole
// for it.
constexpr qint64 kHakupala = qint64(1) << 20;  // characters searched at a time

// One line laid out on a single row, tabs every eight characters.
struct Rivinasettelu {
    QTextLayout asettelu;
    Rivinasettelu(const QString& teksti, const QFont& fontti, QPaintDevice* laite) : asettelu(teksti, fontti, laite)
    {
        QTextOption o;
        o.setWrapMode(QTextOption::NoWrap);
        o.setTabStopDistance(QFontMetricsF(fontti).horizontalAdvance(QLatin1Char(' ')) * 8);
        asettelu.setTextOption(o);
        asettelu.beginLayout();
        QTextLine r = asettelu.createLine();
        // The width is far beyond any screen; together with NoWrap it keeps the text on the one
        // line that rivi() returns.
        if (r.isValid()) r.setLineWidth(1e7);
        asettelu.endLayout();
    }
    QTextLine rivi() const { return asettelu.lineAt(0); }
};

}  // namespace

Tekstinakyma::Tekstinakyma(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    paivitaVierityspalkit();
}

Tekstinakyma::~Tekstinakyma() = default;

// Tyhjenna() signals while the view is empty and the last line signals again with the new file in
// place, so listeners of KursoriSiirtyi must cope with both states.
void Tekstinakyma::Avaa(const QString& polku, Koodisivu sivu)
{
    Tiimalasi odota;
    // The file shown so far stays when the new one cannot be read.
    auto uusi = std::make_shared<Rivihakemisto>(polku, sivu);
    Tyhjenna();
    h_ = std::move(uusi);
    paivitaVierityspalkit();
    viewport()->update();
    emit KursoriSiirtyi();
}

void Tekstinakyma::AvaaKesken(const QString& polku, Koodisivu sivu)
{
    // As in Avaa(), the index is built before the old one is let go, so an exception here leaves
    // the view as it was.
    auto uusi = std::make_shared<Rivihakemisto>(polku, sivu, true);
    Tyhjenna();
    h_ = std::move(uusi);
    paivitaVierityspalkit();
    viewport()->update();
    emit KursoriSiirtyi();
}

void Tekstinakyma::Jatka(bool valmis)
{
    // When the index reports nothing new, there is no repaint and no Kasvoi. Caret and anchor are
    // left alone, as added lines do not move the places before them.
    if (!h_ || !h_->Kesken() || !h_->Jatka(valmis)) return;
    paivitaVierityspalkit();
    viewport()->update();
    emit Kasvoi();
}

bool Tekstinakyma::Kesken() const { return h_ && h_->Kesken(); }

void Tekstinakyma::Jaa(const Tekstinakyma& toinen)
{
    Tyhjenna();
    // Both views now hold the same index through the shared pointer, and it lives until the last
    // of them lets go. Caret, selection and scrolling remain each view's own.
    h_ = toinen.h_;
    paivitaVierityspalkit();
    viewport()->update();
    emit KursoriSiirtyi();
}

void Tekstinakyma::Tyhjenna()
{
    // The index goes first, so that the scroll bar update below already sees a single empty line
    // and sets the vertical range to 0..0.
    h_.reset();
    kursori_ = ankkuri_ = Kohta{};
    haluttuSarake_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    paivitaVierityspalkit();
    viewport()->update();
    emit KursoriSiirtyi();
}

// Without a file these answer as for one empty line. Riveja() - 1 is then 0, and callers can clamp
// and move the caret without asking whether a file is open.
qint64 Tekstinakyma::Riveja() const { return h_ ? h_->Riveja() : 1; }
qint64 Tekstinakyma::Merkkeja() const { return h_ ? h_->Merkkeja() : 0; }
qint64 Tekstinakyma::pituus(qint64 rivi) const { return h_ ? h_->RivinPituus(rivi) : 0; }
QString Tekstinakyma::Rivi(qint64 rivi) const { return h_ ? h_->Rivi(rivi) : QString(); }
QString Tekstinakyma::Teksti() const { return h_ ? h_->Teksti(0, h_->Riveja()) : QString(); }
qint64 Tekstinakyma::Merkkipaikka(Kohta k) const { return h_ ? h_->RivinAlku(k.rivi) + k.sarake : k.sarake; }
qint64 Tekstinakyma::YlinRivi() const { return verticalScrollBar()->value(); }
// At least 1, since the height is used as a divisor.
int Tekstinakyma::rivinKorkeus() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }
int Tekstinakyma::NakyviaRiveja() const { return std::max(1, viewport()->height() / rivinKorkeus()); }

Tekstinakyma::Kohta Tekstinakyma::rajattu(Kohta k) const
{
    // The line is clamped before the column, whose limit depends on it. A column equal to the
    // line's length is valid: the caret then stands after the last character.
    k.rivi = std::clamp<qint64>(k.rivi, 0, Riveja() - 1);
    k.sarake = std::clamp<qint64>(k.sarake, 0, pituus(k.rivi));
    return k;
}

void Tekstinakyma::AsetaKursori(Kohta k, bool valitse)
{
    kursori_ = rajattu(k);
    // Without `valitse` the anchor follows the caret, which is what clears a selection.
    if (!valitse) ankkuri_ = kursori_;
    haluttuSarake_ = kursori_.sarake;
    naytaKursori();
    viewport()->update();
    emit KursoriSiirtyi();
}

void Tekstinakyma::Valitse(Kohta alku, Kohta loppu)
{
    // The anchor is set first because AsetaKursori() signals, and listeners should see both ends
    // in place. `loppu` may lie before `alku`; ValinnanAlku() and ValinnanLoppu() put them in
    // order.
    ankkuri_ = rajattu(alku);
    AsetaKursori(loppu, true);
}

void Tekstinakyma::ValitseKaikki()
{
    const qint64 viimeinen = Riveja() - 1;
    Valitse({0, 0}, {viimeinen, pituus(viimeinen)});
}

QString Tekstinakyma::ValittuTeksti() const
{
    if (!h_ || !OnValinta()) return QString();
    const Kohta a = ValinnanAlku(), b = ValinnanLoppu();
    // Whole lines are read and then cut. For the lines "abc" and "defg" with {0,1} to {1,2}
    // selected, the text is "abc\ndefg", the second line starts 4 after the first, the end is 4 +
    // 2 = 6, and mid(1, 5) gives "bc\nde".
    const QString t = h_->Teksti(a.rivi, b.rivi + 1);
    const qint64 alku = a.sarake;
    const qint64 loppu = h_->RivinAlku(b.rivi) - h_->RivinAlku(a.rivi) + b.sarake;
    return t.mid(alku, std::max<qint64>(0, loppu - alku));
}

void Tekstinakyma::Kopioi()
{
    // With nothing selected and riviIlmanValintaa_ unset, the clipboard keeps what it had.
    if (OnValinta())
        AsetaLeikepoytaTeksti(ValittuTeksti());
    else if (riviIlmanValintaa_ && h_)
        AsetaLeikepoytaTeksti(Rivi(kursori_.rivi));
}

void Tekstinakyma::paivitaVierityspalkit()
{
    // The top line stops where the last page is full: 100 lines with 30 in view give the range
    // 0..70.
    const int nakyvia = NakyviaRiveja();
    QScrollBar* v = verticalScrollBar();
    // The scroll bar counts lines; a million fit its range.
    v->setRange(0, int(std::clamp<qint64>(Riveja() - nakyvia, 0, std::numeric_limits<int>::max())));
    v->setPageStep(nakyvia);
    v->setSingleStep(1);
    const QFontMetrics fm(font());
    // The text width is reckoned from Pisin() and the width of a digit, so no line has to be laid
    // out for it. In a proportional font it is an estimate.
    const qint64 leveys = (h_ ? h_->Pisin() : 0) * fm.horizontalAdvance(QLatin1Char('0')) + 2 * kReunus +
                          fm.averageCharWidth();
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, int(std::clamp<qint64>(leveys - viewport()->width(), 0, std::numeric_limits<int>::max())));
    h->setPageStep(viewport()->width());
    h->setSingleStep(std::max(1, fm.averageCharWidth()));
}

void Tekstinakyma::naytaKursori()
{
    const qint64 ylin = YlinRivi();
    const int nakyvia = NakyviaRiveja();
    QScrollBar* v = verticalScrollBar();
    if (kursori_.rivi < ylin)
        v->setValue(int(kursori_.rivi));
    else if (kursori_.rivi >= ylin + nakyvia)
        v->setValue(int(kursori_.rivi - nakyvia + 1));
    if (!h_) return;
    // The line is laid out to find the caret's x, because tabs and uneven letter widths rule out
    // multiplying the column by a character width.
    const Rivinasettelu r(Rivi(kursori_.rivi), font(), viewport());
    const int x = int(r.rivi().cursorToX(int(kursori_.sarake)));
    QScrollBar* h = horizontalScrollBar();
    const int leveys = viewport()->width() - 2 * kReunus;
    if (x < h->value())
        h->setValue(x);
    else if (x > h->value() + leveys)
        h->setValue(x - leveys);
}

void Tekstinakyma::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int lh = rivinKorkeus();
    const qint64 ylin = YlinRivi();
    // One row more for the part left over at the bottom and one to spare: 405 pixels with 20 pixel
    // rows give 22. Near the end of the text the list may be shorter, so the loop goes by its
    // size.
    const int maara = viewport()->height() / lh + 2;
    const QStringList rivit = h_ ? h_->Rivit(ylin, maara) : QStringList{QString()};
    const Kohta a = ValinnanAlku(), b = ValinnanLoppu();
    QTextCharFormat valittu;
    valittu.setBackground(palette().brush(QPalette::Highlight));
    valittu.setForeground(palette().brush(QPalette::HighlightedText));
    const qreal x0 = kReunus - horizontalScrollBar()->value();
    const QFontMetrics fm(font());
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const qint64 rivi = ylin + i;
        const Rivinasettelu r(rivit[i], font(), viewport());
        QList<QTextLayout::FormatRange> valinnat;
        if (OnValinta() && rivi >= a.rivi && rivi <= b.rivi) {
            const qint64 alku = rivi == a.rivi ? a.sarake : 0;
            const qint64 loppu = rivi == b.rivi ? b.sarake : rivit[i].size();
            if (loppu > alku) valinnat.append({int(alku), int(loppu - alku), valittu});
            // A selected line end shows as a blank's width.
            if (rivi < b.rivi) {
                const qreal x = x0 + r.rivi().cursorToX(int(rivit[i].size()));
                p.fillRect(QRectF(x, qreal(i * lh), fm.horizontalAdvance(QLatin1Char(' ')), lh), valittu.background());
            }
        }
        r.asettelu.draw(&p, QPointF(x0, qreal(i * lh)), valinnat);
        if (rivi == kursori_.rivi && hasFocus())
            r.asettelu.drawCursor(&p, QPointF(x0, qreal(i * lh)), int(kursori_.sarake));
    }
}

void Tekstinakyma::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    paivitaVierityspalkit();
}

void Tekstinakyma::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    // A new font changes both the row height and the digit width that the scroll bar ranges are
    // built on.
    if (e->type() == QEvent::FontChange) {
        paivitaVierityspalkit();
        viewport()->update();
    }
}

void Tekstinakyma::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // The caret is painted only while the view has focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void Tekstinakyma::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

void Tekstinakyma::keyPressEvent(QKeyEvent* e)
{
    // The end of a file still being written is where its writer is now.
    if (Kesken() && (e->matches(QKeySequence::MoveToEndOfDocument) || e->matches(QKeySequence::SelectEndOfDocument) ||
                     e->matches(QKeySequence::SelectAll)))
        Jatka();
    // Read after the Jatka() above, so that a jump to the end reaches the lines just added.
    const qint64 viimeinen = Riveja() - 1;
    const int sivu = NakyviaRiveja();
    Kohta k = kursori_;
    bool valitse = false;
    const auto pystyyn = [&](qint64 rivi) {
        k.rivi = std::clamp<qint64>(rivi, 0, viimeinen);
        k.sarake = std::min(haluttuSarake_, pituus(k.rivi));
    };
    // Matches a move or its selecting twin; the twin also sets `valitse`, which later keeps the
    // anchor.
    const auto on = [&](QKeySequence::StandardKey siirto, QKeySequence::StandardKey valinta) {
        if (e->matches(siirto)) return true;
        if (e->matches(valinta)) return valitse = true;
        return false;
    };
    if (e->matches(QKeySequence::Copy) || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ControlModifier)) {
        Kopioi();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        ValitseKaikki();
        return;
    }
    // Kept aside because AsetaKursori() overwrites the wanted column.
    const qint64 halu = haluttuSarake_;
    if (on(QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine)) {
        pystyyn(k.rivi + 1);
    } else if (on(QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine)) {
        pystyyn(k.rivi - 1);
    } else if (on(QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage)) {
        // The view turns a page and the caret goes with it.
        verticalScrollBar()->setValue(int(std::min<qint64>(YlinRivi() + sivu, verticalScrollBar()->maximum())));
        pystyyn(k.rivi + sivu);
    } else if (on(QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage)) {
        verticalScrollBar()->setValue(int(std::max<qint64>(YlinRivi() - sivu, 0)));
        pystyyn(k.rivi - sivu);
    } else if (on(QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar)) {
        // A plain arrow key with text selected goes to that end of the selection instead of moving
        // one character. Otherwise the caret steps over a line end to the next line and stays put
        // at the end of the text.
        if (!valitse && OnValinta())
            k = ValinnanLoppu();
        else if (k.sarake < pituus(k.rivi))
            ++k.sarake;
        else if (k.rivi < viimeinen)
            k = {k.rivi + 1, 0};
    } else if (on(QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar)) {
        if (!valitse && OnValinta())
            k = ValinnanAlku();
        else if (k.sarake > 0)
            --k.sarake;
        else if (k.rivi > 0)
            k = {k.rivi - 1, pituus(k.rivi - 1)};
    } else if (on(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine)) {
        k.sarake = 0;
    } else if (on(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine)) {
        k.sarake = pituus(k.rivi);
    } else if (on(QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument)) {
        k = {0, 0};
    } else if (on(QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument)) {
        k = {viimeinen, pituus(viimeinen)};
    } else {
        // Nothing here takes typing: the text is only shown.
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    const bool pystysuora = e->matches(QKeySequence::MoveToNextLine) || e->matches(QKeySequence::SelectNextLine) ||
                            e->matches(QKeySequence::MoveToPreviousLine) ||
                            e->matches(QKeySequence::SelectPreviousLine) || e->matches(QKeySequence::MoveToNextPage) ||
                            e->matches(QKeySequence::SelectNextPage) || e->matches(QKeySequence::MoveToPreviousPage) ||
                            e->matches(QKeySequence::SelectPreviousPage);
    AsetaKursori(k, valitse);
    // Lets the caret pass short lines without losing its column: from column 40 it stands at 10 on
    // a line of 10 characters, and returns to 40 on the next line that is long enough.
    if (pystysuora) haluttuSarake_ = halu;
    e->accept();
}

Tekstinakyma::Kohta Tekstinakyma::kohtaPisteessa(const QPoint& piste) const
{
    // Integer division would turn a small negative y into row 0, so points above the view count as
    // the row before the top. A drag beyond either edge thus lands on a line out of view, and
    // AsetaKursori() scrolls to it.
    const qint64 rivi =
        std::clamp<qint64>(YlinRivi() + (piste.y() < 0 ? -1 : piste.y() / rivinKorkeus()), 0, Riveja() - 1);
    const Rivinasettelu r(Rivi(rivi), font(), viewport());
    const qreal x = piste.x() - kReunus + horizontalScrollBar()->value();
    return rajattu({rivi, r.rivi().xToCursor(x)});
}

void Tekstinakyma::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    // Shift keeps the anchor and extends the selection to the clicked place; a plain click sets
    // both, ready for a drag.
    AsetaKursori(kohtaPisteessa(e->position().toPoint()), e->modifiers().testFlag(Qt::ShiftModifier));
}

void Tekstinakyma::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton)) return;
    AsetaKursori(kohtaPisteessa(e->position().toPoint()), true);
}

void Tekstinakyma::mouseReleaseEvent(QMouseEvent* e)
{
    // The press and the drags have placed the caret and the selection.
    e->setAccepted(e->button() == Qt::LeftButton);
}

std::optional<Tekstinakyma::Kohta> Tekstinakyma::etsiEteen(const QString& haettava, Kohta alku, qint64 loppuRivi,
                                                            Qt::CaseSensitivity tapa) const
{
    // Pieces end at line ends, so a find within one line is never cut in two. A single line longer
    // than a piece would give r2 == r; the r + 1 makes the loop move on. `loppuRivi` itself is not
    // searched.
    for (qint64 r = alku.rivi; r < loppuRivi;) {
        // Whole lines of about a piece's characters, at least one.
        const qint64 r2 = std::min(loppuRivi, std::max(r + 1, h_->RiviPaikassa(h_->RivinAlku(r) + kHakupala)));
        const QString t = h_->Teksti(r, r2);
        const qsizetype i = t.indexOf(haettava, r == alku.rivi ? qsizetype(alku.sarake) : 0, tapa);
        if (i >= 0) {
            // The index counts from the start of the piece; adding that line's start gives the
            // position in the whole text, which is then turned back into line and column.
            const qint64 paikka = h_->RivinAlku(r) + i;
            const qint64 rivi = h_->RiviPaikassa(paikka);
            return Kohta{rivi, paikka - h_->RivinAlku(rivi)};
        }
        r = r2;
    }
    return std::nullopt;
}

std::optional<Tekstinakyma::Kohta> Tekstinakyma::etsiTaakse(const QString& haettava, Kohta loppu, qint64 alkuRivi,
                                                             Qt::CaseSensitivity tapa) const
{
    // Walks back piece by piece, r2 being the line after the piece. The r2 - 1 guarantees at least
    // one line each round, and `alkuRivi` is the last line searched. With the piece starting at
    // position 0 and loppu {2,5} on a line starting at 20, the text is cut to 25 characters, so a
    // find must end by there.
    for (qint64 r2 = loppu.rivi + 1; r2 > alkuRivi;) {
        const qint64 r = std::max(alkuRivi, std::min(r2 - 1, h_->RiviPaikassa(h_->RivinAlku(r2 - 1) - kHakupala)));
        QString t = h_->Teksti(r, r2);
        // In the last line only what lies before the end counts.
        if (r2 == loppu.rivi + 1) t.truncate(qsizetype(h_->RivinAlku(loppu.rivi) - h_->RivinAlku(r) + loppu.sarake));
        const qsizetype i = t.lastIndexOf(haettava, -1, tapa);
        if (i >= 0) {
            const qint64 paikka = h_->RivinAlku(r) + i;
            const qint64 rivi = h_->RiviPaikassa(paikka);
            return Kohta{rivi, paikka - h_->RivinAlku(rivi)};
        }
        r2 = r;
    }
    return std::nullopt;
}

bool Tekstinakyma::Etsi(const QString& haettava, bool taaksepain, Qt::CaseSensitivity tapa)
{
    if (!h_ || haettava.isEmpty()) return false;
    Tiimalasi odota;
    // A file still being written is searched as far as its writer has come.
    if (Kesken()) Jatka();
    // Counted after Jatka(), which may have added lines.
    const qint64 n = h_->Riveja();
    std::optional<Kohta> loytyi;
    if (!taaksepain) {
        loytyi = etsiEteen(haettava, ValinnanLoppu(), n, tapa);
        // The second pass includes the line where the first began, so the part of it before the
        // selection's end is covered too, and a find that is the only one in the text is selected
        // again.
        if (!loytyi) loytyi = etsiEteen(haettava, {0, 0}, ValinnanLoppu().rivi + 1, tapa);
    } else {
        loytyi = etsiTaakse(haettava, ValinnanAlku(), 0, tapa);
        if (!loytyi) loytyi = etsiTaakse(haettava, {n - 1, pituus(n - 1)}, ValinnanAlku().rivi, tapa);
    }
    if (!loytyi) return false;
    // The end goes through text positions, so a find that spans a line end gets the right line. A
    // find of 6 characters at column 4 of a line starting at 100 runs from 104 to 110, which is
    // column 10.
    const qint64 loppu = Merkkipaikka(*loytyi) + haettava.size();
    const qint64 loppuRivi = h_->RiviPaikassa(loppu);
    Valitse(*loytyi, {loppuRivi, loppu - h_->RivinAlku(loppuRivi)});
    return true;
}
