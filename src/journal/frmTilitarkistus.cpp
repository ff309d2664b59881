/*
 * Collects the accounts, journal counts and previous-period file for an account check, and keeps
 * them in the file at TilitarkistusAsetukset(). The constructor builds the fields, loads the
 * stored values and then has the previous-period path screened against the company folder. A path
 * can arrive from that file, from the browse button or from typing, so cmdTarkista_Click tests it
 * again before saving. The check itself is not run here: Tarkista saves the values and accepts the
 * form.
 */
#include "journal/frmTilitarkistus.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/tilinavaustoiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTilitarkistus::frmTilitarkistus(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTilitarkistus"));
    setWindowTitle(QStringLiteral("Kassa-, ep-, sotu- ja alv-tilien tarkistus"));
    auto kentta = [this](const char* nimi) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromUtf8(nimi));
        return t;
    };
    auto* r = new QGridLayout;
    int rivi = 0;
    // Both the grid and rivi are captured by reference, so each call fills the next row. The six
    // calls below use rows 0 to 5, and a text in jalkeen goes to the third column.
    auto lisaa = [&](const char* teksti, QLineEdit* t, const char* jalkeen = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(teksti), this);
        l->setWordWrap(true);
        r->addWidget(l, rivi, 0);
        r->addWidget(t, rivi, 1);
        if (jalkeen) r->addWidget(new QLabel(QString::fromUtf8(jalkeen), this), rivi, 2);
        ++rivi;
    };
    txtKassatili = kentta("txtKassatili");
    txtEpTili = kentta("txtEpTili");
    txtSotuTili = kentta("txtSotuTili");
    txtALVtili = kentta("txtALVtili");
    txtTavaPvkoita = kentta("txtTavaPvkoita");
    txtTpPvkoita = kentta("txtTpPvkoita");
    lisaa("Kassatili, jonka saldo ei saa mennä miinukselle:", txtKassatili);
    lisaa("Ennakonpidätystili, jolta pitää maksaa edellisessä kuussa pidätetty ennakko", txtEpTili);
    lisaa("Sotu-tili, jolta pitää maksaa edellisessä kuussa pidätetty sotu-maksu", txtSotuTili);
    lisaa("ALV-velkatili, jolta pitää maksaa toissakuun alv", txtALVtili);
    lisaa("Jätetään tarkistamatta alussa olevia tilinavauspäiväkirjoja", txtTavaPvkoita,
          "kpl   (koskee ep, sotu ja alv)");
    lisaa("Jätetään tarkistamatta lopussa olevia tilinpäätöspäiväkirjoja", txtTpPvkoita,
          "kpl   (koskee ep, sotu ja alv)");

    auto* kehys = new QGroupBox(QStringLiteral("Edellinen tilikausi"), this);
    kehys->setObjectName(QStringLiteral("fraEdellinen"));
    // These controls have the group box as parent, not the form, because they are laid out inside
    // it.
    textViimeTilikausi = new QLineEdit(kehys);
    textViimeTilikausi->setObjectName(QStringLiteral("textViimeTilikausi"));
    cmdSelaaEdV = new QPushButton(QStringLiteral("&Selaa..."), kehys);
    cmdSelaaEdV->setObjectName(QStringLiteral("cmdSelaaEdV"));
    txtEdVTpKpl = new QLineEdit(kehys);
    txtEdVTpKpl->setObjectName(QStringLiteral("txtEdVTpKpl"));
    auto* k = new QGridLayout(kehys);
    k->addWidget(textViimeTilikausi, 0, 0);
    k->addWidget(cmdSelaaEdV, 0, 1);
    auto* lbl = new QLabel(QStringLiteral("Moniko viimeinen päiväkirja on muu kuin kuukauden päiväkirja? Eli mikä on "
                                          "lopussa olevien esim. tilinpäätösvientipäiväkirjojen lukumäärä?"),
                           kehys);
    lbl->setWordWrap(true);
    k->addWidget(lbl, 1, 0);
    k->addWidget(txtEdVTpKpl, 1, 1);

    cmdTarkista = new QPushButton(QStringLiteral("&Tarkista"), this);
    cmdTarkista->setObjectName(QStringLiteral("cmdTarkista"));
    // As the default button of a dialog, this is the one Enter presses.
    cmdTarkista->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    auto* napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdTarkista);
    napit->addWidget(cmdPeruuta);

    auto* a = new QVBoxLayout(this);
    a->addLayout(r);
    a->addWidget(kehys);
    a->addLayout(napit);
    connect(cmdTarkista, &QPushButton::clicked, this, &frmTilitarkistus::cmdTarkista_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTilitarkistus::cmdPeruuta_Click);
    connect(cmdSelaaEdV, &QPushButton::clicked, this, &frmTilitarkistus::cmdSelaaEdV_Click);

    Suojaa(1, QStringLiteral("frmTilitarkistus"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTilitarkistus"));
        // Loading has to come before the path screening below: in the other order the stored path
        // would be put into the field unscreened.
        if (QFileInfo::exists(TilitarkistusAsetukset())) se_LueFormi(TilitarkistusAsetukset(), this);
        // The previous period kept in the company's settings: one of this company.
        TyhjennaVieraatPolut(gYritysKansio, {{textViimeTilikausi, TallennetunPolunKaytto::Luku}});
    });
}

void frmTilitarkistus::cmdTarkista_Click()
{
    Suojaa(2, QStringLiteral("frmTilitarkistus"), QStringLiteral("cmdTarkista_Click"), [&] {
        // Trimming serves the test only; the field keeps its text as typed. A blank field means no
        // previous period was given and passes without a test.
        const QString edellinen = textViimeTilikausi->text().trimmed();
        // A refused path returns before the save, so the stored settings stay as they were and the
        // form remains open for a correction.
        if (!edellinen.isEmpty() && !SaakoAvataYrityksenTiedoston(edellinen)) return;
        // Saved before Hyvaksy, so the values are already in the file when the form is accepted.
        // If saving throws, the form is not accepted.
        se_TallennaFormi(TilitarkistusAsetukset(), this);
        Hyvaksy();
    });
}

// Edits are dropped, a browsed path included, because the file is written only by
// cmdTarkista_Click.
void frmTilitarkistus::cmdPeruuta_Click() { Peru(); }

void frmTilitarkistus::cmdSelaaEdV_Click()
{
    Suojaa(1175, QStringLiteral("frmTilitarkistus"), QStringLiteral("cmdSelaaEdV_Click"), [&] {
        // The dialog starts in the company folder and offers *.qop files.
        const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse edellisen vuoden tietokanta")),
                                                gYritysKansio,
                                                KielelleRuu(QStringLiteral("Tilikausitietokannat (*.qop)|*.qop||")));
        // An empty result means no file was chosen. In that case, or when the path is refused, the
        // field keeps its earlier text. An accepted path goes only into the field and reaches the
        // settings file when Tarkista is pressed.
        if (!polku.isEmpty() && SaakoAvataYrityksenTiedoston(polku)) textViimeTilikausi->setText(polku);  // the path keeps its case
    });
}
