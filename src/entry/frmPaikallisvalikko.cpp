/*
 * Lets the user choose between two right-click menus. The state is a single yes or no:
 * PaikallisvalikkoKaytossa picks the button checked at the start, and OK passes the answer to
 * TallennaPaikallisvalikko. Cancel saves nothing.
 */
#include "entry/frmPaikallisvalikko.h"

#include "common/kaannos.h"
#include "entry/kirjausvalikot.h"
#include "platform/forms/lomake.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmPaikallisvalikko::frmPaikallisvalikko(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPaikallisvalikko"));
    setWindowTitle(QStringLiteral("Paikallisvalikon määrittäminen"));
    auto* l = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(
        QStringLiteral("Kun painat kirjausikkunaa hiiren kakkospainikkeella (oikeanpuoleinen), ilmestyy"), this);
    auto* kl = new QVBoxLayout(kehys);
    // Radio buttons with the same parent exclude each other in Qt, so sharing the group box is
    // enough and no button group is needed.
    optClip = new QRadioButton(QStringLiteral("Windowsin yleinen kopioi-liitä -valikko"), kehys);
    optClip->setObjectName(QStringLiteral("optClip"));
    optPopup = new QRadioButton(QStringLiteral("Tamlor Kirjanpidon Muokkaa-valikko"), kehys);
    optPopup->setObjectName(QStringLiteral("optPopup"));
    kl->addWidget(optClip);
    kl->addWidget(optPopup);
    l->addWidget(kehys);
    l->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmPaikallisvalikko::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    (PaikallisvalikkoKaytossa() ? optPopup : optClip)->setChecked(true);
}

void frmPaikallisvalikko::cmdOK_Click()
{
    // One of the two is checked from the constructor on, so false here means that optClip was
    // chosen.
    TallennaPaikallisvalikko(optPopup->isChecked());
    Hyvaksy();
}
