/*
 * Asks for the highest balance-sheet account and gives the answer in two places: gVoitonlaskuOK
 * tells how the window was left and Raja() gives the limit. Each button sets the global before it
 * closes the window, so the caller can read it as soon as the window is gone.
 */
#include "documents/formVoitonlasku.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int gVoitonlaskuOK = 0;

formVoitonlasku::formVoitonlasku(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVoitonlasku"));
    setWindowTitle(QStringLiteral("Voitonlasku"));
    auto* asettelu = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Suurin taseen tili"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    textYlaraja = new QLineEdit(QStringLiteral("2999"), this);
    textYlaraja->setObjectName(QStringLiteral("textYlaraja"));
    Label1->setBuddy(textYlaraja);
    asettelu->addWidget(Label1);
    asettelu->addWidget(textYlaraja);
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    connect(cmndOK, &QPushButton::clicked, this, &formVoitonlasku::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formVoitonlasku::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formVoitonlasku"));
    // Starts as a cancel, so a new window closed without either button is not taken for an OK.
    gVoitonlaskuOK = 0;
}

// The text as typed, not checked to be a number; the caller has to be ready for an empty one.
QString formVoitonlasku::Raja() const { return textYlaraja->text(); }

void formVoitonlasku::cmndOK_Click()
{
    gVoitonlaskuOK = -1;
    Hyvaksy();
}

void formVoitonlasku::cmndPeruuta_Click()
{
    gVoitonlaskuOK = 0;
    Peru();
}
