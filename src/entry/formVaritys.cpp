#include "entry/formVaritys.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "entry/formKirjaus.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

formVaritys::formVaritys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVaritys"));
    setWindowTitle(QStringLiteral("Joka toisen tositteen värittäminen"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    chkVarita = new QCheckBox(QStringLiteral("&Väritä joka toinen tosite"), this);
    chkVarita->setObjectName(QStringLiteral("chkVarita"));
    l->addWidget(chkVarita);
    l->addLayout(OkPeruutaRivi(this, cmdOK, cmdCancel, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")));
    connect(cmdOK, &QPushButton::clicked, this, &formVaritys::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    chkVarita->setChecked(VaritysPaalla());
}

void formVaritys::cmdOK_Click()
{
    se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("varitys.oma"),
                        chkVarita->isChecked() ? QStringLiteral("kyllä") : QStringLiteral("ei"));
    JokaToinenTosite();
    Hyvaksy();
}

bool VaritysPaalla()
{
    return fe_LueEkaRivi(gTyoKansio + QStringLiteral("varitys.oma")).trimmed() == QStringLiteral("kyllä");
}

void JokaToinenTosite()
{
    if (auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")))) k->Varita();
}
