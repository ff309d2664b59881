/*
 * Shows one account's rows in a read-only grid and offers them to the printer, the clipboard and
 * the journal window. The constructor builds the grid and menus, reads the rows into the shared
 * tapahtumat_, sets a model on them, and lastly hands the same object to the writer of the rows'
 * file. The model, the printouts and the double-click all use that one object. Title and opening
 * size come last in the loading, because they depend on the rows, the model and the column widths.
 */
#include "ledger/formTilinTapahtumat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "ledger/paakirja.h"
#include "platform/forms/toiminnot.h"
#include "printouts/pvkotsikot.h"
#include "output/fontit.h"
#include "output/formTuloste.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/vieritys.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QHeaderView>
#include <QTableView>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The rows as the grid shows them: texts made when a cell is drawn, so a
// month of rows opens at once.
class TapahtumaMalli : public QAbstractTableModel {
public:
    // The model keeps a reference and copies no rows, so the object given must stay in place while
    // cells are drawn. That is why the window fills its existing object and does not swap in
    // another.
    TapahtumaMalli(const TilinTapahtumat& t, QObject* parent) : QAbstractTableModel(parent), t_(t) {}
    // A table has no child rows, so a valid parent index gives 0 here and in columnCount.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(t_.rivit.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 11; }
    // Columns below 10 come from the stored row, while column 10 is the running balance asked for
    // by row number. Alignment is answered before the display role; other roles get an empty
    // value, which leaves the view to its defaults.
    QVariant data(const QModelIndex& i, int rooli) const override
    {
        const size_t rivi = size_t(i.row());
        const int k = i.column();
        if (rooli == Qt::TextAlignmentRole)
            return k >= kSumma ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (rooli != Qt::DisplayRole)
            return {};
        if (k == 10)
            return SentitRyhmiteltyna(t_.rivit.KumSaldo(rivi));
        // A missing value is shown as an empty cell. The test must come before the amount is
        // converted, or a row without an amount would go through the number formatting.
        const QVariant arvo = t_.rivit.Arvo(rivi, k);
        if (arvo.isNull())
            return QString();
        return k == kSumma ? PvkSummaTeksti(SentitSuoraan(SoluEuroina(arvo))) : arvo.toString();
    }
    QVariant headerData(int k, Qt::Orientation o, int rooli) const override
    {
        // The order must match the column numbers used in data(): ten stored fields at 0 to 9,
        // then the running balance at 10.
        static const char* const kOtsikot[] = {"Tosno",    "Päivämäärä", "Laji",   "KustP", "Lsno",      "Selite 1",
                                               "Selite 2", "Debet",      "Kredit", "Summa", "Kum. saldo"};
        if (o == Qt::Horizontal && rooli == Qt::DisplayRole)
            return KielelleRuu(QString::fromUtf8(kOtsikot[k]));
        return QAbstractTableModel::headerData(k, o, rooli);
    }

private:
    const TilinTapahtumat& t_;
};

} // namespace

