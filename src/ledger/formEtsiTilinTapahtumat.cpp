/*
 * Checks what the user typed and hands the accepted account number to the caller through the
 * global gHakuehto. The constructor creates the controls first, then fills them from the saved
 * form file, so the last accepted search reappears. Browse only fills in the path of last year's
 * database. Search checks that path again when it is needed, saves the fields, sets gHakuehto and
 * closes; a failed check leaves the window open with nothing saved. Cancel empties gHakuehto
 * before closing.
 */
#include "ledger/formEtsiTilinTapahtumat.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/tiedostot.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString gHakuehto;

namespace {
QString Tiedosto() { return gTyoKansio + QStringLiteral("etstilta.oma"); }
} // namespace

formEtsiTilinTapahtumat::formEtsiTilinTapahtumat(const QString& pvkTaulu, QWidget* parent)
    : Lomake(parent), pvkTaulu_(pvkTaulu)
{
    setObjectName(QStringLiteral("formEtsiTilinTapahtumat"));
    setWindowTitle(QStringLiteral("Etsi tilin tapahtumat"));
    auto* a = new QVBoxLayout(this);
    auto* t = new QHBoxLayout;
    auto* nimio = LuoKontrolli<QLabel>(this, QStringLiteral("lablTilinumero"));
    nimio->setText(QStringLiteral("Tilinumero"));
    textTilinumero = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTilinumero"));
    t->addWidget(nimio);
    t->addWidget(textTilinumero);
    a->addLayout(t);
    fraMista = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraMista"));
    fraMista->setTitle(QStringLiteral("Mistä ajanjaksosta?"));
    auto* f = new QVBoxLayout(fraMista);
    // The buttons share fraMista as parent, so Qt treats them as one exclusive group: checking one
    // clears the others.
    const auto optio = [&](const char* nimi, const QString& teksti) {
        auto* o = LuoKontrolli<QRadioButton>(fraMista, QString::fromLatin1(nimi));
        o->setText(teksti);
        f->addWidget(o);
        return o;
    };
    optTastaPaivakirjasta = optio("optTastaPaivakirjasta", QStringLiteral("t&ästä päiväkirjasta"));
    optEdellisestaPaivakirjasta = optio("optEdellisestaPaivakirjasta", QStringLiteral("e&dellisestä päiväkirjasta"));
    optKokoTilikaudesta = optio("optKokoTilikaudesta", QStringLiteral("koko &tilikaudesta"));
    optViimeTilikaudesta = optio("optViimeTilikaudesta", QStringLiteral("&viime tilikaudesta"));
    optKaikistaTilikausista = optio("optKaikistaTilikausista", QStringLiteral("&kaikista tilikausista"));
    optTastaPaivakirjasta->setChecked(true);
    auto* v = new QHBoxLayout;
    textViimeTilikausi = LuoKontrolli<QLineEdit>(fraMista, QStringLiteral("textViimeTilikausi"));
    cmdSelaa = LuoKontrolli<QPushButton>(fraMista, QStringLiteral("cmdSelaa"));
    cmdSelaa->setText(QStringLiteral("&Selaa..."));
    v->addWidget(textViimeTilikausi);
    v->addWidget(cmdSelaa);
    f->addLayout(v);
    a->addWidget(fraMista);
    auto* n = new QHBoxLayout;
    cmndEtsi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndEtsi"));
    cmndEtsi->setText(QStringLiteral("&Etsi"));
    cmndEtsi->setDefault(true);
    cmndPeruuta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndPeruuta"));
    cmndPeruuta->setText(QStringLiteral("&Peruuta"));
    n->addStretch();
    n->addWidget(cmndEtsi);
    n->addWidget(cmndPeruuta);
    a->addLayout(n);
    connect(cmdSelaa, &QPushButton::clicked, this, &formEtsiTilinTapahtumat::cmdSelaa_Click);
    connect(cmndEtsi, &QPushButton::clicked, this, &formEtsiTilinTapahtumat::cmndEtsi_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formEtsiTilinTapahtumat::cmndPeruuta_Click);
    se_DebugOtsikko(this);
    // Needs the controls to exist already, and has to come before the path check below, which
    // looks at the restored text.
    se_LueFormi(Tiedosto(), this);
    // The previous period kept in the company's settings: one of this company.
    TyhjennaVieraatPolut(gYritysKansio, {{textViimeTilikausi, TallennetunPolunKaytto::Luku}});
}

void formEtsiTilinTapahtumat::cmdSelaa_Click()
{
    // The path keeps its letter case: on this system another case names another file.
    const QString polku = UI().AvaaTiedosto(QStringLiteral("Valitse edellisen vuoden tietokanta"),
                                            gYritysKansio + QLatin1Char('/'),
                                            QStringLiteral("Tilikausitietokannat (*.qop)|*.qop||"));
    if (!polku.isEmpty() && SaakoAvataYrityksenTiedoston(polku))
        textViimeTilikausi->setText(polku);
}

void formEtsiTilinTapahtumat::cmndEtsi_Click()
{
    // Characters 4 and 5 of the journal's name are its serial: 01 gives 1 - 1 = 0 and stops here,
    // 02 gives 1 and passes. Characters that are no number read as 0, so they count as the first
    // journal too.
    if (optEdellisestaPaivakirjasta->isChecked() && pvkTaulu_.mid(3, 2).toInt() - 1 <= 0) {
        MsgBox(QStringLiteral("Tämä on tilikauden ensimmäinen päiväkirja.\nEdellistä päiväkirjaa ei ole.\n"
                              "Kokeile valintaa 'edellisestä tilikaudesta'."));
        // Only moves the choice; the user has to press Search again, and that press runs the path
        // checks below.
        optViimeTilikaudesta->setChecked(true);
        return;
    }
    if (optViimeTilikaudesta->isChecked() && !fe_OnkoTiedosto(textViimeTilikausi->text())) {
        MsgBox(QStringLiteral("Valitse viime tilikauden tietokanta."));
        return;
    }
    // The path can also be typed or come from the saved form, so the check made in Browse does not
    // cover every case.
    if (optViimeTilikaudesta->isChecked() && !SaakoAvataYrityksenTiedoston(textViimeTilikausi->text())) return;
    // Blanks alone count as a missing number. The form is saved only here, after the checks, so a
    // rejected search does not replace the saved one.
    if (!textTilinumero->text().trimmed().isEmpty()) {
        se_TallennaFormi(Tiedosto(), this);
        gHakuehto = textTilinumero->text().trimmed();
        Hyvaksy();
        return;
    }
    MsgBox(QStringLiteral("Syötä etsittävän tilin numero"));
    textTilinumero->setFocus();
}

void formEtsiTilinTapahtumat::cmndPeruuta_Click()
{
    // Without this the caller would still find the number of the previous accepted search after a
    // cancel.
    gHakuehto.clear();
    Peru();
}
