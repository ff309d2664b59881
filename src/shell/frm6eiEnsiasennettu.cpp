/*
 * Shows the update notice with the number and text of the error being handled, and asks whether to
 * fetch the update package from the web. Yes leads to a second question; if that is also accepted,
 * the update page is opened, the dialog is closed and the program ends. No closes the dialog
 * without opening the page.
 */
#include "shell/frm6eiEnsiasennettu.h"

#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "common/pulmaikkuna.h"
#include "common/tukityokalut.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm6eiEnsiasennettu::frm6eiEnsiasennettu(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frm6eiEnsiasennettu"));
    auto* v = new QVBoxLayout(this);
    static const char* tekstit[] = {
        "Ladataanko 6-version päivitysasennuspaketti netistä?",
        "6-versioon siirtyminen vaatii, että koneelle tehdään ns. päivitysasennus 6-versioon",
        "Päivitysasennuksen voi tehdä cd-levyltä, joka on uudempi kuin 20.9.2004",
        "Tämä on Tamlor ohjelman 6-versio",
        "Päivitysasennuksen voi tehdä myös netistä lataamalla",
    };
    for (int i = 0; i < 5; ++i) {
        // The five labels share one name and are told apart by their index, 0 to 4. The loop
        // bound, the text table and the Label1 array must keep the same size.
        Label1[i] = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"), i);
        Label1[i]->setText(QString::fromUtf8(tekstit[i]));
        Label1[i]->setWordWrap(true);
        v->addWidget(Label1[i]);
    }
    // The error is copied once while the dialog is built, so both labels describe the same error,
    // and a later one does not change them. Number 53, for example, shows as "(Virhe 53)".
    const Virhe virhe = KasiteltavaVirhe();
    lblVirhenumero = LuoKontrolli<QLabel>(this, QStringLiteral("lblVirhenumero"));
    lblVirhenumero->setText(QStringLiteral("(Virhe ") + QString::number(virhe.numero) + QLatin1Char(')'));
    v->addWidget(lblVirhenumero);
    lblVirheteksti = LuoKontrolli<QLabel>(this, QStringLiteral("lblVirheteksti"));
    lblVirheteksti->setText(QStringLiteral("(Virhe: ") + virhe.viesti + QLatin1Char(')'));
    lblVirheteksti->setWordWrap(true);
    v->addWidget(lblVirheteksti);
    auto* h = new QHBoxLayout;
    h->addStretch();
    cmdKylla = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKylla"));
    cmdKylla->setText(QStringLiteral("&Kyllä"));
    cmdEi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdEi"));
    cmdEi->setText(QStringLiteral("&Ei"));
    h->addWidget(cmdKylla);
    h->addWidget(cmdEi);
    v->addLayout(h);
    connect(cmdKylla, &QPushButton::clicked, this, &frm6eiEnsiasennettu::cmdKylla_Click);
    connect(cmdEi, &QPushButton::clicked, this, &frm6eiEnsiasennettu::cmdEi_Click);
    se_DebugOtsikko(this);
}

void frm6eiEnsiasennettu::cmdKylla_Click()
{
    // Any answer but Yes returns with the dialog still open, so the user can choose again.
    if (MsgBox(QStringLiteral("Lataan 6-version päivitysasennuspaketin netistä."), vbYesNo,
               QStringLiteral("Ladataan netistä")) != vbYes)
        return;
    // The page is opened first, because nothing more can be started once the exit routine has
    // ended the program.
    se_AvaaUrl(fe_NettiOsoite(nettiosoite::Paivitys));
    // Through the exit routine, so the open period is closed and stamped.
    Hyvaksy();
    LopetaOhjelma();
}

void frm6eiEnsiasennettu::cmdEi_Click()
{
    Peru();
}
