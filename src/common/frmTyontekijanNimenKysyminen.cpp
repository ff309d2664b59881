/*
 * Lets the user choose whether the worker name is asked at each start, and keeps that choice in a
 * file. The constructor builds the controls and then loads them from the file; OK saves them to
 * the same file, so both must use the same path function.
 */
#include "common/frmTyontekijanNimenKysyminen.h"

#include "common/frmTyontekijanNimi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "platform/forms/ikkunat.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTyontekijanNimenKysyminen::frmTyontekijanNimenKysyminen(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTyontekijanNimenKysyminen"));
    setWindowTitle(QStringLiteral("Aikaleiman työntekijännimen kysymisen määritys"));
    lblSelitys = new QLabel(AikaleimanSelitys(), this);
    lblSelitys->setObjectName(QStringLiteral("lblSelitys"));
    lblSelitys->setWordWrap(true);
    chkKysyAinaUudelleen = new QCheckBox(
        QStringLiteral("Kysy aikaleiman työntekijän nimi uudelleen jokaisella käynnistyskerralla"), this);
    chkKysyAinaUudelleen->setObjectName(QStringLiteral("chkKysyAinaUudelleen"));
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblSelitys);
    asettelu->addWidget(chkKysyAinaUudelleen);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmTyontekijanNimenKysyminen::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTyontekijanNimenKysyminen::cmdPeruuta_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    // Comes last, because the saved values go into controls that must already exist.
    se_LueFormi(fe_AikaleimaTyontekijanKysymistiedosto(), this);
}

void frmTyontekijanNimenKysyminen::cmdOK_Click()
{
    fe_AikaleimaTyontekijakansio();
    // The window closes only when the save reports success. Otherwise it stays open with the
    // choice as the user left it, and gPeruttu is not touched.
    if (se_TallennaFormi(fe_AikaleimaTyontekijanKysymistiedosto(), this)) {
        gPeruttu = 0;
        Unload(this);
    }
}

void frmTyontekijanNimenKysyminen::cmdPeruuta_Click()
{
    // Nothing is written, so the file keeps the earlier choice.
    gPeruttu = -1;
    Unload(this);
}
