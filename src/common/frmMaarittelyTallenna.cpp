/*
 * Asks for a name, typed or picked, and answers the caller through gPeruttu and the text left in
 * lstNimi. The constructor adds no names and checks none, so filling the list and judging an empty
 * or already used name are left to the caller.
 */
#include "common/frmMaarittelyTallenna.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMaarittelyTallenna::frmMaarittelyTallenna(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaarittelyTallenna"));
    setWindowTitle(QStringLiteral("Tallenna määrittely"));
    lblOhje = new QLabel(QStringLiteral("Syötä tai valitse, mille nimelle määrittely tallennetaan:"), this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    lstNimi = new QComboBox(this);
    lstNimi->setObjectName(QStringLiteral("lstNimi"));
    // The dropdown style has an edit field, so a name that is not in the list can be typed.
    AsetaComboTyyli(lstNimi, vbComboDropdown);
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblOhje);
    asettelu->addWidget(lstNimi);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmMaarittelyTallenna::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMaarittelyTallenna::cmdPeruuta_Click);

    // Translated once the controls exist; the debug suffix comes after, so it stays out of the
    // translated caption.
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - frmMaarittelyTallenna"));
}

void frmMaarittelyTallenna::cmdOK_Click()
{
    Suojaa(1169, objectName(), QStringLiteral("cmdOK_Click"), [&] { Hyvaksy(); });
}

void frmMaarittelyTallenna::cmdPeruuta_Click()
{
    Suojaa(1170, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] {
        // Set before Unload, as in the reading dialog.
        gPeruttu = -1;
        Unload(this);
    });
}
