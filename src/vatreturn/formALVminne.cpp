/*
 * Asks where the VAT calculation is to go and how the return is marked, and hands the answers over
 * as plain values. The constructor builds the controls, connects them, and then loads the choices
 * saved for the company, so later clicks and loaded values run through the same slots. Accepting
 * checks the output path, clears the cancel flag, saves the form and closes it. The caller then
 * reads the answers from the window itself, which therefore stays loaded between questions and is
 * found again by its object name.
 */
#include "vatreturn/formALVminne.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "company/tallennetutpolut.h"
#include "journal/istunto.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "tyviasetukset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Names the widget and gives it back with its own type, so a control can be created, named and
// stored in its member in one expression. The name is read as Latin-1.
template <class T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

// The position in this table is the reason number the return gets: Valinnat() passes on the list
// index as huojennusSyy. Entry 0 stands for no reason, and the entry at index 3 begins with "3 -
// haen". A reordered or inserted entry would change the number reported, and the digit in the text
// would no longer agree with it.
const char* const kSyyt[] = {
    "(en ilmoita kenttää 336 alarajahuojennuksen hakemisen syy)",
    "1 - haen, koska kyseessä on tilikauden viimeinen verokausi",
    "2 - haen, koska kyseessä on kalenterivuoden viimeinen neljännes",
    "3 - haen, koska alv-velvollisuuteni on päättynyt tällä verokaudella",
    "4 - haen, koska alarajahuojennuksen ilmoittaminen päättyy 31.12.2024. Kyseessä ei ole tilikauteni viimeinen "
    "verokausi",
};

}  // namespace

// Builds a new list from the table on each call, in table order. frmALVnippu fills its own combo
// box from it, so an index means the same reason in both windows.
QStringList AlvHuojennusSyyt()
{
    QStringList l;
    for (const char* s : kSyyt) l << QString::fromUtf8(s);
    return l;
}

QString AlvMinneTiedosto() { return YritysKansioPolku() + QStringLiteral("alvmninne.oma"); }

