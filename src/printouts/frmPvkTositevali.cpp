/*
 * Offers three exclusive choices for what marks the change of voucher in journal printouts and
 * keeps the choice in a company file. The constructor builds the buttons with a default and then
 * lets se_LueFormi work on the form with that file. OK saves before it accepts and closes; cancel
 * closes without saving.
 */
#include "printouts/frmPvkTositevali.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Tiedosto() { return YrityksenTiedosto(QStringLiteral("tosvali.oma")); }
} // namespace

frmPvkTositevali::frmPvkTositevali(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPvkTositevali"));
    setWindowTitle(QStringLiteral("Tositerajan määritys päiväkirja-tulosteeseen"));
    auto* kehys = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraTositevali"));
    kehys->setTitle(QStringLiteral("Päiväkirja-tulosteissa tositteen vaihtumisen merkiksi tulostetaan"));
    // The three buttons share kehys as parent, and Qt makes radio buttons of one parent exclusive,
    // so checking one clears the others.
    optEiMitaan = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optEiMitaan"));
    optEiMitaan->setText(QStringLiteral("ei mitään"));
    optViiva = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optViiva"));
    optViiva->setText(QStringLiteral("väliviiva"));
    optTyhjarivi = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optTyhjarivi"));
    optTyhjarivi->setText(QStringLiteral("tyhjä rivi"));
    // Set before the file is read further down; placed after the reading, it would override the
    // stored choice.
    optEiMitaan->setChecked(true);
    auto* sisus = new QVBoxLayout(kehys);
    sisus->addWidget(optEiMitaan);
    sisus->addWidget(optViiva);
    sisus->addWidget(optTyhjarivi);
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(kehys);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmPvkTositevali::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmPvkTositevali::cmdPeruuta_Click);
    KielelleFormi(this);
    // Needs the buttons built and named first, since the whole form is passed on.
    Suojaa(7218, objectName(), QStringLiteral("Form_Load"), [&] {
        se_DebugOtsikko(this);
        se_LueFormi(Tiedosto(), this);
    });
}

void frmPvkTositevali::cmdOK_Click()
{
    Suojaa(7219, objectName(), QStringLiteral("cmdOK_Click"), [&] {
        // A failed save skips both calls, so the window stays open with the choice still visible.
        if (se_TallennaFormi(Tiedosto(), this)) {
            Hyvaksy();
            Unload(this);
        }
    });
}

void frmPvkTositevali::cmdPeruuta_Click()
{
    Suojaa(7220, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] {
        // Nothing is written on this path, so the stored choice stays as it was.
        Peru();
        Unload(this);
    });
}
