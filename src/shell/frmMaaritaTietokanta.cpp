/*
 * Lets the user choose the field widths for journals created later: the defaults, or one of four
 * columns of eleven editable widths. The constructor fills the grid with default widths and then
 * reads the saved state from "pvkKentLev.oma" over them. cmdOk_Click asks for confirmation, writes
 * the whole form back to the same file and ends the program, because the widths are taken into use
 * at the next start. The names of the controls tie the form to its file, so they must stay stable.
 */
#include "shell/frmMaaritaTietokanta.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "shell/kaynnistys.h"
#include "shell/vaihto.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


frmMaaritaTietokanta::frmMaaritaTietokanta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaTietokanta"));
    setWindowTitle(QStringLiteral("Testausta varten: Määritä uuden perustettavan päiväkirjan kenttien leveydet"));
    auto* v = new QVBoxLayout(this);
    lblOhje = LuoKontrolli<QLabel>(this, QStringLiteral("lblOhje"));
    lblOhje->setWordWrap(true);
    lblOhje->setText(QStringLiteral("Kenttien leveyksien muuttaminen on kokeellinen toiminto. Uudet leveydet koskevat "
                                    "vain jatkossa perustettavia päiväkirjoja."));
    v->addWidget(lblOhje);
    auto* kehys = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame1"));
    kehys->setTitle(QStringLiteral("Luodaan uudet päiväkirjat jatkossa seuraavin kentin leveyksin"));
    auto* g = new QGridLayout(kehys);
    optPerus = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optPerus"));
    optPerus->setText(QStringLiteral("Oletusleveydet (kuten aina olleet, tämä on varmatoimisin valinta)"));
    optPerus->setChecked(true);
    g->addWidget(optPerus, 0, 0, 1, 5);
    // The array counts from 0 while fields count from 1, hence nimet[i - 1] below.
    static const char* nimet[] = {"1 - Tositenumero (5)", "2 - Paivamaara (11)", "3 - Tositelaji (8)",
                                  "4 - Kustannuspaikka (8)", "5 - Laskunnumero (8)", "6 - Selite1 (30)",
                                  "7 - Selite2 (30)", "8 - Debet (8)", "9 - Kredit (8)", "10 - Summa (12)",
                                  "11 - Tunniste (1)"};
    // The set number is used directly as the index, so slot 0 of opt and lbl is left out.
    for (int s = 1; s <= 4; ++s) {
        opt[s] = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("opt%1").arg(s));
        opt[s]->setText(QStringLiteral("Saran %1 leveydet").arg(s));
        g->addWidget(opt[s], 1, s);
        lbl[s] = LuoKontrolli<QLabel>(kehys, QStringLiteral("lbl%1").arg(s));
        lbl[s]->setText(QStringLiteral("%1.").arg(s));
        g->addWidget(lbl[s], 2, s);
        // Choosing optPerus needs no connection of its own: it unchecks the set that was on, and
        // that button's toggled signal runs Lihavoi.
        connect(opt[s], &QRadioButton::toggled, this, &frmMaaritaTietokanta::Lihavoi);
    }
    for (int i = 1; i <= 11; ++i) {
        // The label names run one ahead of the field number: field 1 is Label2 and field 11 is
        // Label12.
        auto* l = LuoKontrolli<QLabel>(kehys, QStringLiteral("Label%1").arg(i + 1));
        l->setText(QString::fromUtf8(nimet[i - 1]));
        // Rows 0 to 2 hold the default choice, the set buttons and the set numbers, so field 1
        // lands on row 3 and field 11 on row 13, just above the check box on row 14.
        g->addWidget(l, i + 2, 0);
        for (int s = 1; s <= 4; ++s) {
            // Mind the argument order: PvkLeveyslaatikko takes field and then set, PvkOletusleveys
            // below takes set and then field.
            auto* t = LuoKontrolli<QLineEdit>(kehys, PvkLeveyslaatikko(i, s));
            t->setText(QString::number(PvkOletusleveys(s, i)));
            t->setMaximumWidth(60);
            g->addWidget(t, i + 2, s);
        }
    }
    auto* chk = LuoKontrolli<QCheckBox>(kehys, QStringLiteral("chkTositelinkki"));
    chk->setText(QStringLiteral("Luodaan pvk-tauluun tositelinkille oma kenttä"));
    g->addWidget(chk, 14, 0, 1, 5);
    v->addWidget(kehys);
    auto* rivi = OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta"));
    cmdEnd = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdEnd"));
    cmdEnd->setText(QStringLiteral("End"));
    // The button shows only when gKehittajaTila is -1.
    cmdEnd->setVisible(gKehittajaTila == -1);
    rivi->insertWidget(0, cmdEnd);
    v->addLayout(rivi);
    connect(cmdOk, &QPushButton::clicked, this, &frmMaaritaTietokanta::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdEnd, &QPushButton::clicked, this, [] { Lopeta(QStringLiteral("ei aikaleimaa")); });
    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    // Reading the state comes after every control has been created and given its default, so that
    // the saved values are the ones that remain.
    se_LueFormi(gJuurenPolku + QStringLiteral("pvkKentLev.oma"), this);
    // Called directly as well, so the weights are right even if reading the state toggled none of
    // the four buttons.
    Lihavoi();
}

