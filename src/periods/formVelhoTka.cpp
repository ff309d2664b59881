/*
 * Lets the user choose the base of the new chart of accounts: a model chart, another period's
 * chart or an empty one. The choice travels onwards in gVelhoTilikartta, while a file picked in
 * the preview goes into gVelhoTilikarttaTiedosto. The preview also checks the radio button that
 * suits the picked file, so a later OK follows it unless the user changes the choice. OK then
 * closes the window and moves the program to the chart phase.
 */
#include "periods/formVelhoTka.h"

#include "chart/tkaglobaalit.h"
#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "periods/formVelhoOmat.h"
#include "periods/tilipuitteistot.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

formVelhoTka::formVelhoTka(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVelhoTka"));
    setWindowTitle(QStringLiteral("Tilikarttapohjan valinta"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(VelhonVaiheet(this, 3));
    auto* f = new QGroupBox(QStringLiteral("Tilikartan pohjaksi valitaan"), this);
    f->setObjectName(QStringLiteral("frameTilikartta"));
    auto* fv = new QVBoxLayout(f);
    optiMallitilikartta = LuoKontrolli<QRadioButton>(f, QStringLiteral("optiMallitilikartta"));
    optiMallitilikartta->setText(QStringLiteral("&mallitilikartta"));
    optiWindowsTilikartta = LuoKontrolli<QRadioButton>(f, QStringLiteral("optiWindowsTilikartta"));
    optiWindowsTilikartta->setText(QStringLiteral("toisesta tilikaudesta (&Win)"));
    optiTyhja = LuoKontrolli<QRadioButton>(f, QStringLiteral("optiTyhja"));
    optiTyhja->setText(QStringLiteral("&tyhjä"));
    for (QRadioButton* r : {optiMallitilikartta, optiWindowsTilikartta, optiTyhja})
        fv->addWidget(r);
    // The model chart is the default, so one of the three is checked even if the user presses OK
    // at once.
    optiMallitilikartta->setChecked(true);
    v->addWidget(f);
    v->addWidget(new QLabel(QStringLiteral("HUOM! Valitse Jatka!, kun olet muokannut tilikartan."), this));
    auto* napit = new QHBoxLayout;
    cmdTauko = RivinNappi(this, napit, QStringLiteral("cmdTauko"), QStringLiteral("Tauolle"));
    cmdKatseleTilikarttoja =
        RivinNappi(this, napit, QStringLiteral("cmdKatseleTilikarttoja"), QStringLiteral("&Esikatsele tilikarttoja..."));
    // The preview button works only if OnTilipuitteistojenKatselija() reports a viewer; the
    // choices themselves do not depend on it.
    cmdKatseleTilikarttoja->setEnabled(OnTilipuitteistojenKatselija());
    napit->addStretch(1);
    cmndOK = RivinNappi(this, napit, QStringLiteral("cmndOK"), QStringLiteral("&OK"));
    cmndOK->setDefault(true);
    cmndKeskeyta = RivinNappi(this, napit, QStringLiteral("cmndKeskeyta"), QStringLiteral("&Keskeytä"));
    v->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formVelhoTka::cmndOK_Click);
    connect(cmndKeskeyta, &QPushButton::clicked, this, &formVelhoTka::cmndKeskeyta_Click);
    connect(cmdKatseleTilikarttoja, &QPushButton::clicked, this, &formVelhoTka::cmdKatseleTilikarttoja_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] { se_TaukoLeima(); });
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formVelhoTka"));
}

void formVelhoTka::cmdKatseleTilikarttoja_Click()
{
    Suojaa(7280, QStringLiteral("frmVelhoTka"), QStringLiteral("cmdKatseleTilikarttoja_Click"), [&] {
        // The request object carries the two button texts to the viewer and brings the picked file
        // back in k.tilikartta.
        Tilipuitteistokatselu k;
        k.otaKayttoonTeksti = QStringLiteral("&Poistu, ehdota tätä tilikarttaa");
        k.eiKayttoonTeksti = QStringLiteral("P&oistu");
        KatseleTilipuitteistoja(k);
        // Cleared before the result is examined, so leaving the preview without a usable pick also
        // drops a file chosen in an earlier preview. The radio buttons then stay as they were.
        gVelhoTilikarttaTiedosto.clear();
        // The last three letters decide, in either case: "AB96.QOP" selects another period's chart
        // and "malli.tka" the model chart. An empty or different name matches neither branch.
        if (k.tilikartta.right(3).compare(QLatin1String("qop"), Qt::CaseInsensitive) == 0) {
            optiWindowsTilikartta->setChecked(true);
            gVelhoTilikarttaTiedosto = k.tilikartta;
        } else if (k.tilikartta.right(3).compare(QLatin1String("tka"), Qt::CaseInsensitive) == 0) {
            optiMallitilikartta->setChecked(true);
            gVelhoTilikarttaTiedosto = k.tilikartta;
        }
    });
}

void formVelhoTka::cmndOK_Click()
{
    // The buttons are read before the window is unloaded. The empty chart is the remaining case,
    // so it needs no test of its own.
    gVelhoTilikartta = optiMallitilikartta->isChecked()     ? QStringLiteral("malli")
                       : optiWindowsTilikartta->isChecked() ? QStringLiteral("windows")
                                                            : QStringLiteral("tyhjä");
    Unload(this);
    // The order matters: the phase is set to "tpr" first, then the main window is shown, and only
    // then is the change to "tka" requested, so the switch starts from "tpr".
    gTyovaihe = QStringLiteral("tpr");
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
    SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tka"));
}

void formVelhoTka::cmndKeskeyta_Click()
{
    // Interrupting returns to the main window without requesting a phase change; gVelhoTilikartta
    // is left as it was.
    gPvkValittu = 0;
    Unload(this);
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
}

void AvaaVelhoTka()
{
    // Shown modeless, so this call returns at once and the wizard goes on from the button
    // handlers.
    auto* w = Lataa<formVelhoTka>();
    w->Show(vbModeless);
    w->raise();
}
