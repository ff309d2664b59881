/*
 * Edits the settings file named by DorvaAsetukset() through the form's own controls. The
 * constructor builds the controls with their defaults and then lets se_LueFormi load the stored
 * values over them; OK writes the form back to the same file with se_TallennaFormi and closes.
 * Each of these steps runs inside Suojaa with its own number and procedure name.
 */
#include "company/frmMaaritaDorvaPolku.h"

#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "company/dorva.h"
#include "platform/forms/kontrollit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kModuuli = QStringLiteral("frmMaaritaDorvaPolku");
}  // namespace

frmMaaritaDorvaPolku::frmMaaritaDorvaPolku(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaDorvaPolku"));
    setWindowTitle(QStringLiteral("Määritä liittyminen Tamlor Tehtäväseuranta -ohjelmaan"));
    auto* v = new QVBoxLayout(this);
    Label1 = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral(
        "Kun teet Tamlor Kirjanpito -ohjelmalla ALV-laskelman tai kuunvaihdeajon, saat siitä valmistumismerkinnän "
        "Tamlor Tehtäväseuranta -ohjelmaan toistotehtäväriville, jossa Kohdistus-kentässä lukee 'alv-laskelma', "
        "tai kaikille kuukauden riveille."));
    v->addWidget(Label1);
    v->addWidget(new QLabel(QStringLiteral("Tamlor Tehtäväseuranta -ohjelman asennuskansio, esim. s:\\dorva"), this));
    txtDorvaKansio = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtDorvaKansio"));
    v->addWidget(txtDorvaKansio);
    optKyllaKokoKuukausi = LuoKontrolli<QRadioButton>(this, QStringLiteral("optKyllaKokoKuukausi"));
    optKyllaKokoKuukausi->setText(QStringLiteral("Kyllä, merkitse koko kuukausi tehdyksi"));
    optKyllaVainALV = LuoKontrolli<QRadioButton>(this, QStringLiteral("optKyllaVainALV"));
    optKyllaVainALV->setText(QStringLiteral("Kyllä, vain 'alv-laskelma'-riville"));
    optEi = LuoKontrolli<QRadioButton>(this, QStringLiteral("optEi"));
    optEi->setText(QStringLiteral("Ei"));
    // Must come before se_LueFormi: it is the choice that stands when the file gives none. Set
    // afterwards, it would overwrite the stored one.
    optEi->setChecked(true);
    for (QRadioButton* o : {optKyllaKokoKuukausi, optKyllaVainALV, optEi})
        v->addWidget(o);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaDorvaPolku::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMaaritaDorvaPolku::cmdPeruuta_Click);
    Suojaa(5904, kModuuli, QStringLiteral("Form_Load"), [&] {
        se_DebugOtsikko(this);
        // All the controls have to exist by now, since the form is filled as it stands. The folder
        // field is then locked just for a named user who is not the main user; the three choices
        // stay open to everyone.
        se_LueFormi(DorvaAsetukset(), this);
        // The tracker's folder is the main user's to choose (asetukset.h).
        txtDorvaKansio->setEnabled(gPaakayttaja || gKayttajanimi.isEmpty());
    });
}

void frmMaaritaDorvaPolku::cmdOK_Click()
{
    Suojaa(5902, kModuuli, QStringLiteral("cmdOK_Click"), [&] {
        // Saved before Hyvaksy, so an exception from the save skips the accepting and the caller
        // does not see unsaved settings as approved.
        se_TallennaFormi(DorvaAsetukset(), this);
        Hyvaksy();
    });
}

void frmMaaritaDorvaPolku::cmdPeruuta_Click()
{
    Suojaa(5903, kModuuli, QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
}