// Sets the weight of all four numbers from their buttons, so it can be run at any time and in any
// order. With optPerus chosen all four are plain.
void frmMaaritaTietokanta::Lihavoi()
{
    for (int s = 1; s <= 4; ++s) {
        QFont f = lbl[s]->font();
        f.setBold(opt[s]->isChecked());
        lbl[s]->setFont(f);
    }
}

// Own widths take two confirmations, a warning and then the question about saving and closing; the
// defaults take one. Nothing is written before the last yes.
void frmMaaritaTietokanta::cmdOk_Click()
{
    const QString lf = QStringLiteral("\n");
    int vastaus;
    if (!optPerus->isChecked()) {
        // The instruction text is shown in reverse while the warning that refers to it is open.
        lblOhje->setStyleSheet(QStringLiteral("color: white; background: black"));
        vastaus = MsgBox(QStringLiteral("Tätä toimintoa ei ole testattu.") + lf +
                             QStringLiteral("Voit omalla vastuulla ottaa uudet leveydet käyttöön, huomioiden että "
                                            "kenttien pituuksien muuttaminen voi aiheuttaa pulmia ohjelman käytössä.") +
                             lf + QStringLiteral("Lue tarkkaan oik.yläkulman ohjeteksti.") + lf + lf +
                             QStringLiteral("Tarkista, että aineistot on varmasti varmuuskopioitu ennen jatkamista!") +
                             lf + lf + QStringLiteral("Jatketaanko?"),
                         vbYesNo | vbQuestion,
                         QStringLiteral("PERUSTETAANKO UUDET PÄIVÄKIRJAT NÄILLÄ KENTTIEN LEVEYKSILLÄ?"));
        // The style is restored before the answer is looked at, so a no also leaves the text in
        // its normal look.
        lblOhje->setStyleSheet(QString());
        if (vastaus != vbYes)
            return;
        vastaus = MsgBox(QStringLiteral("Muutokset astuvat voimaan, kun ohjelma käynnistetään uudestaan.") + lf + lf +
                             QStringLiteral("Tallennetaanko ja sammutetaanko ohjelma?"),
                         vbYesNo | vbQuestion, QStringLiteral("OTETAANKO ASETUKSET VOIMAAN?"));
    } else {
        vastaus = MsgBox(QStringLiteral("Valittu oletusleveydet. Käynnistä ohjelma, niin asetukset tulevat voimaan") +
                             lf + lf + QStringLiteral("Asetetaanko oletukset?"),
                         vbYesNo | vbQuestion);
    }
    // Shared by both branches: vastaus now holds the answer to the last question asked in either.
    if (vastaus != vbYes)
        return;
    // The file must be written while the form still holds its values and before Lopeta is reached.
    se_TallennaFormi(gJuurenPolku + QStringLiteral("pvkKentLev.oma"), this);
    Hyvaksy();
    Lopeta(QStringLiteral("ei aikaleimaa"));
}
