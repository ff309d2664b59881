/*
 * Collects in one window the VAT steps to be done for the open journal and runs them as a batch.
 * The constructor builds the rows, restores the saved ticks, disables steps that have no routine
 * and derives the file names from the date on the journal's last row. Ticking a step reveals its
 * output choices in space reserved for them. On OK the window hides, Arvot() copies the controls
 * into a plain structure, and AjaAlvNippu does the work with callbacks for saving, balances and
 * printing; the window itself posts nothing.
 */
#include "vatreturn/frmALVnippu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vieritys.h"
#include "platform/printer/tulostin.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/tyvialv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Names the widget and returns it with its own type, so creating, naming and storing fit in one
// expression.
template <class T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

// A copies box starting at "1". Input is not restricted here; Arvot() passes the text on as typed,
// so its reader has to cope with an empty or non-numeric count.
QLineEdit* kplKentta(const char* nimi, QWidget* isa)
{
    auto* e = Nimetty(new QLineEdit(QStringLiteral("1"), isa), nimi);
    e->setMaximumWidth(50);
    return e;
}

// The open journal's last row's date, or an invalid date.
QDate viimeisenRivinPaivays()
{
    // Without a session or an open journal there is no table to ask, and the invalid date tells
    // the caller so.
    Kirjanpitoistunto* i = AvoinIstunto();
    if (!i || !i->PvkAuki()) return {};
    // The last row is the one with the highest Rivijarjestys, not the latest date: if 31.1.2024 is
    // followed by a row dated 15.1.2024, the result is 15.1.2024.
    const QString pvm = i->db()
                            .Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY Rivijarjestys DESC LIMIT 1")
                                      .arg(Lainaa(i->PvkTaulu())))
                            .toString()
                            .trimmed();
    // The date is stored as text such as 5.3.2024. Empty or otherwise formed text gives an invalid
    // date, which the constructor turns into an error.
    return QDate::fromString(pvm, QStringLiteral("d.M.yyyy"));
}

}  // namespace

// Lies in the work folder, unlike the file of formALVminne, which is in the company's folder. The
// file names shown are therefore worked out anew at load and not taken from here.
QString AlvNippuTiedosto() { return gTyoKansio + QStringLiteral("alvnippu.oma"); }

