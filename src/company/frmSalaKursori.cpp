#include "company/frmSalaKursori.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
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
    optKayttajanimessa = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optKayttajanimessa"));
    optKayttajanimessa->setText(QStringLiteral("käyttäjänimessä"));
    kv->addWidget(optSalasanassa);
    kv->addWidget(optKayttajanimessa);
    v->addWidget(kehys);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmSalaKursori::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    se_LueFormi(gJuurenPolku + QStringLiteral("salakurs.oma"), this);
}

void frmSalaKursori::cmdOK_Click()
{
    se_TallennaFormi(gJuurenPolku + QStringLiteral("salakurs.oma"), this);
    Hyvaksy();
}
