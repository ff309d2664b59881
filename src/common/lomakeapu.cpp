/*
 * Answers questions about a grid's current row and adjusts windows and controls that the caller
 * passes in or that hold the focus. The two new-row tests share one guarded routine and differ
 * only in the routine name they hand to Suojaa. Window-wide work goes through the control listing,
 * and sizes are computed in twips and turned back into pixels at the end. No state is kept here
 * between calls; the debug caption reads the global debug mode and version.
 */
#include "common/lomakeapu.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace {

constexpr double AlaReunanVara = 420;  // twips left below a fitted control

// The recordset is asked first, so a null one gives true even without a grid; a null grid with a
// current record gives false.
bool Lisaysrivilla(Tietue* rs, DataGrid* grid, const QString& rutiini)
{
    bool tulos = false;
    Suojaa(9301, QStringLiteral("porttaus"), rutiini, [&] {
        if (!rs || rs->AbsolutePosition() < 0) {
            tulos = true;  // no current record: the grid is on its new row
            return;
        }
        tulos = grid && grid->OllaanLisaysrivilla();
    });
    return tulos;
}

void Nappain(QWidget* kohde, int nappain)
{
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack.
    QKeyEvent painallus(QEvent::KeyPress, nappain, Qt::NoModifier);
    QKeyEvent vapautus(QEvent::KeyRelease, nappain, Qt::NoModifier);
    QApplication::sendEvent(kohde, &painallus);
    QApplication::sendEvent(kohde, &vapautus);
}

QString IlmanReunavaleja(const QString& t)
{
    // [a, b) is the part kept; for a text of blanks alone a reaches b and the result is empty.
    // Tabs and line breaks stay.
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == QLatin1Char(' '))
        ++a;
    while (b > a && t[b - 1] == QLatin1Char(' '))
        --b;
    return t.mid(a, b - a);
}

}  // namespace

bool fp_OllaanLisaysrivilla(Tietue* rs, DataGrid* grid)
{
    return Lisaysrivilla(rs, grid, QStringLiteral("fp_OllaanLisaysrivilla"));
}

bool fp_OllaanLisaysrivillaTrueDBG(Tietue* rs, DataGrid* grid)
{
    return Lisaysrivilla(rs, grid, QStringLiteral("fp_OllaanLisaysrivillaTrueDBG"));
}

bool fp_OllaanViimeisellaTietueella(const Tietue& rs)
{
    rs.Bookmark();  // fails without a current record
    // Positions count from 0: of 5 records the last stands at 4.
    return rs.AbsolutePosition() == rs.RecordCount() - 1;
}

void se_NuoliYlosAlas()
{
    // Fetched once, so both strokes reach the same control even if the first moves the focus.
    QWidget* kohde = QApplication::focusWidget();
    if (!kohde)
        return;
    Nappain(kohde, Qt::Key_Up);
    Nappain(kohde, Qt::Key_Down);
}

void se_DebugOtsikko(QWidget* ikkuna)
{
    // Each call appends again, so call it once per caption.
    if (ikkuna && gDebugTila == -1)
        ikkuna->setWindowTitle(ikkuna->windowTitle() + QStringLiteral(" - ") + ikkuna->objectName() +
                               QStringLiteral(" (ver:") + gVersio + QLatin1Char(')'));
}

void se_DebugOtsikko2(QWidget* ikkuna)
{
    se_DebugOtsikko(ikkuna);
}

int fe_NaytottojenMaara()
{
    return int(QGuiApplication::screens().size());
}

void se_KeskitaOdotusviesti(QWidget* ikkuna)
{
    if (!ikkuna || fe_NaytottojenMaara() != 1)
        return;
    QWidget* kehys = Kehysikkuna(ikkuna);
    const QRect ruutu = QGuiApplication::primaryScreen()->geometry();
    kehys->move(ruutu.x() + (ruutu.width() - kehys->width()) / 2, ruutu.y() + (ruutu.height() - kehys->height()) / 2);
}

void se_TrimmaaTekstikentat(QWidget* ikkuna)
{
    for (const KontrolliTieto& k : Kontrollit(ikkuna))
        if (k.laji == KontrolliLaji::Tekstikentta || k.laji == KontrolliLaji::MonirivinenTeksti) {
            const QString t = Teksti(k.olio);
            const QString trimmattu = IlmanReunavaleja(t);
            // Unchanged texts are not assigned, which spares their controls needless change
            // signals.
            if (trimmattu != t)
                AsetaTeksti(k.olio, trimmattu);
        }
}

void se_SovitaSailioon(QWidget* kontrolli, QWidget* sailio)
{
    if (!kontrolli || !sailio)
        return;
    const QRect sisa = sailio->contentsRect();
    const double leveys = PikseleistaTwipeiksi(sisa.width()) - PikseleistaTwipeiksi(kontrolli->x());
    const double korkeus = PikseleistaTwipeiksi(sisa.height()) - PikseleistaTwipeiksi(kontrolli->y());
    // The margin is also required of the width, though only the height gives it up: with 5000 by
    // 3000 twips available the control becomes 5000 by 2580.
    if (leveys - AlaReunanVara > 0 && korkeus - AlaReunanVara > 0)
        kontrolli->setGeometry(kontrolli->x(), kontrolli->y(), TwipeistaPikseleiksi(leveys),
                               TwipeistaPikseleiksi(korkeus - AlaReunanVara));
}