// The steps depend on one another: the controls must exist before their space is reserved, the
// content is made scrollable before the button row is added, the signals are connected before
// loading, and visibility is settled at the very end.
frmALVnippu::frmALVnippu(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmALVnippu"));
    setWindowTitle(QStringLiteral("ALV-toimet niputettuna"));
    auto* asettelu = new QVBoxLayout(this);

    Label1 = Nimetty(new QLabel(QStringLiteral("Tehdään TÄSTÄ PÄIVÄKIRJASTA:"), this), "Label1");
    Label5 = Nimetty(new QLabel(QStringLiteral("Tällä toiminnolla voit tehdä alv-toimet TÄSTÄ PÄIVÄKIRJASTA. Jos haluat "
                                               "tehdä kausiveroilmoituksen useamman päiväkirjan jaksolta, käytä "
                                               "ALV-valikon erillisiä toimintoja."),
                                this),
                     "Label5");
    Label5->setWordWrap(true);
    asettelu->addWidget(Label1);
    asettelu->addWidget(Label5);

    Frame1 = Nimetty(new QGroupBox(QStringLiteral("Tämä päiväkirja sisältää"), this), "Frame1");
    auto* f1 = new QHBoxLayout(Frame1);
    optKuukausi = Nimetty(new QRadioButton(QStringLiteral("yhden kuukauden"), Frame1), "optKuukausi");
    optVuosineljannes =
        Nimetty(new QRadioButton(QStringLiteral("3 kuukautta (= vuosineljännes)"), Frame1), "optVuosineljannes");
    optVuosi = Nimetty(new QRadioButton(QStringLiteral("kalenterivuoden"), Frame1), "optVuosi");
    optKuukausi->setChecked(true);
    for (QRadioButton* o : {optKuukausi, optVuosineljannes, optVuosi}) f1->addWidget(o);
    asettelu->addWidget(Frame1);

    auto* ruudukko = new QGridLayout;
    // The next free grid row, shared by the helpers below through reference capture. kirjaus and
    // kohdeKehys step it forward themselves; the payment slip row, built by hand, has to do so on
    // its own.
    int rivi = 0;
    // Puts the copies box and its unit into one grid cell; the stretch keeps them together at the
    // left. It does not move to the next row.
    auto kpl = [&](QLineEdit* e, int r, int sarake) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("kpl"), this));
        h->addStretch();
        ruudukko->addLayout(h, r, sarake);
    };
    // Builds one posting row: the action in column 0, its paper tick in column 1 and the copies in
    // column 2. The three members are assigned through references. The paper tick starts hidden
    // and is shown by Toimet_Click.
    auto kirjaus = [&](QCheckBox*& chk, const char* n, const QString& teksti, QCheckBox*& pap, const char* pn,
                       QLineEdit*& e, const char* en) {
        chk = Nimetty(new QCheckBox(teksti, this), n);
        pap = Nimetty(new QCheckBox(QStringLiteral("ja tulosta se paperille"), this), pn);
        pap->setVisible(false);
        e = kplKentta(en, this);
        ruudukko->addWidget(chk, rivi, 0);
        ruudukko->addWidget(pap, rivi, 1);
        kpl(e, rivi, 2);
        ++rivi;
    };
    kirjaus(chkBrutto, "chkBrutto", QStringLiteral("Kirjaa bruttokirjattujen alv"), chkBruttoPaperille,
            "chkBruttoPaperille", txtBruttoKpl, "txtBruttoKpl");
    kirjaus(chkEUrak, "chkEUrak", QStringLiteral("Kirjaa EU-kaupan, maahantuonnin ja rakentamispalvelun alv"),
            chkEUrakPaperille, "chkEUrakPaperille", txtEUrakKpl, "txtEUrakKpl");
    kirjaus(chkALVlask, "chkALVlask", QStringLiteral("ALV-laskelmakirjaus"), chkALVlaskPaperille,
            "chkALVlaskPaperille", txtALVlaskKpl, "txtALVlaskKpl");

    // The output frame stands on its action's line: "ja tulosta se ..." in
    // front of the choices, the frame no taller than a copies box.
    auto kohdeKehys = [&](QCheckBox*& chk, const char* n, const QString& teksti, QGroupBox*& fra, const char* fn) {
        chk = Nimetty(new QCheckBox(teksti, this), n);
        fra = Nimetty(new QGroupBox(this), fn);
        fra->setFlat(true);
        fra->setVisible(false);
        ruudukko->addWidget(chk, rivi, 0);
        // Spans columns 1 and 2, the place where a posting row has its paper tick and copies box.
        ruudukko->addWidget(fra, rivi, 1, 1, 2);
        ++rivi;
        auto* h = new QHBoxLayout(fra);
        h->setContentsMargins(0, 0, 0, 0);
        // The label goes in first, and the returned layout lets the caller add its choices after
        // it.
        h->addWidget(new QLabel(QStringLiteral("ja tulosta se ..."), fra));
        return h;
    };
    // The frame is the parent, so the buttons of one output frame exclude one another without
    // touching those of the other frames.
    auto optio = [](QRadioButton*& o, const char* n, const QString& teksti, QGroupBox* fra, QHBoxLayout* h) {
        o = Nimetty(new QRadioButton(teksti, fra), n);
        h->addWidget(o);
    };
    auto kehysKpl = [&](QLineEdit*& e, const char* n, QGroupBox* fra, QHBoxLayout* h) {
        e = kplKentta(n, fra);
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("kpl"), fra));
    };
    // fraKausi gets its value inside this call. The helpers after it take the frame by value, so
    // they must come later, or they would receive an unset pointer. The same holds for fraTark and
    // fraBrTark below.
    QHBoxLayout* h = kohdeKehys(chkKausi, "chkKausi", QStringLiteral("Kausiveroilmoitus tästä päiväkirjasta"), fraKausi,
                                "fraKausi");
    optio(optKausiPaperille, "optKausiPaperille", QStringLiteral("paperille"), fraKausi, h);
    kehysKpl(txtKausiKpl, "txtKausiKpl", fraKausi, h);
    optio(optKausiLevylle, "optKausiLevylle", QStringLiteral("levylle"), fraKausi, h);
    optio(optKausiRuudulle, "optKausiRuudulle", QStringLiteral("ruudulle"), fraKausi, h);
    optKausiPaperille->setChecked(true);

    // A payment slip has no choice of target, so its row has a copies box alone, and that box
    // stays visible whether the action is ticked or not.
    chkLappu = Nimetty(new QCheckBox(QStringLiteral("Maksulappu verotilille"), this), "chkLappu");
    txtLappuKpl = kplKentta("txtLappuKpl", this);
    ruudukko->addWidget(chkLappu, rivi, 0);
    kpl(txtLappuKpl, rivi, 2);
    ++rivi;

    // The layout variable is used again for the next frame; the earlier layout belongs to its own
    // frame and is not lost.
    h = kohdeKehys(chkTark, "chkTark", QStringLiteral("Tarkistuslaskelma"), fraTark, "fraTark");
    optio(optTarkPaperille, "optTarkPaperille", QStringLiteral("paperille"), fraTark, h);
    kehysKpl(txtTarkKpl, "txtTarkKpl", fraTark, h);
    optio(optTarkRuudulle, "optTarkRuudulle", QStringLiteral("ruudulle"), fraTark, h);
    optTarkPaperille->setChecked(true);

    h = kohdeKehys(chkBrTark, "chkBrTark", QStringLiteral("Bruttokirjausten tarkistuslista"), fraBrTark, "fraBrTark");
    optio(optBrTarkPaperille, "optBrTarkPaperille", QStringLiteral("paperille"), fraBrTark, h);
    kehysKpl(txtBrTarkKpl, "txtBrTarkKpl", fraBrTark, h);
    optio(optBrTarkLeikeTab, "optBrTarkLeikeTab", QStringLiteral("leikepöydälle (tab)"), fraBrTark, h);
    optio(optBrTarkRuudulle, "optBrTarkRuudulle", QStringLiteral("ruudulle"), fraBrTark, h);
    optBrTarkPaperille->setChecked(true);
    asettelu->addLayout(ruudukko);

    chkKone = Nimetty(new QCheckBox(QStringLiteral("Konekielinen kausiveroilmoitus tästä päiväkirjasta"), this), "chkKone");
    asettelu->addWidget(chkKone);
    fraKone = Nimetty(new QGroupBox(this), "fraKone");
    fraKone->setVisible(false);
    auto* fk = new QGridLayout(fraKone);
    Label4 = Nimetty(new QLabel(QStringLiteral("Luodaan yrityksen kansioon tiedosto:"), fraKone), "Label4");
    lblFirmanPolku = Nimetty(new QLabel(fraKone), "lblFirmanPolku");
    txtTiedostoVarmKop = Nimetty(new QLineEdit(fraKone), "txtTiedostoVarmKop");
    Label2 = Nimetty(new QLabel(QStringLiteral("Vinkki: Menee kätevästi varmuuskopiolevylle, jos tarkenne on .oma"), fraKone),
                     "Label2");
    lblTiedosto = Nimetty(
        new QLabel(QStringLiteral("Kopioidaan sama tiedosto myös TYVI-lähettämistä varten nimelle:"), fraKone), "lblTiedosto");
    txtTiedosto = Nimetty(new QLineEdit(fraKone), "txtTiedosto");
    cmdSelaa = Nimetty(new QPushButton(QStringLiteral("&Selaa..."), fraKone), "cmdSelaa");
    Label3 = Nimetty(
        new QLabel(QStringLiteral("Vinkki: Esim. Sonera WebConnect:ia varten sopiva kansio on c:\\wc3\\out\\"), fraKone),
        "Label3");
    chkKaynnistaIlmoitin =
        Nimetty(new QCheckBox(QStringLiteral("Käynnistetään Ilmoitin nettiselaimeen"), fraKone), "chkKaynnistaIlmoitin");
    chkTiedostonimiLeikepoydalle = Nimetty(
        new QCheckBox(QStringLiteral("Kopioidaan ilmoitustiedoston nimi leikepöydälle, josta voit liittää sen "
                                     "Ilmoittimen tekstikenttään"),
                      fraKone),
        "chkTiedostonimiLeikepoydalle");
    // Both ticks are starting values that a saved form can override during loading.
    chkKaynnistaIlmoitin->setChecked(true);
    chkTiedostonimiLeikepoydalle->setChecked(true);
    // Each label on the line of what it names: the frame keeps its room
    // while hidden, so it is kept short.
    auto* kansio = new QHBoxLayout;
    kansio->addWidget(Label4);
    kansio->addWidget(lblFirmanPolku);
    kansio->addWidget(txtTiedostoVarmKop, 1);
    fk->addLayout(kansio, 0, 0, 1, 3);
    fk->addWidget(Label2, 1, 0, 1, 3);
    fk->addWidget(lblTiedosto, 2, 0, 1, 3);
    fk->addWidget(txtTiedosto, 3, 0, 1, 2);
    fk->addWidget(cmdSelaa, 3, 2);
    fk->addWidget(Label3, 4, 0, 1, 3);
    fk->addWidget(chkKaynnistaIlmoitin, 5, 0, 1, 3);
    fk->addWidget(chkTiedostonimiLeikepoydalle, 6, 0, 1, 3);
    asettelu->addWidget(fraKone);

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
    asettelu->addWidget(chkKirjausketju);
    asettelu->addWidget(chkALValarajahuojennus);
    asettelu->addWidget(cboALValarajahuojennus);
    asettelu->addWidget(chkMaksuperusteinenAlv);

    // A ticked action's choices show in room kept for them from the start:
    // ticking moves nothing, so the next click lands where it was aimed,
    // and no frame is squeezed into a row laid out without it.
    for (QWidget* w : std::initializer_list<QWidget*>{chkBruttoPaperille, chkEUrakPaperille, chkALVlaskPaperille, fraKausi,
                                                      fraTark, fraBrTark, fraKone}) {
        // sizePolicy() returns a copy, so the changed policy has to be written back to take
        // effect.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // A screen too low for the whole window scrolls the choices instead of
    // squeezing them; the buttons stay in view under them.
    VieritettavaSisalto(this);
    // Made after VieritettavaSisalto, so that the button row is not among the contents moved into
    // the scrolling part.
    auto* napit = new QHBoxLayout;
    cmdOK = Nimetty(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdPeruuta = Nimetty(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    NapitRungonAlle(this, napit);

    // chkLappu is missing from the list because it has no hidden choices to reveal.
    for (QCheckBox* c : {chkBrutto, chkEUrak, chkALVlask, chkKausi, chkTark, chkBrTark, chkKone})
        connect(c, &QCheckBox::toggled, this, &frmALVnippu::Toimet_Click);
    connect(chkALValarajahuojennus, &QCheckBox::toggled, this, &frmALVnippu::chkALValarajahuojennus_Click);
    connect(cmdSelaa, &QPushButton::clicked, this, &frmALVnippu::cmdSelaa_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmALVnippu::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmALVnippu::cmdPeruuta_Click);

    // An action whose routine is not in the program stays unticked and greyed.
    const std::pair<QCheckBox*, const char*> toimet[] = {
        {chkBrutto, kAlvNippuToiminnot[0]}, {chkEUrak, kAlvNippuToiminnot[1]}, {chkALVlask, kAlvNippuToiminnot[2]},
        {chkKausi, kAlvNippuToiminnot[3]},  {chkLappu, kAlvNippuToiminnot[4]}, {chkTark, kAlvNippuToiminnot[5]},
        {chkBrTark, kAlvNippuToiminnot[6]}, {chkKone, kAlvNippuToiminnot[7]}};

    // Load.
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    Suojaa(5914, QStringLiteral("frmALVnippu"), QStringLiteral("Form_Load"), [&] {
        // Read before the availability test below: a tick saved when a routine existed would
        // otherwise return on a greyed box, and the user could not remove it.
        se_LueFormi(AlvNippuTiedosto(), this);
        for (const auto& [chk, nimi] : toimet) {
            // The pairs above tie each tick box to its routine by position in kAlvNippuToiminnot,
            // 0 to 7, so that table and this list must be changed together.
            const bool on = OnToiminto(QString::fromLatin1(nimi));
            if (!on) chk->setChecked(false);
            chk->setEnabled(on);
        }
        const QDate d = viimeisenRivinPaivays();
        // Leaves the block before any file name is set. The ticks restored above remain, and the
        // code after the block does not depend on the date.
        if (!d.isValid()) throw Virhe(0, QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää."));
        // The names follow the year and month of the last row: 31.3.2024 passes on 2024 and 3. The
        // remembered path and the bare name of the company's folder are the other ingredients.
        const AlvNippuNimet n = AlvNippuTiedostonimet(MuistettuTyviPolku(YritysKansioPolku()),
                                                      fe_PaljasTiedosto(gYritysKansio), d.year(), d.month(),
                                                      fe_LokaaliLevyasema());
        // The label shows the folder with its slash, and the box next to it holds what follows.
        // Both boxes are overwritten here, so names read from the saved form do not last.
        lblFirmanPolku->setText(gYritysKansio + QLatin1Char('/'));
        txtTiedostoVarmKop->setText(n.varmKop);
        txtTiedosto->setText(n.tiedosto);
    });
    // Filled after the saved form has been read, so a new window begins with entry 0, no reason,
    // even when the tick beside the list was restored.
    cboALValarajahuojennus->clear();
    cboALValarajahuojennus->addItems(AlvHuojennusSyyt());
    cboALValarajahuojennus->setCurrentIndex(0);
    cboALValarajahuojennus->setEnabled(chkALValarajahuojennus->isChecked());
    // Called by hand because toggled is emitted on a change alone, and the reading may have
    // changed nothing or stopped halfway. This makes the visible choices agree with the ticks in
    // either case.
    Toimet_Click();
}

// Sets the visibility of the seven groups from the ticks, whichever box was clicked, so repeated
// calls do no harm. Hiding does not clear a choice: unticking and ticking again brings back the
// earlier selection.
void frmALVnippu::Toimet_Click()
{
    chkBruttoPaperille->setVisible(chkBrutto->isChecked());
    chkEUrakPaperille->setVisible(chkEUrak->isChecked());
    chkALVlaskPaperille->setVisible(chkALVlask->isChecked());
    fraKausi->setVisible(chkKausi->isChecked());
    fraTark->setVisible(chkTark->isChecked());
    fraBrTark->setVisible(chkBrTark->isChecked());
    fraKone->setVisible(chkKone->isChecked());
}

void frmALVnippu::chkALValarajahuojennus_Click()
{
    // The selected reason stays in the disabled list and is still read by Arvot(), so huojennus
    // tells whether it applies.
    cboALValarajahuojennus->setEnabled(chkALValarajahuojennus->isChecked());
}

void frmALVnippu::cmdSelaa_Click()
{
    Suojaa(5901, QString(), QStringLiteral("cmdSelaa_Click"), [&] {
        const QString t = txtTiedosto->text();
        // Starts from the work folder when the box is empty, otherwise from the name already there
        // with "?" in front.
        const QString alku = t.isEmpty() ? gTyoKansio : QStringLiteral("?") + t;
        const QString valittu = fe_TallennaNimella(alku, QStringLiteral("Valitse tiedostopolku ja -nimi"),
                                                   QStringLiteral("Kaikki tiedostot (*.*)|*.*||"), QString());
        // The name keeps its case: on this system another case is another file.
        if (!valittu.isEmpty()) txtTiedosto->setText(valittu);
    });
}

// Copies the state of the controls without judging it. Choices under an unticked action are copied
// too: bruttoPaperille can be true while brutto is false, so a reader must test the action first.
// Fields of valinnat that have no control here, such as korjaus, keep their initial values.
AlvNippuArvot frmALVnippu::Arvot() const
{
    AlvNippuArvot a;
    // The length of the period in months: a calendar year gives 12, a quarter 3, and otherwise it
    // is a single month.
    a.jakso = optVuosi->isChecked() ? 12 : optVuosineljannes->isChecked() ? 3 : 1;
    a.brutto = chkBrutto->isChecked();
    a.bruttoPaperille = chkBruttoPaperille->isChecked();
    a.bruttoKpl = txtBruttoKpl->text();
    a.euRak = chkEUrak->isChecked();
    a.euRakPaperille = chkEUrakPaperille->isChecked();
    a.euRakKpl = txtEUrakKpl->text();
    a.alvLask = chkALVlask->isChecked();
    a.alvLaskPaperille = chkALVlaskPaperille->isChecked();
    a.alvLaskKpl = txtALVlaskKpl->text();
    a.kausi = chkKausi->isChecked();
    // Paper is the fallback when neither file nor screen is selected.
    a.kausiKohde = optKausiLevylle->isChecked()    ? QStringLiteral("levylle")
                   : optKausiRuudulle->isChecked() ? QStringLiteral("ruudulle")
                                                   : QStringLiteral("paperille");
    a.kausiKpl = txtKausiKpl->text();
    a.lappu = chkLappu->isChecked();
    a.lappuKpl = txtLappuKpl->text();
    a.tark = chkTark->isChecked();
    // Tested through the screen button, so paper also holds if neither button is selected.
    a.tarkPaperille = !optTarkRuudulle->isChecked();
    a.tarkKpl = txtTarkKpl->text();
    a.brTark = chkBrTark->isChecked();
    // These target words differ from those of kausiKohde: the screen is "ruutu" here and
    // "ruudulle" there. Code comparing them must use the right set.
    a.brTarkKohde = optBrTarkLeikeTab->isChecked()   ? QStringLiteral("leikeTab")
                    : optBrTarkRuudulle->isChecked() ? QStringLiteral("ruutu")
                                                     : QStringLiteral("paperi");
    a.brTarkKpl = txtBrTarkKpl->text();
    a.kone = chkKone->isChecked();
    a.tiedosto = txtTiedosto->text().trimmed();
    a.tiedostoVarmKop = txtTiedostoVarmKop->text().trimmed();
    a.kirjausketju = chkKirjausketju->isChecked();
    a.valinnat.huojennus = chkALValarajahuojennus->isChecked();
    // An empty selection has index -1 and is passed on as 0, no reason.
    a.valinnat.huojennusSyy = std::max(0, cboALValarajahuojennus->currentIndex());
    a.valinnat.huojennusTeksti = cboALValarajahuojennus->currentText();
    a.valinnat.maksuperuste = chkMaksuperusteinenAlv->isChecked();
    a.valinnat.leikepoyta = chkTiedostonimiLeikepoydalle->isChecked();
    a.valinnat.selain = chkKaynnistaIlmoitin->isChecked();
    // The chain switch is carried in two places, for the run and for the return's marking; copying
    // it from the field above keeps them equal.
    a.valinnat.kirjausketju = a.kirjausketju;
    return a;
}

void frmALVnippu::cmdOK_Click()
{
    // The window is hidden, not unloaded: Arvot() and the saving callback still use its controls
    // during the run.
    hide();
    AlvNippuKutsut k;
    // The callback holds this, so it may be called only while the window exists; here the run is
    // over before Hyvaksy() closes it.
    k.tallenna = [this] { se_TallennaFormi(AlvNippuTiedosto(), this); };
    k.paivitaSaldot = [] { PaivitaTamanKuunSaldot(QStringLiteral("alv"), 1, 1); };
    k.aloitaTulostus = [] { return fe_AloitaTulostus(); };
    k.lopetaAsiakirja = [] { Printer().EndDoc(); };
    // The values are taken once, before the run starts, so nothing done to the controls during it
    // changes the batch.
    AjaAlvNippu(Arvot(), k);
    // However the run ended (also a cancelled printer choice) the window goes.
    gPeruttu = 0;
    Hyvaksy();
}

void frmALVnippu::cmdPeruuta_Click()
{
    // Closes without saving, so the ticks in "alvnippu.oma" stay as they were after the last save.
    Suojaa(5913, QStringLiteral("frmALVnippu"), QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
}

void NaytaAlvNippu()
{
    // The window may be destroyed while the modal show lasts. QPointer then becomes null, and the
    // Unload below is skipped instead of using a deleted object.
    QPointer<frmALVnippu> w = new frmALVnippu;
    w->Show(vbModal);
    if (w) Unload(w);
}
