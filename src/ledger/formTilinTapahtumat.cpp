#include "ledger/formTilinTapahtumat.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "ledger/paakirja.h"
#include "platform/forms/toiminnot.h"
#include "printouts/pvkotsikot.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

formTilinTapahtumat::formTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili, const PvkSarakkeet& s,
                                         QWidget* parent)
    : Tyoikkuna(parent), istunto_(istunto)
{
    sarakkeet_.s = s;
    setObjectName(QStringLiteral("formTilinTapahtumat"));
    auto* a = new QVBoxLayout(this);
    a->setContentsMargins(0, 0, 0, 0);
    gridTapahtumat = new QTableWidget(this);
    gridTapahtumat->setObjectName(QStringLiteral("gridTapahtumat"));
    gridTapahtumat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTapahtumat->setSelectionBehavior(QAbstractItemView::SelectRows);
    a->addWidget(gridTapahtumat);
    const QStringList otsikot = {QStringLiteral("Tosno"),    QStringLiteral("Päivämäärä"), QStringLiteral("Laji"),
                                 QStringLiteral("KustP"),    QStringLiteral("Lsno"),       QStringLiteral("Selite 1"),
                                 QStringLiteral("Selite 2"), QStringLiteral("Debet"),      QStringLiteral("Kredit"),
                                 QStringLiteral("Summa"),    QStringLiteral("Kum. saldo")};
    gridTapahtumat->setColumnCount(11);
    gridTapahtumat->setHorizontalHeaderLabels(otsikot);
    connect(gridTapahtumat, &QTableWidget::cellDoubleClicked, this,
            [this](int rivi, int) { gridTapahtumat_DblClick(rivi); });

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
        // Columns 0..9 as the journal grid shows them (twips to pixels at 15 a pixel).
        for (int i = 0; i < 10; ++i) {
            gridTapahtumat->setColumnHidden(i, !s[i].nakyvissa);
            gridTapahtumat->setColumnWidth(i, std::max(s[i].leveys / 15, 20));
        }
        tapahtumat_ = LueTilinTapahtumat(istunto, tili);
        gridTapahtumat->setRowCount(int(tapahtumat_.rivit.size()));
        for (int r = 0; r < int(tapahtumat_.rivit.size()); ++r) {
            const TilinTapahtuma& t = tapahtumat_.rivit[size_t(r)];
            for (int k = 0; k < kSumma; ++k)
                gridTapahtumat->setItem(r, k, new QTableWidgetItem(t.rivi[k].isNull() ? QString() : t.rivi[k].toString()));
            auto* summa = new QTableWidgetItem(t.rivi[kSumma].isNull() ? QString()
                                                                       : PvkSummaTeksti(PvkSentit(t.rivi[kSumma])));
            summa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridTapahtumat->setItem(r, kSumma, summa);
            auto* kum = new QTableWidgetItem(SentitTekstina(t.kumSaldo));
            kum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridTapahtumat->setItem(r, 10, kum);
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
