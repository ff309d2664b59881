#include "ledger/formTilinTapahtumat.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "ledger/paakirja.h"
#include "platform/forms/toiminnot.h"
#include "printouts/pvkotsikot.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// The rows as the grid shows them: texts made when a cell is drawn, so a
// month of rows opens at once.
class TapahtumaMalli : public QAbstractTableModel {
public:
    TapahtumaMalli(const TilinTapahtumat& t, QObject* parent) : QAbstractTableModel(parent), t_(t) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(t_.rivit.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 11; }
    QVariant data(const QModelIndex& i, int rooli) const override
    {
        const TilinTapahtuma& t = t_.rivit[size_t(i.row())];
        const int k = i.column();
        if (rooli == Qt::TextAlignmentRole)
            return k >= kSumma ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (rooli != Qt::DisplayRole)
            return {};
        if (k == 10)
            return SentitTekstina(t.kumSaldo);
        if (t.rivi[k].isNull())
            return QString();
        return k == kSumma ? PvkSummaTeksti(PvkSentit(t.rivi[k])) : t.rivi[k].toString();
    }
    QVariant headerData(int k, Qt::Orientation o, int rooli) const override
    {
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
    sarakkeet_.s = s;
    setObjectName(QStringLiteral("formTilinTapahtumat"));
    auto* a = new QVBoxLayout(this);
    a->setContentsMargins(0, 0, 0, 0);
    gridTapahtumat = new QTableView(this);
    gridTapahtumat->setObjectName(QStringLiteral("gridTapahtumat"));
    gridTapahtumat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTapahtumat->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTapahtumat->verticalHeader()->setDefaultSectionSize(gridTapahtumat->fontMetrics().height() + 4);
    a->addWidget(gridTapahtumat);
    connect(gridTapahtumat, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { gridTapahtumat_DblClick(i.row()); });

    // The menus: printing here, the rest through the program's named actions.
    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = mb->addMenu(QStringLiteral("&Tiedosto"));
    SidoToimintoon(tiedosto->addAction(QStringLiteral("&Lopeta")), QStringLiteral("Lopeta"));
    QMenu* tulosta = mb->addMenu(QStringLiteral("T&ulosta"));
    connect(tulosta->addAction(QStringLiteral("&Paperille")), &QAction::triggered, this,
            [this] { TilinTapahtumatPaperille(istunto_, tapahtumat_, sarakkeet_); });
    connect(tulosta->addAction(QStringLiteral("&Leikepöydälle (tab)")), &QAction::triggered, this,
            [this] { TilinTapahtumatLeikeTab(istunto_, tapahtumat_, sarakkeet_); });
    QMenu* vaihe = mb->addMenu(QStringLiteral("Työ&vaihe"));
    for (const auto& [teksti, arg] : {std::pair{"&Omien tietojen määritys", "oma"},
                                      {"Tilinpäätös&rungon muokkaus", "tpr"}, {"&Tilikartan muokkaus", "tka"}})
        SidoToimintoon(vaihe->addAction(QString::fromUtf8(teksti)), QStringLiteral("VaihdaTyovaihe"),
                       QString::fromLatin1(arg));
    QMenu* yritys = mb->addMenu(QStringLiteral("&Yritys"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &tilikausi")), QStringLiteral("VaihdaTilikausi"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &yritys")), QStringLiteral("PalaaYritysluetteloon"));
    QMenu* ikkuna = mb->addMenu(QStringLiteral("&Ikkuna"));
    SidoToimintoon(ikkuna->addAction(QStringLiteral("Vain &päiväkirja")),
                   QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
    SidoToimintoon(ikkuna->addAction(QStringLiteral("Päiväkirja ja &tilikartat")),
                   QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));

    Suojaa(1070, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        tapahtumat_ = LueTilinTapahtumat(istunto, tili);
        gridTapahtumat->setModel(new TapahtumaMalli(tapahtumat_, gridTapahtumat));
        // Columns 0..9 as the journal grid shows them (twips to pixels at 15 a pixel).
        for (int i = 0; i < 10; ++i) {
            gridTapahtumat->setColumnHidden(i, !s[i].nakyvissa);
            gridTapahtumat->setColumnWidth(i, std::max(s[i].leveys / 15, 20));
        }
        setWindowTitle(TilinTapahtumienOtsikko(tapahtumat_));
    });
}

void formTilinTapahtumat::gridTapahtumat_DblClick(int rivi)
{
    Suojaa(1072, QString(), QStringLiteral("gridTapahtumat_DblClick"), [&] {
        if (rivi < 0 || rivi >= int(tapahtumat_.rivit.size()))
            return;
        // The row is found by its own key, never by comparing its values.
        SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"),
                        QString::number(tapahtumat_.rivit[size_t(rivi)].avain));
    });
}
