/*
 * Offers a list of names to pick from and turns the button pressed into an answer for the caller.
 * The constructor adds no rows to lstNimi, so whoever opens the window fills it. Both slots do
 * their work inside Suojaa, each under its own number.
 */
#include "common/frmMaarittelyLue.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/forms/ikkunat.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmMaarittelyLue::frmMaarittelyLue(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaarittelyLue"));
    setWindowTitle(QStringLiteral("Lue määrittely"));
    lblOhje = new QLabel(QStringLiteral("Valitse määrittely, joka otetaan käyttöön:"), this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    lstNimi = new QListWidget(this);
    lstNimi->setObjectName(QStringLiteral("lstNimi"));
    // This call fills in cmdOK and cmdPeruuta, which have no value before it, so the connects must
    // stay below.
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblOhje);
    asettelu->addWidget(lstNimi);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmMaarittelyLue::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMaarittelyLue::cmdPeruuta_Click);
    // A double click on a row takes the same path as OK.
    connect(lstNimi, &QListWidget::itemDoubleClicked, this, &frmMaarittelyLue::cmdOK_Click);

    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - frmMaarittelyLue"));
}

void frmMaarittelyLue::cmdOK_Click()
{
    Suojaa(1171, objectName(), QStringLiteral("cmdOK_Click"), [&] { Hyvaksy(); });
}

void frmMaarittelyLue::cmdPeruuta_Click()
{
    Suojaa(1172, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] {
        // Set before Unload, so the answer already stands when the window goes.
        gPeruttu = -1;
        Unload(this);
    });
}
