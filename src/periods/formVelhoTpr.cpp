/*
 * Builds the wizard window where a statement frame is chosen, and carries the answer on through
 * globals. The constructor lays out the texts and buttons, the preview stores a suggested frame
 * file, and OK or cancel leaves for the main window. gVelhoSuljetaanTahallaan ties the exits
 * together: it is 0 while the step is open and goes to -1 just before a planned Unload. reject and
 * closeEvent read it to tell a planned exit from Esc or the close box.
 */
#include "periods/formVelhoTpr.h"

#include "chart/runkorivi.h"
#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "periods/formVelhoOmat.h"
#include "periods/tilipuitteistot.h"
#include "platform/forms/toiminnot.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

formVelhoTpr::formVelhoTpr(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVelhoTpr"));
    setWindowTitle(QStringLiteral("Tilinpäätösrungon valinta ja muokkaus"));
    gVelhoSuljetaanTahallaan = 0;
    auto* v = new QVBoxLayout(this);
    v->addWidget(VelhonVaiheet(this, 2));
    v->addWidget(new QLabel(QStringLiteral("Tilirungon valinta ja muokkaus"), this));
    for (const char* r : {"- valitse pohjaksi sopiva tilirunko", "- paina OK", "- muokkaa tilirunkoa kuten haluat",
                          "- valitse Jatka!"})
        v->addWidget(new QLabel(QString::fromUtf8(r), this));
    auto* napit = new QHBoxLayout;
    cmdTauko = RivinNappi(this, napit, QStringLiteral("cmdTauko"), QStringLiteral("Tauolle"));
    cmdEsikatseleTilirunkoja =
        RivinNappi(this, napit, QStringLiteral("cmdEsikatseleTilirunkoja"), QStringLiteral("&Esikatsele tilirunkoja..."));
    cmdEsikatseleTilirunkoja->setEnabled(OnTilipuitteistojenKatselija());
    napit->addStretch(1);
    cmndOK = RivinNappi(this, napit, QStringLiteral("cmndOK"), QStringLiteral("&OK"));
    cmndOK->setDefault(true);
    cmndKeskeyta = RivinNappi(this, napit, QStringLiteral("cmndKeskeyta"), QStringLiteral("&Keskeytä"));
    v->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formVelhoTpr::cmndOK_Click);
    connect(cmndKeskeyta, &QPushButton::clicked, this, &formVelhoTpr::cmndKeskeyta_Click);
    connect(cmdEsikatseleTilirunkoja, &QPushButton::clicked, this, &formVelhoTpr::cmdEsikatseleTilirunkoja_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] { se_TaukoLeima(); });
    // Runs once all labels and buttons exist, because it works on the finished form. The form name
    // for debugging is added to the title after it, so it is not part of the text handled here.
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formVelhoTpr"));
}

void formVelhoTpr::cmdEsikatseleTilirunkoja_Click()
{
    Tilipuitteistokatselu k;
    k.otaKayttoonTeksti = QStringLiteral("&Poistu, ehdota tätä runkoa");
    k.eiKayttoonTeksti = QStringLiteral("P&oistu");
    KatseleTilipuitteistoja(k);
    // Only the frame is kept from the viewer's result; a chart left in k is dropped with it.
    gVelhoRunkoTiedosto = k.runko;
}

void formVelhoTpr::cmndOK_Click()
{
    gVelhoRunko = QStringLiteral("velho");
    // The flag must change before Unload: while it is 0, closeEvent refuses the close and asks the
    // program to end. Nothing after Unload touches the form, only globals and named actions.
    gVelhoSuljetaanTahallaan = -1;
    Unload(this);
    gTyovaihe.clear();
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
    SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tpr"));
}

void formVelhoTpr::cmndKeskeyta_Click()
{
    // Cancelling clears the journal choice and, unlike OK, starts no "tpr" phase after the main
    // window is shown.
    gPvkValittu = 0;
    gVelhoSuljetaanTahallaan = -1;
    Unload(this);
    gTyovaihe.clear();
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
}

// Esc keeps the wizard where it is: the step is left with "Keskeytä" or OK,
// and the program ends only from the close box.
void formVelhoTpr::reject()
{
    if (gVelhoSuljetaanTahallaan == -1) Lomake::reject();
}

void formVelhoTpr::closeEvent(QCloseEvent* e)
{
    // The event is ignored before "Lopeta" runs, so the step stays open unless that action itself
    // closes it.
    Suojaa(729, QString(), QStringLiteral("Form_Unload"), [&] {
        if (gVelhoSuljetaanTahallaan == -1) {
            e->accept();
            return;
        }
        e->ignore();
        SuoritaToiminto(QStringLiteral("Lopeta"));
    });
}

void AvaaVelhoTpr()
{
    auto* w = new formVelhoTpr;
    w->Show(vbModeless);
}