// Order matters here: the defaults are set while no slot is connected, then the signals are
// connected, then the texts are translated, and the saved choices are read last so that they win
// over the defaults. The lines after the reading set what must not come from the saved file.
formALVminne::formALVminne(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formALVminne"));
    setWindowTitle(QStringLiteral("ALV-laskelma"));
    auto* asettelu = new QVBoxLayout(this);

    SSFrame1 = Nimetty(new QGroupBox(QStringLiteral("Tulostetaan ALV-laskelma"), this), "SSFrame1");
    SSFrame1->setProperty("SSFrame", true);
    auto* f1 = new QVBoxLayout(SSFrame1);
    optPaperille = Nimetty(new QRadioButton(QStringLiteral("Paperille"), SSFrame1), "optPaperille");
    optRuudulle = Nimetty(new QRadioButton(QStringLiteral("Ruudulle"), SSFrame1), "optRuudulle");
    optLevylle = Nimetty(new QRadioButton(QStringLiteral("Levylle tiedostoon"), SSFrame1), "optLevylle");
    textTiedosto = Nimetty(new QLineEdit(SSFrame1), "textTiedosto");
    cmndSelaa = Nimetty(new QPushButton(QStringLiteral("&Selaa..."), SSFrame1), "cmndSelaa");
    optPaperille->setChecked(true);
    f1->addWidget(optPaperille);
    f1->addWidget(optRuudulle);
    auto* tiedostorivi = new QHBoxLayout;
    tiedostorivi->addWidget(optLevylle);
    tiedostorivi->addWidget(textTiedosto, 1);
    tiedostorivi->addWidget(cmndSelaa);
    f1->addLayout(tiedostorivi);
    asettelu->addWidget(SSFrame1);

    chkKirjausketju = Nimetty(new QCheckBox(QStringLiteral("Kirjausketjun tarkastelu ruudulle Muistioon"), this),
                              "chkKirjausketju");
    chkALValarajahuojennus = Nimetty(
        new QCheckBox(QStringLiteral("Tulostetaan ALV:n alarajahuojennus tähän kausiveroilmoitukseen (syötä valikossa "
                                     "ALV | ALV-alarajahuojennus)"),
                      this),
        "chkALValarajahuojennus");
    cboALValarajahuojennus = Nimetty(new QComboBox(this), "cboALValarajahuojennus");
    chkMaksuperusteinenAlv =
        Nimetty(new QCheckBox(QStringLiteral("Maksuperusteinen alv (337:1)"), this), "chkMaksuperusteinenAlv");
    chkAvaaAlvMuistioon = Nimetty(new QCheckBox(QStringLiteral("Näytä muistiossa viesti ALV:n maksajalle"), this),
                                  "chkAvaaAlvMuistioon");
    chkAvaaAlvMuistioon->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(chkKirjausketju), static_cast<QWidget*>(chkALValarajahuojennus),
                       static_cast<QWidget*>(cboALValarajahuojennus), static_cast<QWidget*>(chkMaksuperusteinenAlv),
                       static_cast<QWidget*>(chkAvaaAlvMuistioon)})
        asettelu->addWidget(w);

    Frame2 = Nimetty(new QGroupBox(QStringLiteral("Ilmoituksen vuosimalli: Aion ilmoittaa verohallintoon..."), this),
                     "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    opt2016 = Nimetty(new QRadioButton(QStringLiteral("ennen 22.12.2016 klo 17:00 ( = malli 2016)"), Frame2), "opt2016");
    opt2017 = Nimetty(new QRadioButton(QStringLiteral("1.1.2017 tai myöhemmin ( = malli 2017)"), Frame2), "opt2017");
    opt2016->setChecked(true);
    f2->addWidget(opt2016);
    f2->addWidget(opt2017);
    asettelu->addWidget(Frame2);

    fraKorjaus = Nimetty(new QGroupBox(QStringLiteral("Kyseessä on"), this), "fraKorjaus");
    auto* f3 = new QVBoxLayout(fraKorjaus);
    // Takes the member by reference because it is assigned here. The shared parent fraKorjaus
    // makes the five buttons exclude one another, apart from the model buttons in Frame2.
    auto korjaus = [&](QRadioButton*& o, const char* nimi, const QString& teksti) {
        o = Nimetty(new QRadioButton(teksti, fraKorjaus), nimi);
        f3->addWidget(o);
    };
    korjaus(optAlkuperainen, "optAlkuperainen", QStringLiteral("alkuperäinen ilmoitus"));
    korjaus(optLaskuvirhe, "optLaskuvirhe", QStringLiteral("korvaava ilmoitus, syy: Laskuvirhe / Ilmoituksen täyttövirhe"));
    korjaus(optVerotarkastus, "optVerotarkastus", QStringLiteral("korvaava ilmoitus, syy: Verotarkastuksessa saatu ohjaus"));
    korjaus(optOikeuskaytannonMuutos, "optOikeuskaytannonMuutos",
            QStringLiteral("korvaava ilmoitus, syy: Oikeuskäytännön muutos"));
    korjaus(optLaintulkintavirhe, "optLaintulkintavirhe", QStringLiteral("korvaava ilmoitus, syy: Laintulkintavirhe"));
    optAlkuperainen->setChecked(true);
    asettelu->addWidget(fraKorjaus);
    lblKorjaus = Nimetty(new QLabel(QStringLiteral("Vinkki: Korjausmenettely 1.1.2017 alkaen: Uusi ilmoitus korvaa "
                                                   "aiemman samalle ajalle annetun ilmoituksen eli ei enää laske yhteen "
                                                   "aiemman ilmoituksen kanssa."),
                                    this),
                         "lblKorjaus");
    lblKorjaus->setWordWrap(true);
    asettelu->addWidget(lblKorjaus);

    cmdAvaaNettisivuOAV = Nimetty(
        new QPushButton(QStringLiteral("Avaa nettisivu: \"Verohallinnon tietuekuvaukset, oma-aloitteiset verot\""), this),
        "cmdAvaaNettisivuOAV");
    // The address is fixed at build time; with an empty one the button stays grey, and the slot
    // tests it again.
    cmdAvaaNettisivuOAV->setEnabled(!QStringLiteral(TAMLOR_TIETUEKUVAUKSET).isEmpty());
    asettelu->addWidget(cmdAvaaNettisivuOAV);
    auto* napit = new QHBoxLayout;
    cmndKylla = Nimetty(new QPushButton(QStringLiteral("&Kyllä"), this), "cmndKylla");
    cmndKylla->setDefault(true);
    cmndEi = Nimetty(new QPushButton(QStringLiteral("&Ei"), this), "cmndEi");
    cmdEnd = Nimetty(new QPushButton(QStringLiteral("End"), this), "cmdEnd");
    napit->addWidget(cmndKylla);
    napit->addWidget(cmndEi);
    napit->addWidget(cmdEnd);
    asettelu->addLayout(napit);

    // A change of model toggles both buttons, so Malli_Click runs twice. It reads the state
    // instead of the signal's argument, which makes the second run harmless.
    connect(opt2016, &QRadioButton::toggled, this, &formALVminne::Malli_Click);
    connect(opt2017, &QRadioButton::toggled, this, &formALVminne::Malli_Click);
    connect(chkALValarajahuojennus, &QCheckBox::toggled, this, &formALVminne::chkALValarajahuojennus_Click);
    connect(textTiedosto, &QLineEdit::textChanged, this, &formALVminne::textTiedosto_Change);
    connect(cmndSelaa, &QPushButton::clicked, this, &formALVminne::cmndSelaa_Click);
    connect(cmndKylla, &QPushButton::clicked, this, &formALVminne::cmndKylla_Click);
    connect(cmndEi, &QPushButton::clicked, this, &formALVminne::cmndEi_Click);
    connect(cmdAvaaNettisivuOAV, &QPushButton::clicked, this, &formALVminne::cmdAvaaNettisivuOAV_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &formALVminne::cmdEnd_Click);

    // Load.
    KielelleFormi(this);
    // Added after the translation, so that KielelleFormi meets the plain title without the object
    // name.
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    cmdEnd->setVisible(gKehittajaTila != 0);
    cboALValarajahuojennus->clear();
    // The entries must be in place before se_LueFormi below, or a saved selection would have
    // nothing to settle on.
    for (const char* s : kSyyt) cboALValarajahuojennus->addItem(QString::fromUtf8(s));
    cboALValarajahuojennus->setCurrentIndex(0);
    // Takes "kausi" out of the label after translation: "kausiveroilmoitukseen" becomes
    // "veroilmoitukseen".
    chkALValarajahuojennus->setText(fe_KorvaaKaikki(chkALValarajahuojennus->text(), QStringLiteral("kausi"), QString()));
    // Unticks opt2016 and so fires Malli_Click, which shows both the correction frame and the
    // hint; the hint is therefore hidden again two lines below. A model read from the saved file
    // can still change this.
    opt2017->setChecked(true);
    fraKorjaus->setVisible(true);
    lblKorjaus->setVisible(false);
    se_LueFormi(AlvMinneTiedosto(), this);
    {
        // The output file is the company's data: one naming no file of this
        // company is taken as empty, and the choice of target stays.
        const QSignalBlocker b(textTiedosto);
        // Clearing the box would otherwise emit textChanged, and textTiedosto_Change would switch
        // the target to the file although the user had saved paper or screen.
        TyhjennaVieraatPolut(gYritysKansio, {{textTiedosto, TallennetunPolunKaytto::Kirjoitus}});
    }
    // Has to follow se_LueFormi, which could bring back a replacement reason saved with an earlier
    // return and mark the new one with it.
    optAlkuperainen->setChecked(true);
    // Set by hand because toggled is emitted on a change alone: a tick box that was clear and
    // stays clear sends nothing, and the list would be left enabled.
    cboALValarajahuojennus->setEnabled(chkALValarajahuojennus->isChecked());
}

