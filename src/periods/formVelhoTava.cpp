/*
 * Lets the user choose how the opening balances are made and starts the work phase that belongs to
 * the choice. One table drives both ends: the constructor builds a radio button from each row, and
 * the OK handler uses the index of the checked button to fetch the code and the phase from the
 * same row.
 */
#include "periods/formVelhoTava.h"

#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "journal/pvkglobaalit.h"
#include "periods/formVelhoOmat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The table is static, so the returned pointer stays valid after the call. The count in maara must
// equal the number of rows and must not exceed the size of valinnat, which is 6; a new row means
// changing all three.
const TavaValinta* TavaValinnat(int& maara)
{
    static const TavaValinta t[] = {
        {"optiWindowsTilikaudesta", "edellisestä &Windows-tilikaudesta (taseen tilit)", "win", "ava"},
        {"optiDOSTilikaudesta", "edellisestä &DOS-tilikaudesta (taseen tilit)", "dos", "ava"},
        {"optiWinKaikki", "edellisestä Windows-tilikaudesta (&kaikki tilit)", "winkaikki", "ava"},
        {"optiDosKaikki", "edellisestä DOS-tilikaudesta (k&aikki tilit)", "doskaikki", "ava"},
        {"optiTilikarttaan", "manuaalisesti &tilikarttaan", "tilikart", "ava"},
        {"optiPaivakirjaksi", "&manuaalisesti päiväkirjaksi", "pvkavaus", "pvk"},
    };
    maara = 6;
    return t;
}

formVelhoTava::formVelhoTava(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVelhoTava"));
    setWindowTitle(QStringLiteral("Tilinavaustavan valinta"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(VelhonVaiheet(this, 4));
    auto* f = new QGroupBox(QStringLiteral("Tehdään tilinavaus"), this);
    f->setObjectName(QStringLiteral("frameTava"));
    auto* fv = new QVBoxLayout(f);
    int n = 0;
    const TavaValinta* t = TavaValinnat(n);
    for (int i = 0; i < n; ++i) {
        valinnat[i] = LuoKontrolli<QRadioButton>(f, QString::fromLatin1(t[i].nimi));
        valinnat[i]->setText(QString::fromUtf8(t[i].teksti));
        fv->addWidget(valinnat[i]);
    }
    // One button is checked from the start, so OK has a choice even if the user touches nothing.
    valinnat[0]->setChecked(true);
    v->addWidget(f);
    auto* napit = new QHBoxLayout;
    cmdTauko = RivinNappi(this, napit, QStringLiteral("cmdTauko"), QStringLiteral("Tauolle"));
    napit->addStretch(1);
    cmndOK = RivinNappi(this, napit, QStringLiteral("cmndOK"), QStringLiteral("&OK"));
    cmndOK->setDefault(true);
    cmndPeruuta = RivinNappi(this, napit, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    v->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formVelhoTava::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formVelhoTava::cmndPeruuta_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] { se_TaukoLeima(); });
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formVelhoTava"));
}

void formVelhoTava::cmndOK_Click()
{
    int n = 0;
    const TavaValinta* t = TavaValinnat(n);
    int i = 0;
    // The search stops at the last row without testing it, so i always stays within the table.
    // With the third button checked it ends at i = 2, which gives the code "winkaikki" and the
    // phase "ava"; only the last row leads to "pvk".
    while (i < n - 1 && !valinnat[i]->isChecked())
        ++i;
    // Both globals are set before the phase switch is requested. The row can still be read after
    // Unload because t points to the static table, not to the window.
    gTyovaihe = QStringLiteral("tka");
    Unload(this);
    gVelhoAvaus = QString::fromLatin1(t[i].koodi);
    SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QString::fromLatin1(t[i].vaihe));
}

void formVelhoTava::cmndPeruuta_Click()
{
    // Cancelling clears the work phase before the main window is shown, and gVelhoAvaus keeps its
    // earlier value.
    gPvkValittu = 0;
    Unload(this);
    gTyovaihe.clear();
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
}

void AvaaVelhoTava()
{
    auto* w = Lataa<formVelhoTava>();
    w->Show(vbModeless);
    w->raise();
}
