/*
 * Shows one check box whose state is read from TaseEnsinTiedosto() when the dialog is built and
 * written back to the same file only through cmdOK_Click.
 */
#include "statements/frmTaseEnsin.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "statements/tptila.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frmTaseEnsin::frmTaseEnsin(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTaseEnsin"));
    setWindowTitle(QStringLiteral("Määritä, tulostuuko tase ensin"));
    auto* asettelu = new QVBoxLayout(this);
    chkTaseEnsin = new QCheckBox(
        QStringLiteral("Tulostetaan tase ennen tuloslaskelmaa, vaikka tilinpäätösrungossa onkin tuloslaskelma ensin.\n"
                       "Eli tilinpäätösrungossa ensimmäisen nollauksen jälkeinen osa tulostetaan ensin\nja ensimmäistä "
                       "nollausta edeltävä osa vasta lopuksi."),
        this);
    chkTaseEnsin->setObjectName(QStringLiteral("chkTaseEnsin"));
    asettelu->addWidget(chkTaseEnsin);
    asettelu->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmTaseEnsin::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTaseEnsin::cmdPeruuta_Click);
    KielelleFormi(this);
    // The form name is added after KielelleFormi has run, so that call sees the title without the
    // suffix.
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTaseEnsin"));
    // Reading comes last, when the check box it fills already exists.
    se_LueFormi(TaseEnsinTiedosto(), this);
}

void frmTaseEnsin::cmdOK_Click()
{
    se_TallennaFormi(TaseEnsinTiedosto(), this);
    Hyvaksy();
}

// Leaves without writing, so the file keeps the choice made before.
void frmTaseEnsin::cmdPeruuta_Click() { Peru(); }