// The correction reasons and the hint go with model 2017, so both are hidden while opt2016 is
// chosen.
void formALVminne::Malli_Click()
{
    const bool nayta = !opt2016->isChecked();
    fraKorjaus->setVisible(nayta);
    lblKorjaus->setVisible(nayta);
}

void formALVminne::chkALValarajahuojennus_Click()
{
    cboALValarajahuojennus->setEnabled(chkALValarajahuojennus->isChecked());
}

// Typing a name implies the file target. Text set from code has the same effect unless the signals
// of the box are blocked, as the constructor does while clearing a path.
void formALVminne::textTiedosto_Change() { optLevylle->setChecked(true); }

void formALVminne::cmndSelaa_Click()
{
    Suojaa(9556, QString(), QStringLiteral("cmndSelaa_Click"), [&] {
        // A cancelled dialog gives an empty name and leaves the box alone. A new name set below
        // also selects the file target through textTiedosto_Change; picking the name already in
        // the box emits no signal, so the target stays as it was.
        const QString valittu =
            fe_TallennaNimella(YritysKansioPolku(), KielelleRuu(QStringLiteral("Tallenna alv-tuloste")),
                               QString(), KielelleRuu(QStringLiteral("Kaikki tiedostot (*.*)|*.*||")));
        // The name keeps its case: on this system another case is another file.
        if (!valittu.isEmpty()) textTiedosto->setText(valittu);
    });
}

