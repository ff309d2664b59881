/*
 * Fills the list-of-periods menus from gYritysTaulukko. The public functions choose the window,
 * visibility and numbering, and rakenna does the work by deleting the old entries and making them
 * anew. A click passes the entry's index to HoiteleYritysTaulukko, which performs the switch.
 */
#include "shell/yritystaulukkovalikot.h"

#include "common/globals.h"
#include "company/yritystaulukko.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "shell/vaihto.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

const QString kTaulukko = QStringLiteral("menuYritysTaulukko");

// Rebuilds the entries after the separator of a window's list; false when
// the window or its separator is missing.
bool rakenna(const QString& ikkunanNimi, bool nakyva, bool numeroin)
{
    QWidget* w = LadattuIkkuna(ikkunanNimi);
    if (!w)
        return false;
    auto* erotin = Kontrolli<QAction>(w, kTaulukko, 0);
    if (!erotin)
        return false;
    // The separator's parent need not be the menu itself, so the parent chain is climbed to the
    // nearest QMenu. If there is none, the old entries are still removed but no new ones are made.
    QMenu* valikko = nullptr;
    for (QObject* o = erotin->parent(); o && !valikko; o = o->parent())
        valikko = qobject_cast<QMenu*>(o);
    for (QObject* o : KontrolliTaulukko(w, kTaulukko))
        if (o != erotin)
            delete o;
    erotin->setVisible(nakyva);
    if (!valikko)
        return true;
    for (int i = 0; i < gYritysTaulukko.size(); ++i) {
        const YritysTaulukkoRivi& r = gYritysTaulukko[i];
        QString teksti = r.yrityksenNimi + QLatin1Char(' ') + r.tilikaudenNimi;
        if (numeroin)
            teksti = QStringLiteral("&%1 ").arg(i + 1) + teksti;
        auto* a = new QAction(teksti, valikko);
        a->setObjectName(kTaulukko);
        // Index 0 belongs to the separator, so row i gets i + 1, the same number that
        // HoiteleYritysTaulukko turns back into a row.
        AsetaKontrollinIndeksi(a, i + 1);
        a->setCheckable(true);
        a->setChecked(r.tietokanta == gTilikausiTietokanta);
        a->setVisible(nakyva);
        valikko->addAction(a);
        const int indeksi = i + 1;
        QObject::connect(a, &QAction::triggered, a, [indeksi] { HoiteleYritysTaulukko(indeksi); });
    }
    return true;
}

}  // namespace

void PaivitaYritysTaulukkoValikko(const QString& ikkuna)
{
    static const QStringList sallitut = {"formKirjaus",   "formDebet",     "formKredit",
                                         "formKirjausluntit", "formKirjausmakrot", "formTilikartta",
                                         "formTilirunko", "formTilinavaus", "formAlvPros"};
    if (!sallitut.contains(ikkuna))
        return;
    rakenna(ikkuna, false, true);
}

// Leaves the list hidden even if it was showing, so NaytaPaaikkunanYritysTaulukko has to run
// afterwards for the user to see it.
void PaivitaPaaikkunanYritysTaulukko(const QString& ikkuna)
{
    if (ikkuna != QLatin1String("formMDI"))
        return;
    rakenna(ikkuna, false, true);
}

void NaytaPaaikkunanYritysTaulukko()
{
    rakenna(QStringLiteral("formMDI"), true, false);
}
