/*
 * Edits a table of old and new VAT rates and runs the replacement on the chosen period databases.
 * The window builds on TilienLisaysIkkuna, which supplies the target selection and the buttons,
 * and adds the grid and its own file chooser. Stored rows are loaded into the grid when the window
 * is made; the start button writes them back, reads them again and hands them to the run. Changes
 * in the grid are thus not stored before the start button is pressed.
 */
#include "taxaccount/frmKorvaaVanhatAlvKannat.h"

#include "chart/tilienlisays.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "taxaccount/alvkannankorvaus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmKorvaaVanhatAlvKannat::frmKorvaaVanhatAlvKannat(QWidget* parent)
    : TilienLisaysIkkuna(QStringLiteral("frmKorvaaVanhatAlvKannat"), QStringLiteral("Korvaa vanhat alv-kannat tilikartassa"),
                         QStringLiteral("alvkorva.oma"), parent)
{
    grdKannat = new QTableWidget(0, 2, this);
    grdKannat->setObjectName(QStringLiteral("grdKannat"));
    grdKannat->setHorizontalHeaderLabels({QStringLiteral("Vanha verokanta"), QStringLiteral("Korvataan kannalla")});
    grdKannat->horizontalHeader()->setStretchLastSection(true);
    auto* a = new QVBoxLayout(this);
    auto tarra = [this, a](const char* teksti) {
        auto* l = new QLabel(QString::fromUtf8(teksti), this);
        l->setWordWrap(true);
        a->addWidget(l);
    };
    tarra("Korvataan vanhat arvonlisäverokannat uusilla (esim. 22 -> 24) tilikartan alv-koodeissa, tilinnimissä ja "
          "alv-kantojen taulukossa.");
    tarra("HUOM! Tämä toiminto on tarkoitettu tilanteeseen, jossa tilikartassa on vanhoja käyttämättömiä verokantoja "
          "(esim. 22, 12 ja 8) sellaisilla nelinumeroisilla tilinumeroilla, jotka haluat nyt käyttöön uusille verokannoille "
          "(esim. 24, 14 ja 10)");
    a->addWidget(grdKannat);
    tarra("HUOM! Ohjelma jättää korvaamisen automaattisesti tekemättä niihin tietokantoihin, jossa vanhoilla verokannoilla on "
          "kirjauksia.");
    // The cast is unchecked: kohdeKehys must really return a QGroupBox, or setting the title is
    // undefined behaviour.
    auto* kehys = static_cast<QGroupBox*>(kohdeKehys());
    kehys->setTitle(QStringLiteral("Mihin tilikausitietokantoihin korvaaminen tehdään?"));
    a->addWidget(kehys);
    auto* alas = new QHBoxLayout;
    alas->addStretch();
    alas->addWidget(cmdAloita);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    // Drops all connections from this button to the window, so a click runs only the handler
    // connected next, which has a chooser title of its own.
    disconnect(cmdSelaaYhteenQop, nullptr, this, nullptr);
    connect(cmdSelaaYhteenQop, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtYhteenQop, gJuurenPolku, KielelleRuu(QStringLiteral("Mihin qop-tietokantaan tilit korvataan?")),
                           KielelleRuu(QStringLiteral("Tilikausitietokannat")), QStringLiteral("qop"));
    });
    KielelleFormi(this);
    Suojaa(2222, objectName(), QStringLiteral("Form_Load"), [&] {
        lataaAsetukset();
        naytaRivit();
    });
    // The table is the main user's: a named user's run uses it as stored.
    grdKannat->setEnabled(KorvaustaulunTallentaa());
}

// Two stored replacements give three rows, the third empty. Typing into that last row changes its
// cell, and the handler then appends a new empty row, so there is room for one more.
void frmKorvaaVanhatAlvKannat::naytaRivit()
{
    const auto rivit = LueKorvaukset();
    grdKannat->setRowCount(static_cast<int>(rivit.size()) + 1);  // the last row adds
    for (int i = 0; i < static_cast<int>(rivit.size()); ++i) {
        grdKannat->setItem(i, 0, new QTableWidgetItem(rivit[i].vanha));
        grdKannat->setItem(i, 1, new QTableWidgetItem(rivit[i].uusi));
    }
    connect(grdKannat, &QTableWidget::cellChanged, this, [this](int rivi, int) {
        if (rivi == grdKannat->rowCount() - 1) grdKannat->insertRow(grdKannat->rowCount());
    });
}

void frmKorvaaVanhatAlvKannat::tallennaRivit()
{
    std::vector<KannanKorvaus> rivit;
    for (int i = 0; i < grdKannat->rowCount(); ++i) {
        // A cell that was never filled has no item, so a null item is read as empty text.
        auto solu = [&](int s) { return grdKannat->item(i, s) ? grdKannat->item(i, s)->text() : QString(); };
        // Only rows empty in both columns are dropped, the adding row among them. A row with just
        // one rate filled in is passed on as it is.
        if (solu(0).isEmpty() && solu(1).isEmpty()) continue;
        rivit.push_back({solu(0), solu(1)});
    }
    TallennaKorvaukset(rivit);
}

void frmKorvaaVanhatAlvKannat::keyPressEvent(QKeyEvent* e)
{
    // Delete removes the marked rows of the replacement grid.
    if (e->key() == Qt::Key_Delete && grdKannat->hasFocus() && !grdKannat->selectionModel()->selectedRows().isEmpty()) {
        // selectedRows lists only rows marked across all columns, so a single marked cell deletes
        // nothing. The last row is passed over because the grid needs it for adding.
        const auto valitut = grdKannat->selectionModel()->selectedRows();
        for (int i = static_cast<int>(valitut.size()) - 1; i >= 0; --i)
            if (valitut[i].row() < grdKannat->rowCount() - 1) grdKannat->removeRow(valitut[i].row());
        return;
    }
    TilienLisaysIkkuna::keyPressEvent(e);
}

// The order matters: the grid is stored first, and the run then takes its rows from LueKorvaukset,
// not from the grid. The window's settings are saved before the run as well, and the window is
// accepted last.
void frmKorvaaVanhatAlvKannat::cmdAloita_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdAloita_Click"), [&] {
        tallennaRivit();
        se_TallennaFormi(asetukset_, this);
        AjaKannanKorvaus(kohde(), LueKorvaukset());
        Hyvaksy();
    });
}
