/*
 * Shows finished printout lines in a list window whose font size can be chosen from a menu.
 * NaytaALVruudulla gets the form and calls Nayta, which replaces the lines, shows the window and
 * then fits its frame to the longest line. The list follows the form's size through resizeEvent.
 * The menu, resize and query handlers run inside Suojaa, each with its own step number.
 */
#include "taxaccount/formALVruutu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/formTuloste.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tasalevea.h"
#include "vat/alvtarkistustuloste.h"

#include <QAction>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {
long KoonVaihe(int koko)
{
    // Size 10 does not follow the series: the sum would give 740, but its step is 735.
    return koko == 10 ? 735 : 730 + koko;  // 6…9 → 736…739
}
}  // namespace

formALVruutu::formALVruutu(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formALVruutu"));
    setWindowTitle(QStringLiteral("ALV-tuloste kuvaruudulle"));
    listTuloste = LuoKontrolli<QListWidget>(this, QStringLiteral("listTuloste"));
    // The printout's columns are laid out in characters: only a fixed-pitch font keeps them in line.
    listTuloste->setFont(TasaleveaFontti());

    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = Valikko(QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"), mb);
    mb->addMenu(tiedosto);
    connect(Kohta(tiedosto, QStringLiteral("menuTiedostoSuljeIkkuna"), QStringLiteral("&Sulje ikkuna")),
            &QAction::triggered, this, &formALVruutu::menuTiedostoSuljeIkkuna_Click);
    tiedosto->addSeparator()->setObjectName(QStringLiteral("menuTiedostoSeparator1"));
    PaaikkunanKohta(tiedosto, "menuTiedostoLopeta", "&Lopeta", 741);

    QMenu* muokkaa = Valikko(QStringLiteral("menuMuokkaa"), QStringLiteral("&Muokkaa"), mb);
    mb->addMenu(muokkaa);
    QMenu* fontti = Valikko(QStringLiteral("menuMuokkaaFont"), QStringLiteral("&Kirjasinkoko"), muokkaa);
    muokkaa->addMenu(fontti);
    // The ampersand marks the access key of each item; 10 uses its zero. The array is indexed by
    // size less 6, so it must keep the order and range of the loop.
    const char* koot[] = {"&6", "&7", "&8", "&9", "1&0"};
    for (int koko = 6; koko <= 10; ++koko) {
        QAction* a = Kohta(fontti, QStringLiteral("menuMuokkaaFont%1").arg(koko), QString::fromLatin1(koot[koko - 6]));
        a->setCheckable(true);
        // The size is captured by value, because the loop variable is gone when the menu item is
        // used.
        connect(a, &QAction::triggered, this, [this, koko] { menuMuokkaaFont_Click(koko); });
    }
    LisaaPaaikkunanValikot(mb);

    KielelleFormi(this);
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formALVruutu"));
}

void formALVruutu::Nayta(const QStringList& rivit, const QString& otsikko)
{
    // Emptied first, so that lines from an earlier showing do not remain above the new ones.
    listTuloste->clear();
    listTuloste->addItems(rivit);
    setWindowTitle(otsikko);
    Show();
    // The window is put in its normal state before measuring, since the widths read below are to
    // be those of a normal window.
    AsetaIkkunanTila(this, vbNormal);
    QWidget* kehys = Kehysikkuna(this);
    // Wide enough for the longest line (and the list's frame and scroll bar), within the main window.
    const QFontMetrics fm(listTuloste->font());
    int tarve = 0;
    for (const QString& r : rivit)
        tarve = qMax(tarve, fm.horizontalAdvance(r));
    // Frame width less viewport width is all that surrounds the text, and two average characters
    // are added as a margin. With a frame of 600, a viewport of 570, a longest line of 800 and
    // characters of 8, the need is 800 + 30 + 16 = 846.
    tarve += kehys->width() - listTuloste->viewport()->width() + fm.averageCharWidth() * 2;
    // The window is widened when needed but not narrowed to fit short lines; only the width of the
    // main window's work area can cut it down.
    int leveys = qMax(kehys->width(), tarve);
    if (PaaikkunaRunko* p = Paaikkuna()) {
        const int tila = p->MdiAlue()->viewport()->width();
        leveys = qMin(leveys, tila);
        // Moves the window left just enough to fit: in an area of 1000, a window 846 wide standing
        // at 300 goes to 154.
        const int x = qBound(0, kehys->x(), qMax(0, tila - leveys));
        // ScaleHeight is in twips, while Qt's geometry takes pixels, hence the conversion. The
        // window starts at the top and takes that full height.
        kehys->setGeometry(x, 0, leveys, TwipeistaPikseleiksi(p->ScaleHeight()));
    } else {
        // Without a main window there is no area to fit into, so the position across and the
        // height stay as they were.
        kehys->setGeometry(kehys->x(), 0, leveys, kehys->height());
    }
    activateWindow();
    listTuloste->setFocus();
}

void formALVruutu::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    // The list covers the whole form, so its place is counted from the form's own corner.
    Suojaa(730, QString(), QStringLiteral("Form_Resize"), [&] { listTuloste->setGeometry(0, 0, width(), height()); });
}

void formALVruutu::menuMuokkaaFont_Click(int koko)
{
    Suojaa(KoonVaihe(koko), QString(), QStringLiteral("menuMuokkaaFont%1_Click").arg(koko), [&] {
        // The old ticks are handled before the new one is set. A click also toggles a checkable
        // action, so choosing the size already in use would clear its tick without the setChecked
        // call.
        PoistaFonttiPukit(this);
        if (auto* a = qobject_cast<QAction*>(KontrolliOlio(this, QStringLiteral("menuMuokkaaFont%1").arg(koko))))
            a->setChecked(true);
        QFont f = listTuloste->font();
        f.setPointSize(koko);
        listTuloste->setFont(f);
        listTuloste->update();
    });
}

void formALVruutu::menuTiedostoSuljeIkkuna_Click()
{
    Suojaa(742, QString(), QStringLiteral("menuTiedostoSuljeIkkuna_Click"), [&] { Unload(this); });
}

QString formALVruutu::listTuloste_QueryItem(int indeksi) const
{
    QString teksti;
    Suojaa(731, QString(), QStringLiteral("listTuloste_QueryItem"), [&] {
        // Reads the shared gNaytettavatRivit, not the list's own items, so the answer follows that
        // list's present content. An index outside it gives an empty text.
        if (indeksi >= 0 && indeksi < gNaytettavatRivit.size()) teksti = gNaytettavatRivit.at(indeksi);
    });
    return teksti;
}

void NaytaALVruudulla(const QStringList& rivit, const QString& otsikko)
{
    Lataa<formALVruutu>()->Nayta(rivit, otsikko);
}