formTilinTapahtumat::formTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili, const PvkSarakkeet& s,
                                         QWidget* parent)
    : Tyoikkuna(parent), istunto_(istunto)
{
    // The journal grid's columns are kept for the window's whole life, since the print and
    // clipboard commands need them long after the constructor has ended.
    sarakkeet_.s = s;
    setObjectName(QStringLiteral("formTilinTapahtumat"));
    auto* a = new QVBoxLayout(this);
    a->setContentsMargins(0, 0, 0, 0);
    gridTapahtumat = new QTableView(this);
    gridTapahtumat->setObjectName(QStringLiteral("gridTapahtumat"));
    gridTapahtumat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTapahtumat->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row height follows the font, with four pixels to spare. AsetaAvauskoko multiplies this same
    // figure to get the window's height.
    gridTapahtumat->verticalHeader()->setDefaultSectionSize(gridTapahtumat->fontMetrics().height() + 4);
    a->addWidget(gridTapahtumat);
    connect(gridTapahtumat, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { gridTapahtumat_DblClick(i.row()); });

    // The menus: printing and fonts here, the rest through the program's
    // named actions and the main window's menu doer.
    QMenuBar* mb = Valikkorivi();
    // Runs a menu command inside the error guard, under a name made from the item's object name:
    // menuTulostaPaperi becomes "menuTulostaPaperi_Click" with number 1086. The object name must
    // therefore be set before this is called. The action is also the connection's context, so the
    // connection ends with it.
    const auto kasittelija = [](QAction* a, long vaihe, std::function<void()> tee) {
        const QString nimi = a->objectName() + QStringLiteral("_Click");
        connect(a, &QAction::triggered, a, [nimi, vaihe, tee] { Suojaa(vaihe, QString(), nimi, tee); });
    };
    QMenu* tiedosto = Valikko(QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"), mb);
    mb->addMenu(tiedosto);
    SidoToimintoon(Kohta(tiedosto, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Lopeta")),
                   QStringLiteral("Lopeta"));
    QMenu* tulosta = Valikko(QStringLiteral("menuTulosta"), QStringLiteral("T&ulosta"), mb);
    mb->addMenu(tulosta);
    // The rows are looked up through this at the moment of the click. The menus can therefore be
    // built before the rows are read.
    kasittelija(Kohta(tulosta, QStringLiteral("menuTulostaPaperi"), QStringLiteral("&Paperille")), 1086,
                [this] { TilinTapahtumatPaperille(istunto_, *tapahtumat_, sarakkeet_); });
    kasittelija(Kohta(tulosta, QStringLiteral("menuTulostaLeikeTab"), QStringLiteral("&Leikepöydälle (tab)")), 1085,
                [this] { TilinTapahtumatLeikeTab(istunto_, *tapahtumat_, sarakkeet_); });
    QMenu* fontti = Valikko(QStringLiteral("menuTulostaFontti"), QStringLiteral("Aseta kir&jasintyyppi"), tulosta);
    tulosta->addMenu(fontti);
    kasittelija(Kohta(fontti, QStringLiteral("menuTulostaFonttiOtsikko"), QStringLiteral("&Otsikko...")), 1084,
                [] { FonttiKysyOtsikko(); });
    kasittelija(Kohta(fontti, QStringLiteral("menuTulostaFonttiNormaali"), QStringLiteral("&Normaaliteksti...")), 1083,
                [] { FonttiKysyNormaali(); });

    QMenu* vaihe = Valikko(QStringLiteral("menuTyovaihe"), QStringLiteral("Työ&vaihe"), mb);
    mb->addMenu(vaihe);
    // The phase items share one named action and differ by its argument: "oma", "tpr" or "tka".
    SidoToimintoon(Kohta(vaihe, QStringLiteral("menuTyovaiheOma"), QStringLiteral("&Omien tietojen määritys")),
                   QStringLiteral("VaihdaTyovaihe"), QStringLiteral("oma"));
    PaaikkunanKohta(vaihe, "mnuYrityksenPerustiedot", "&Yrityksen perustiedot", 0);
    SidoToimintoon(Kohta(vaihe, QStringLiteral("menuTyovaiheTpr"), QStringLiteral("Tilinpäätös&rungon muokkaus")),
                   QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tpr"));
    SidoToimintoon(Kohta(vaihe, QStringLiteral("menuTyovaiheTka"), QStringLiteral("&Tilikartan muokkaus")),
                   QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tka"));
    // The window belongs to the journal phase: these two do nothing here.
    Kohta(vaihe, QStringLiteral("menuTyovaiheAva"), QStringLiteral("Tämän kauden tilin&avaus"));
    Kohta(vaihe, QStringLiteral("menuTyovaihePvk"), QStringLiteral("&Päiväkirjan kirjaus"));

    QMenu* yritys = Valikko(QStringLiteral("menuYritys"), QStringLiteral("&Yritys"), mb);
    mb->addMenu(yritys);
    SidoToimintoon(Kohta(yritys, QStringLiteral("menuYritysVaihdaTilikausi"), QStringLiteral("Vaihda &tilikausi")),
                   QStringLiteral("VaihdaTilikausi"));
    SidoToimintoon(Kohta(yritys, QStringLiteral("menuYritysVaihdaYritys"), QStringLiteral("Vaihda &yritys")),
                   QStringLiteral("PalaaYritysluetteloon"));

    QMenu* ikkuna = Valikko(QStringLiteral("menuIkkuna"), QStringLiteral("&Ikkuna"), mb);
    mb->addMenu(ikkuna);
    SidoToimintoon(Kohta(ikkuna, QStringLiteral("menuIkkunaSuositus1"), QStringLiteral("Vain &päiväkirja")),
                   QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
    SidoToimintoon(Kohta(ikkuna, QStringLiteral("menuIkkunaSuositus2"), QStringLiteral("Päiväkirja ja &tilikartat")),
                   QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
    // Three items that differ by name, text, the number given to Arrange and the number of the
    // error guard. The Arrange numbers are 0, 1 and 3, so they cannot be taken from the position
    // in the table.
    const struct {
        const char* nimi;
        const char* teksti;
        int tapa;
        long vaihe;
    } jarjestykset[] = {{"menuIkkunaLimittain", "&Limittäin", 0, 1077},
                        {"menuIkkunaVierekkain", "&Vierekkäin", 1, 1080},
                        {"menuIkkunaJarjesta", "&Järjestä kuvakkeet", 3, 1076}};
    for (const auto& j : jarjestykset) {
        // Copied so that the handler owns its number. The table is local to the constructor and is
        // gone by the time the item is clicked.
        const int tapa = j.tapa;
        kasittelija(Kohta(ikkuna, QString::fromLatin1(j.nimi), QString::fromUtf8(j.teksti)), j.vaihe, [tapa] {
            // Without a main window the command does nothing.
            if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
        });
    }

    QMenu* ohje = Valikko(QStringLiteral("menuOhje"), QStringLiteral("&Ohje"), mb);
    mb->addMenu(ohje);
    PaaikkunanKohta(ohje, "mnuOhjeRizaziv", "&Etätuki", 0);
    PaaikkunanKohta(ohje, "mnuAvaaOhjekirjaNetista", "Avaa &ohjekirja", 0);
    PaaikkunanKohta(ohje, "mnuTukisivutNetissa", "Tukisivut &netissä", 0);
    PaaikkunanKohta(ohje, "mnuPaivitaOhjelmaNetista", "&Päivitä ohjelma netistä", 0);
    ohje->addSeparator();
    PaaikkunanKohta(ohje, "menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...", 1081);

    // The order matters: the rows must be read before the model and the title are made, and
    // AsetaAvauskoko measures the model's columns, their widths and the title. An error on the way
    // skips the rest of this block, but the file block below is still tried.
    Suojaa(1070, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        *tapahtumat_ = LueTilinTapahtumat(istunto, tili);
        gridTapahtumat->setModel(new TapahtumaMalli(*tapahtumat_, gridTapahtumat));
        // Columns 0..9 as the journal grid shows them (twips to pixels at 15 a pixel).
        for (int i = 0; i < 10; ++i) {
            // A stored width of 1500 gives 100 pixels, while 150 would give 10 and is raised to
            // 20, so that a visible column can still be seen and gripped. Column 10 is outside the
            // loop: it stays visible at the grid's own width.
            gridTapahtumat->setColumnHidden(i, !s[i].nakyvissa);
            gridTapahtumat->setColumnWidth(i, std::max(s[i].leveys / 15, 20));
        }
        setWindowTitle(TilinTapahtumienOtsikko(*tapahtumat_));
        AsetaAvauskoko();
    });
    // The rows also go to their file; a failed write is reported and the
    // window works on without it.
    Suojaa(1070, QString(), QStringLiteral("Form_Load"),
           [&] {
               // The file object is made first because the writer needs its path. The writer gets
               // a share of the rows as well, so they stay alive for it even if the window closes.
               // As it may read them while the window is open, the rows must not be changed after
               // this point.
               tiedosto_ = std::make_unique<Tapahtumatiedosto>(gYritysKansio);
               KirjoitaTapahtumatiedostoTaustalla(istunto, tapahtumat_, tiedosto_->Polku());
           });
}

// Adds up the outer size from its parts, as it is the frame that is being sized. It needs the
// model in place, since the column count is asked from it.
void formTilinTapahtumat::AsetaAvauskoko()
{
    const QStyle* tyyli = style();
    const int kehys = tyyli->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int palkki = tyyli->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // Hidden columns are left out of the sum; the running balance column is counted with the rest.
    int sarakkeet = 0;
    for (int i = 0; i < gridTapahtumat->model()->columnCount(); ++i)
        if (!gridTapahtumat->isColumnHidden(i)) sarakkeet += gridTapahtumat->columnWidth(i);
    const int reunat = 2 * gridTapahtumat->frameWidth();
    // Room for the vertical scroll bar is reserved whether or not it is needed, so that its
    // appearance does not cover the last column.
    const int leveys = reunat + gridTapahtumat->verticalHeader()->sizeHint().width() + sarakkeet +
                       gridTapahtumat->verticalScrollBar()->sizeHint().width();
    // The caption with the totals, beside the title bar's icon and buttons.
    const int otsikko = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()) +
                        4 * palkki;
    // The height is fixed by kNakyvatRivit, not by the number of rows: with 20-pixel rows, 20 of
    // them take 400 pixels, to which the header, scroll bar and borders are added. An account with
    // two rows opens just as high.
    const int korkeus = reunat + gridTapahtumat->horizontalHeader()->sizeHint().height() +
                        kNakyvatRivit * gridTapahtumat->verticalHeader()->defaultSectionSize() +
                        gridTapahtumat->horizontalScrollBar()->sizeHint().height();
    // The size is the outer one of the window's frame in the work area.
    resize(NaytolleMahtuva(this, QSize(std::max(leveys, otsikko) + 2 * kehys, korkeus + palkki + 2 * kehys)));
}

void formTilinTapahtumat::gridTapahtumat_DblClick(int rivi)
{
    Suojaa(1072, QString(), QStringLiteral("gridTapahtumat_DblClick"), [&] {
        // The slot is public and takes a plain number, so the range is checked here. With five
        // rows, 0 to 4 pass; -1 and 5 do nothing.
        if (rivi < 0 || rivi >= int(tapahtumat_->rivit.size()))
            return;
        // The row is found by its own key, never by comparing its values.
        SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"),
                        QString::number(tapahtumat_->rivit.Avain(size_t(rivi))));
    });
}
