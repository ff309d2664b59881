/*
 * Removes the accounts of chosen VAT rates from the chart of a period database, by way of two
 * modal windows. frmPoistaALVtileja fills its grid with the rates while it is being built, and its
 * OK hands the database path and the marked rates to PoistaQopALVtileja together with a callback.
 * Through the callback a list of accounts is shown in frmPoistaALVtilejaKysy, the rows the user
 * left there replace the list, and the global gPeruttu tells whether the answer was a yes. Only a
 * result of zero or more closes the first window as accepted.
 */
#include "taxaccount/frmPoistaALVtileja.h"

#include "company/yritysovi.h"
#include "taxaccount/alvtililista.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtilipoisto.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* nappi(QWidget* isa, const char* nimi, const QString& teksti)
{
    auto* b = new QPushButton(teksti, isa);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
}

// Word wrap lets the long guidance texts fold to the width of the window instead of stretching it.
QLabel* tarra(QWidget* isa, const QString& teksti)
{
    auto* l = new QLabel(teksti, isa);
    l->setWordWrap(true);
    return l;
}

}  // namespace

frmPoistaALVtileja::frmPoistaALVtileja(const QString& qop, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPoistaALVtileja"));
    setWindowTitle(QStringLiteral("Poista ALV-tilejä"));
    // Comes after both the name and the title are set, since it joins the two.
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    txtQop = new QLineEdit(qop, this);
    txtQop->setObjectName(QStringLiteral("txtQop"));
    // The path is read back from this box when OK is pressed, while the rates were listed from
    // `qop`. Were it editable, rates of one database could be removed from another.
    txtQop->setReadOnly(true);
    grd = new QTableWidget(0, 1, this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setHorizontalHeaderLabels({QStringLiteral("ALV kannat")});
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::ExtendedSelection);  // Ctrl keeps earlier marks
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->hide();
    cmdOK = nappi(this, "cmdOK", QStringLiteral("&Poista alv-tilit tilikartasta!"));
    cmdPeruuta = nappi(this, "cmdPeruuta", QStringLiteral("&Peruuta"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(tarra(this, QStringLiteral("Tällä toiminnolla voit poista tilikartasta tarpeettomien alv-kantojen tilejä.")));
    a->addWidget(tarra(this, QStringLiteral("Tilikausitietokanta, josta poistetaan")));
    a->addWidget(txtQop);
    a->addWidget(tarra(this, QStringLiteral("Mustaa poistettavat ALV-kannat napsauttamalla taulukon vasemman laidan "
                                            "valitsinsaraketta. Kun pidät CTRL-näppäintä pohjassa, aiemmat valinnat säilyvät.")));
    a->addWidget(grd);
    a->addWidget(lblInfo);
    auto* alas = new QHBoxLayout;
    alas->addStretch();
    alas->addWidget(cmdOK);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    connect(cmdOK, &QPushButton::clicked, this, &frmPoistaALVtileja::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        Suojaa(9610, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
    });
    // The rates are read once, while the window is built. An empty list leaves the grid without
    // rows, and MerkitytKannat then returns an empty list.
    const QStringList kannat = PoistettavienKantojenLista(qop);
    grd->setRowCount(static_cast<int>(kannat.size()));
    for (int i = 0; i < kannat.size(); ++i) grd->setItem(i, 0, new QTableWidgetItem(kannat[i]));
}

// Goes through the grid from top to bottom, so the result follows the order of the rows and not
// that of the clicks: with rows 24, 14 and 10, marking first 10 and then 24 gives 24, 10.
QStringList frmPoistaALVtileja::MerkitytKannat() const
{
    QStringList l;
    for (int i = 0; i < grd->rowCount(); ++i)
        if (grd->selectionModel()->isRowSelected(i, QModelIndex())) l << grd->item(i, 0)->text();
    return l;
}

void frmPoistaALVtileja::cmdOK_Click()
{
    Suojaa(9609, objectName(), QStringLiteral("cmdOK_Click"), [&] {
        const int tulos = PoistaQopALVtileja(
            txtQop->text(), MerkitytKannat(), [this](std::vector<KarttaTili>& lista, const QString& otsikko, bool vainTieto) {
                // The window lives on the stack: Show is modal, so the rows can still be read from
                // it after the user has answered.
                frmPoistaALVtilejaKysy kysy(otsikko, lista, vainTieto, this);
                kysy.Show(vbModal);
                lista = kysy.Lista();
                // gPeruttu is shared by the whole program, so it is read right after the window
                // closes, before another window can change it.
                return gPeruttu == 0;
            });
        // A negative result leaves this window open with its marks, so the user can change them
        // and try again.
        if (tulos >= 0) Hyvaksy();
    });
}

// Keeps its own copy of the accounts in `lista_`, because the grid holds just three of their
// fields as text. The copy stays whole when rows are deleted from the grid; Lista combines the
// two.
frmPoistaALVtilejaKysy::frmPoistaALVtilejaKysy(const QString& otsikko, const std::vector<KarttaTili>& lista, bool vainTieto,
                                               QWidget* parent)
    : Lomake(parent), lista_(lista)
{
    setObjectName(QStringLiteral("frmPoistaALVtilejaKysy"));
    setWindowTitle(otsikko);
    grd = new QTableWidget(static_cast<int>(lista.size()), 3, this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setHorizontalHeaderLabels({QStringLiteral("Tilinumero"), QStringLiteral("ALVtunnus"), QStringLiteral("Tilinnimi")});
    grd->horizontalHeader()->setStretchLastSection(true);
    // Read only: an edited number would redirect a deletion to another account.
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        grd->setItem(i, 0, new QTableWidgetItem(lista[i].numero));
        grd->setItem(i, 1, new QTableWidgetItem(lista[i].alvtunnus));
        grd->setItem(i, 2, new QTableWidgetItem(lista[i].nimi));
    }
    lblVinkki = tarra(this, QStringLiteral("Vinkki: Voit estää tilin poistamisen deletoimalla ko. rivin viereisestä taulukosta "
                                           "napsauttamalla vasemman laidan valitsinsaraketta siten, että ko. rivin tummenee ja "
                                           "painamalla näppäimistöltä DELETE."));
    cmdOK = nappi(this, "cmdOK", QStringLiteral("Poistetaan!!!"));
    cmdPeruuta = nappi(this, "cmdPeruuta", vainTieto ? QStringLiteral("OK") : QStringLiteral("Peruuta"));
    cmdPaperille = nappi(this, "cmdPaperille", QStringLiteral("Paperille"));
    cmdClipille = nappi(this, "cmdClipille", QStringLiteral("Leikepöydälle"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(lblVinkki);
    a->addWidget(grd);
    auto* alas = new QHBoxLayout;
    alas->addWidget(cmdPaperille);
    alas->addWidget(cmdClipille);
    alas->addStretch();
    alas->addWidget(cmdOK);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    // With OK hidden, cmdPeruuta, captioned "OK", is the button that closes the list. Hiding cmdOK
    // also turns off the DELETE key, as keyPressEvent tests for it.
    if (vainTieto) {
        cmdOK->hide();
        lblVinkki->hide();
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Suojaa(9611, objectName(), QStringLiteral("cmdOK_Click"), [&] { Hyvaksy(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        Suojaa(9612, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
    });
    // Lista is called at the click, so rows already deleted from the grid are left out of the
    // paper copy, and likewise of the clipboard copy below.
    connect(cmdPaperille, &QPushButton::clicked, this, [this] { TulostaAlvTililista(windowTitle(), Lista()); });
    connect(cmdClipille, &QPushButton::clicked, this, [this] { KopioiAlvTililista(Lista()); });
}

// Uses the account number in the first column as a key to `lista_` and returns the full records,
// with the fields the grid does not show. If the window was opened with 2939, 2940 and 2941 and
// the row of 2940 was deleted, the result is 2939 and 2941.
std::vector<KarttaTili> frmPoistaALVtilejaKysy::Lista() const
{
    std::vector<KarttaTili> l;
    for (int i = 0; i < grd->rowCount(); ++i) {
        const QString n = grd->item(i, 0)->text();
        for (const KarttaTili& t : lista_)
            if (t.numero == n) {
                l.push_back(t);
                break;
            }
    }
    return l;
}

void frmPoistaALVtilejaKysy::keyPressEvent(QKeyEvent* e)
{
    // isHidden is true only after an explicit hide, so this tells the confirmation list from the
    // information list. In the latter DELETE goes on to the base class and the rows stay.
    if (e->key() == Qt::Key_Delete && !cmdOK->isHidden()) {
        const auto valitut = grd->selectionModel()->selectedRows();
        for (int i = static_cast<int>(valitut.size()) - 1; i >= 0; --i) grd->removeRow(valitut[i].row());
        return;
    }
    Lomake::keyPressEvent(e);
}

void ValmisteleALVtilienPoisto(const QString& qop)
{
    // Asked before the window is made, because its constructor already reads the database.
    if (!SaakoAvataYrityksenTiedoston(qop)) return;
    frmPoistaALVtileja w(qop);
    w.Show(vbModal);
}