void formALVminne::cmndKylla_Click()
{
    // The path is checked only when a file is the target, so an unusable name left in the box does
    // not stop a paper or screen run. On refusal the window stays open and nothing is saved.
    if (optLevylle->isChecked() &&
        !HyvaksyTallennettavatPolut(gYritysKansio, {{textTiedosto, TallennetunPolunKaytto::Kirjoitus}}))
        return;
    // KysyAlvLaskelmanKohde reads this flag after the window closes; a value left by an earlier
    // cancel would turn this acceptance into nullopt.
    gPeruttu = 0;
    se_TallennaFormi(AlvMinneTiedosto(), this);
    Hyvaksy();
}

// Leaves without saving, so "alvmninne.oma" keeps the previous choices; what was changed on screen
// remains in the loaded window.
void formALVminne::cmndEi_Click() { Peru(); }

void formALVminne::cmdAvaaNettisivuOAV_Click()
{
    const QString osoite = QStringLiteral(TAMLOR_TIETUEKUVAUKSET);
    if (!osoite.isEmpty()) se_AvaaUrl(osoite);
}

void formALVminne::cmdEnd_Click()
{
    // The button is hidden outside developer mode, but the slot is public and can be called
    // without it, so the mode is tested here too.
    if (gKehittajaTila) SuoritaToiminto(QStringLiteral("Lopeta"));
}

// The radio buttons exclude one another, and the screen is what remains when neither paper nor
// file is chosen. The file name is filled in for every target, so a reader must look at kohde
// before using it.
AlvLaskelmaKohde formALVminne::Kohde() const
{
    AlvLaskelmaKohde k;
    k.kohde = optPaperille->isChecked()  ? QStringLiteral("paperille")
              : optLevylle->isChecked()  ? QStringLiteral("levylle")
                                         : QStringLiteral("ruudulle");
    k.tiedosto = textTiedosto->text().trimmed();
    k.kirjausketju = chkKirjausketju->isChecked();
    return k;
}

KausiveroValinnat formALVminne::Valinnat() const
{
    KausiveroValinnat v;
    v.huojennus = chkALValarajahuojennus->isChecked();
    // A combo box without a selection has index -1, which is passed on as 0, no reason.
    v.huojennusSyy = cboALValarajahuojennus->currentIndex() < 0 ? 0 : cboALValarajahuojennus->currentIndex();
    v.huojennusTeksti = cboALValarajahuojennus->currentText();
    v.maksuperuste = chkMaksuperusteinenAlv->isChecked();
    // The order gives the number: optLaskuvirhe at index 0 becomes 1 and optLaintulkintavirhe at
    // index 3 becomes 4. With optAlkuperainen chosen nothing is assigned, and korjaus keeps its
    // initial value.
    const QRadioButton* syyt[] = {optLaskuvirhe, optVerotarkastus, optOikeuskaytannonMuutos, optLaintulkintavirhe};
    for (int i = 0; i < 4; ++i)
        if (syyt[i]->isChecked()) v.korjaus = i + 1;
    v.maksajanViesti = chkAvaaAlvMuistioon->isChecked();
    v.kirjausketju = chkKirjausketju->isChecked();
    return v;
}

formALVminne& AlvMinne()
{
    // qobject_cast gives null both when no window is loaded and when the one found is of another
    // class; a new window is made in either case.
    if (auto* w = qobject_cast<formALVminne*>(LadattuIkkuna(QStringLiteral("formALVminne")))) return *w;
    // Created without a parent and handed out by reference: the caller does not own it, and a
    // later call finds it by the object name set in the constructor.
    return *new formALVminne;
}

std::optional<AlvLaskelmaKohde> KysyAlvLaskelmanKohde()
{
    formALVminne& w = AlvMinne();
    w.Show(vbModal);
    // The flag must be tested before Kohde(): a cancelled window still holds selections that would
    // look like a valid answer.
    if (gPeruttu) return std::nullopt;
    return w.Kohde();
}
