/*
 * Edits, for one user at a time, which companies that user may open. Choosing a name saves the
 * ticks of the name left behind and then loads the rows of the new one into rivit_ and the grid.
 * valittu_ remembers whose ticks the grid shows, because the list already points at the next user
 * when its signal arrives. Rivit() lays the grid's ticks over rivit_, and both ways of saving pass
 * on its result.
 */
#include "company/frmSalaSalli.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

frmSalaSalli::frmSalaSalli(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmSalaSalli"));
    QString otsikko = QStringLiteral("Määritä käyttäjänimien oikeudet eri yrityksiin");
    if (gDebugTila)
        otsikko += QStringLiteral(" - frmSalaSalli");
    setWindowTitle(otsikko);
    resize(960, 520);
    auto* g = new QGridLayout(this);
    auto* l1 = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    l1->setText(QStringLiteral("Käyttäjänimi:"));
    auto* l2 = LuoKontrolli<QLabel>(this, QStringLiteral("Label2"));
    l2->setText(QStringLiteral("Merkitse rastilla (x) ne yritykset, joihin ko. käyttäjä pääsee:"));
    lstHenkilot = LuoKontrolli<QListWidget>(this, QStringLiteral("lstHenkilot"));
    grd = LuoKontrolli<QTableWidget>(this, QStringLiteral("grd"));
    grd->setColumnCount(3);
    grd->setHorizontalHeaderLabels({QStringLiteral("Yrityksen nimi"), QStringLiteral("Kansio"),
                                    QStringLiteral("Sallittu")});
    // The folder tells two companies of one name apart: it shows whole, the
    // name takes what is left.
    grd->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grd->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    g->addWidget(l1, 0, 0);
    g->addWidget(l2, 0, 1);
    g->addWidget(lstHenkilot, 1, 0);
    g->addWidget(grd, 1, 1);
    g->setColumnStretch(1, 3);
    auto* napit = new QHBoxLayout;
    cmdRastitaKaikki = RivinNappi(this, napit, QStringLiteral("cmdRastitaKaikki"), QStringLiteral("Rastita kaikki"));
    cmdPoistaKaikkiRastit = RivinNappi(this, napit, QStringLiteral("cmdPoistaKaikkiRastit"), QStringLiteral("Poista kaikki rastit"));
    napit->addStretch();
    cmdTallenna = RivinNappi(this, napit, QStringLiteral("cmdTallenna"), QStringLiteral("&Tallenna"));
    cmdPoistu = RivinNappi(this, napit, QStringLiteral("cmdPoistu"), QStringLiteral("&Poistu"));
    g->addLayout(napit, 2, 0, 1, 2);
    connect(cmdRastitaKaikki, &QPushButton::clicked, this, &frmSalaSalli::cmdRastitaKaikki_Click);
    connect(cmdPoistaKaikkiRastit, &QPushButton::clicked, this, &frmSalaSalli::cmdPoistaKaikkiRastit_Click);
    connect(cmdTallenna, &QPushButton::clicked, this, &frmSalaSalli::cmdTallenna_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &Lomake::Peru);
    connect(lstHenkilot, &QListWidget::currentRowChanged, this, &frmSalaSalli::lstHenkilot_Click);

    lstHenkilot->addItems(ss_LueHenkilot());
    KielelleFormi(this);
}

void frmSalaSalli::Nayta(const QList<SallittuRivi>& rivit)
{
    // The rows are kept in grid order, since Rivit() later pairs them with the grid by index
    // alone.
    rivit_ = rivit;
    grd->setRowCount(0);
    for (const SallittuRivi& r : rivit) {
        const int i = grd->rowCount();
        grd->insertRow(i);
        auto* nimi = new QTableWidgetItem(r.yrityksenNimi);
        // Name and folder are read-only because Rivit() takes nothing but the third column back
        // from the grid; a change typed here would be lost.
        nimi->setFlags(nimi->flags() & ~Qt::ItemIsEditable);
        auto* kansio = new QTableWidgetItem(r.kansio);
        kansio->setFlags(kansio->flags() & ~Qt::ItemIsEditable);
        grd->setItem(i, 0, nimi);
        grd->setItem(i, 1, kansio);
        grd->setItem(i, 2, new QTableWidgetItem(r.sallittu ? QStringLiteral("x") : QString()));
    }
}

QList<SallittuRivi> frmSalaSalli::Rivit() const
{
    QList<SallittuRivi> rivit = rivit_;
    // Any text that is not blank counts as a tick: "x" and "1" both give true, while a single
    // space is trimmed away and gives false, as does a missing cell.
    for (int i = 0; i < rivit.size() && i < grd->rowCount(); ++i)
        rivit[i].sallittu = grd->item(i, 2) && !grd->item(i, 2)->text().trimmed().isEmpty();
    return rivit;
}

void frmSalaSalli::lstHenkilot_Click()
{
    // Must run before valittu_ changes, or the old user's ticks would be saved under the new name.
    // It is empty until the first choice, when there is nothing to save.
    if (!valittu_.isEmpty())
        ss_TallennaHenkilonSallitut(valittu_, Rivit());
    const QListWidgetItem* i = lstHenkilot->currentItem();
    // Without a current item the name becomes empty, and Nayta then gets an empty list and clears
    // the grid.
    valittu_ = i ? i->text() : QString();
    Nayta(valittu_.isEmpty() ? QList<SallittuRivi>() : ss_LueHenkilonSallitut(valittu_));
}

void frmSalaSalli::cmdTallenna_Click()
{
    if (!valittu_.isEmpty())
        ss_TallennaHenkilonSallitut(valittu_, Rivit());
}

void frmSalaSalli::AsetaKaikki(bool sallittu)
{
    // Changes the grid only. The ticks reach the store with the next save, by the button or by
    // choosing another user.
    for (int i = 0; i < grd->rowCount(); ++i)
        grd->setItem(i, 2, new QTableWidgetItem(sallittu ? QStringLiteral("x") : QString()));
}

void frmSalaSalli::cmdRastitaKaikki_Click()
{
    AsetaKaikki(true);
}

void frmSalaSalli::cmdPoistaKaikkiRastit_Click()
{
    AsetaKaikki(false);
}
