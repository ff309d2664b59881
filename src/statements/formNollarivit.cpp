/*
 * Asks how zero rows and a zero result are printed, and keeps the answers in two files. The
 * constructor builds the controls and then sets them from what was saved; OK writes both files
 * before closing, and cancelling writes neither. The choice on zero rows has a file of its own,
 * while the other file takes the state of the form.
 */
#include "statements/formNollarivit.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "statements/tptila.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

formNollarivit::formNollarivit(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formNollarivit"));
    setWindowTitle(QStringLiteral("Tuloslaskelman ja taseen tulostus"));
    auto* asettelu = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(QStringLiteral("Tulostetaanko nollasummaiset rivit tilinpäätökseen?"), this);
    kehys->setObjectName(QStringLiteral("fraNollat"));
    auto* k = new QVBoxLayout(kehys);
    optNollatEi = new QRadioButton(QStringLiteral("&ei"), kehys);
    optNollatEi->setObjectName(QStringLiteral("optNollatEi"));
    optNollatKylla = new QRadioButton(QStringLiteral("&kyllä"), kehys);
    optNollatKylla->setObjectName(QStringLiteral("optNollatKylla"));
    k->addWidget(optNollatEi);
    k->addWidget(optNollatKylla);
    asettelu->addWidget(kehys);
    chkNollatulosTaseeseen =
        new QCheckBox(QStringLiteral("Jos tilikauden tulos on nolla (0,00), tulosta se silti taseeseen"), this);
    chkNollatulosTaseeseen->setObjectName(QStringLiteral("chkNollatulosTaseeseen"));
    asettelu->addWidget(chkNollatulosTaseeseen);
    asettelu->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &formNollarivit::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formNollarivit::cmdPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formNollarivit"));
    (TulostetaankoNollarivit() ? optNollatKylla : optNollatEi)->setChecked(true);
    // Comes last, because the controls must already exist and carry their object names when the
    // saved form is read into them.
    se_LueFormi(Nollarivit2Tiedosto(), this);
}

void formNollarivit::cmdOK_Click()
{
    // The choice is stored as text, "-1" for yes and "0" for no. If neither button is chosen, it
    // counts as no.
    se_KirjoitaTiedosto(NollarivitTiedosto(), optNollatKylla->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    se_TallennaFormi(Nollarivit2Tiedosto(), this);
    Hyvaksy();
}

void formNollarivit::cmdPeruuta_Click() { Peru(); }
