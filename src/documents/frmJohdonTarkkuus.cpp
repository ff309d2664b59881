/*
 * Lets the user pick the divisor for the management report's figures and keeps the choice in a
 * settings file. The constructor builds and translates the window, then fills the list and selects
 * the item for the divisor in force. OK writes the chosen item and closes; Cancel closes without
 * writing.
 */
#include "documents/frmJohdonTarkkuus.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "documents/johdonraportti.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmJohdonTarkkuus::frmJohdonTarkkuus(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmJohdonTarkkuus"));
    setWindowTitle(QStringLiteral("Johdon raportin tarkkuus"));
    auto* asettelu = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Millä tarkkuudella johdon raportin luvut tulostetaan?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Jaetaan luvulla"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lstTarkkuus = new QComboBox(this);
    lstTarkkuus->setObjectName(QStringLiteral("lstTarkkuus"));
    Label2->setBuddy(lstTarkkuus);
    asettelu->addWidget(Label1);
    asettelu->addWidget(Label2);
    asettelu->addWidget(lstTarkkuus);
    asettelu->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmJohdonTarkkuus::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmJohdonTarkkuus::cmdPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmJohdonTarkkuus"));
    // The items are added after KielelleFormi has run, so they do not pass through the
    // translation. They must be in the list before setCurrentIndex, which has nothing to select in
    // an empty one.
    Suojaa(7813, QStringLiteral("frmJohdonTarkkuus"), QStringLiteral("Form_Load"), [&] {
        lstTarkkuus->addItems(JohdonTarkkuudet());
        // A stored divisor outside the list selects the nearest item.
        lstTarkkuus->setCurrentIndex(JohdonTarkkuusIndeksi(JohdonJakaja()));
    });
}

void frmJohdonTarkkuus::cmdOk_Click()
{
    // The item's text is stored, not its position, so reordering the list does not change what a
    // stored value means.
    se_KirjoitaTiedosto(JohdonTarkkuusTiedosto(), lstTarkkuus->currentText());
    Hyvaksy();
}

void frmJohdonTarkkuus::cmdPeruuta_Click() { Peru(); }
