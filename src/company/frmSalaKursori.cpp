/*
 * Keeps the choice between two radio buttons in the file kSalaKursoriNimi under gJuurenPolku,
 * where the login dialog frmSalaKysy looks it up to place its cursor. The constructor loads the
 * file over the default choice and cmdOK_Click writes it back, each holding a scope object for the
 * same path meanwhile.
 */
#include "company/frmSalaKursori.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSalaKursori::frmSalaKursori(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmSalaKursori"));
    QString otsikko = QStringLiteral("Kursorin sijainti salasanan kysymisessä");
    if (gDebugTila)
        otsikko += QStringLiteral(" - frmSalaKursori");
    setWindowTitle(otsikko);
    auto* v = new QVBoxLayout(this);
    auto* kehys = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame1"));
    kehys->setTitle(QStringLiteral("Salasanaa kysyttäessä kursori on aluksi"));
    auto* kv = new QVBoxLayout(kehys);
    optSalasanassa = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optSalasanassa"));
    optSalasanassa->setText(QStringLiteral("salasanassa"));
    optSalasanassa->setChecked(true);
    // frmSalaKysy reads the setting by this object name, so a new name here has to be given there
    // too; otherwise the login would no longer find the choice.
    optKayttajanimessa = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optKayttajanimessa"));
    optKayttajanimessa->setText(QStringLiteral("käyttäjänimessä"));
    kv->addWidget(optSalasanassa);
    kv->addWidget(optKayttajanimessa);
    v->addWidget(kehys);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmSalaKursori::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    const QString kursori = gJuurenPolku + kSalaKursoriNimi;
    // Has to be declared before the read, because the file is read within its scope.
    const OmanTiedostonLuku oma(kursori);
    se_LueFormi(kursori, this);
}

void frmSalaKursori::cmdOK_Click()
{
    // A login file: written in the login routines' own scope (yritysovi.h).
    const QString kursori = gJuurenPolku + kSalaKursoriNimi;
    const OmanTiedostonKirjoitus oma(kursori);
    se_TallennaFormi(kursori, this);
    Hyvaksy();
}
