/*
 * Lets the user give each account a breakdown code, writes the balance-sheet breakdown to a text
 * file and then opens the file if wanted. The grid edits the chart of accounts through a record
 * set owned by the form, while the other choices live in the controls and are saved both on saving
 * and on closing. Saving first checks the file name, then flushes the grid, stores the settings
 * and updates the balances before one of three output functions runs. The file is passed on to a
 * program only after that.
 */
#include "documents/formTaseErittely.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "company/tallennetutpolut.h"
#include "documents/taseerittely.h"
#include "documents/taseerittely2.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Rows of accounts the grid shows at the least: few enough that the window
// with its buttons fits a 1024 × 768 screen.
constexpr int kNakyviaTileja = 6;
// The first label of the window has the same wording, so a new code must be added in both places
// and in KelpaaErittelykoodiksi.
const QString kKoodiViesti =
    QStringLiteral("Syötä Tase-erittely-sarakkeeseen jokin merkeistä S, T, 2 tai Y tai jätä se tyhjäksi:");
const QString kOhjelmaViesti = QStringLiteral(
    "Anna käyttämäsi tekstinkäsittelyohjelman polku ja nimi siinä muodossa kuin vinkissä neuvotaan.");

// The last output name is kept apart from the other settings: it lies in the company's folder,
// while TaseErittelynAsetusTiedosto is under gJuurenPolku.
QString ViimeTiedosto() { return gTyoKansio + QStringLiteral("taseerfi.oma"); }

template <typename T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}
}  // namespace

QString TaseErittelynAsetusTiedosto() { return gJuurenPolku + QStringLiteral("taseerit.oma"); }

// Case does not matter: "t" passes like "T", and the cell keeps what was typed. Empty is valid and
// means no breakdown. Blanks are not trimmed, so "S " is refused.
bool KelpaaErittelykoodiksi(const QString& koodi)
{
    const QString k = koodi.toUpper();
    return k.isEmpty() || k == QLatin1String("S") || k == QLatin1String("T") || k == QLatin1String("2") ||
           k == QLatin1String("Y");
}

// Tells whether writing to this name must be refused. A name ending in .exe counts even when no
// such file exists; with any other name it has to be an existing file with execute permission. So
// "tase.exe" is always true, and "tase.doc" only if that file is executable.
bool OnkoOhjelmaTiedosto(const QString& polku)
{
    if (polku.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) return true;
    const QFileInfo f(polku);
    return f.isFile() && f.isExecutable();
}

// The order of the list is the order of preference: gnumeric is tried only when localc is not
// found in the search path. An empty result hides the button that would offer the program.
QString TaulukkolaskentaOhjelma()
{
    for (const char* n : {"localc", "gnumeric"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(n));
        if (!p.isEmpty()) return p;
    }
    return QString();
}

// Takes the database file name up to its first dot: "malli.v2.db" gives "malli_tase-erittely.doc".
// Without an open session only "_tase-erittely.doc" is left after the folder. The constructor then
// adjusts the ending to the chosen form.
QString OletusErittelyTiedosto()
{
    const Kirjanpitoistunto* i = AvoinIstunto();
    const QString nimi = i ? QFileInfo(i->Polku()).fileName() : QString();
    return gTyoKansio + nimi.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_tase-erittely.doc");
}

QString ErittelynTarkenne(bool pitka, bool tasa, bool puolipiste)
{
    if (tasa) return QStringLiteral(".doc");
    return puolipiste && !pitka ? QStringLiteral(".csv") : QStringLiteral(".txt");
}

// Swaps only the three endings this window itself proposes, so one the user typed, as in
// "tase.xlsx", stays. Each of the three is four characters long, which is why chopped(4) fits them
// all: "TASE.CSV" with ".txt" becomes "TASE.txt".
QString ErittelynNimiMuodolle(const QString& nimi, const QString& tarkenne)
{
    for (const char* t : {".doc", ".csv", ".txt"})
        if (nimi.endsWith(QLatin1String(t), Qt::CaseInsensitive)) return nimi.chopped(4) + tarkenne;
    return nimi;
}

// The order of the steps matters: the controls with their defaults, the saved settings over them,
// the output name, and only then the signals that change its ending. The record set is attached
// last, before the sizes are worked out.
formTaseErittely::formTaseErittely(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTaseErittely"));
    setWindowTitle(QStringLiteral("Tase-erittely"));
    auto* a = new QVBoxLayout(this);
    for (const char* t : {"Syötä Tase-erittely-sarakkeeseen jokin merkeistä S, T, 2 tai Y tai jätä se tyhjäksi:",
                          "tyhjä = ei tulosteta (yksitellen-erittelyyn)", "S = vain loppusaldot",
                          "T = koko tilikauden kaikki tapahtumat ja loppusaldo",
                          "2 = kahden viimeisen päiväkirjan tapahtumat ja loppusaldo",
                          "Y = tilinavaussaldo, lisäykset yhtenä rivinä, vähennykset yhtenä rivinä ja loppusaldo"})
        a->addWidget(new QLabel(QString::fromUtf8(t), this));
    grid = Nimetty(new DataGrid(this), "grid");
    grid->LisaaSarake(QStringLiteral("Tilinumero"), QStringLiteral("Tilinumero"), 795);
    grid->LisaaSarake(QStringLiteral("ALVtunnus"), QStringLiteral("ALVtunnus"), 870);
    grid->LisaaSarake(QStringLiteral("Tilinnimi"), QStringLiteral("Tilinnimi"), 3360);
    // The breakdown code is stored in the chart field Oletusdebet. It must stay the fourth column,
    // since the locking below covers indexes 0 to 2 and the check of the code looks at index 3.
    grid->LisaaSarake(QStringLiteral("Tase-erittely"), QStringLiteral("Oletusdebet"), 945);
    for (int c = 0; c < 3; ++c) grid->Columns(c).SetLocked(true);
    grid->SetAllowAddNew(false);
    grid->SetAllowDelete(false);
    grid->SetAllowUpdate(true);
    connect(grid, &DataGrid::BeforeColUpdate, this, [this](int sarake, const QVariant&, int& peru) {
        if (sarake != 3 || KelpaaErittelykoodiksi(grid->Text())) return;
        MsgBox(KielelleRuu(kKoodiViesti), vbOKOnly);
        grid->setFocus();
        // Refuses the change, so an invalid code does not get from the cell into the chart.
        peru = 1;
    });
    a->addWidget(grid, 1);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tallennetaan tiedostoon"), this), 0, 0);
    textTiedosto = Nimetty(new QLineEdit(this), "textTiedosto");
    g->addWidget(textTiedosto, 0, 1);
    cmdSelaa = Nimetty(new QPushButton(QStringLiteral("Selaa"), this), "cmdSelaa");
    g->addWidget(cmdSelaa, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Avataan ohjelmassa (jatkokäsittelyohjelma)"), this), 1, 0);
    textTeksturi = Nimetty(new QLineEdit(this), "textTeksturi");
    g->addWidget(textTeksturi, 1, 1);
    cmdSelaaJarkokasOhjelma =
        Nimetty(new QPushButton(QStringLiteral("valitse jatkokäsittelyohjelma"), this), "cmdSelaaJarkokasOhjelma");
    g->addWidget(cmdSelaaJarkokasOhjelma, 1, 2);
    taulukkolaskin_ = TaulukkolaskentaOhjelma();
    cmdExcel16 = Nimetty(new QPushButton(QStringLiteral("<<==     ") + taulukkolaskin_, this), "cmdExcel16");
    cmdExcel16->setVisible(!taulukkolaskin_.isEmpty());
    g->addWidget(cmdExcel16, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Vinkki: Jos jätät tyhjäksi, aineistosi käynnistyy tiedoston tarkenteen "
                                           "mukaiseen ohjelmaan."),
                            this),
                 3, 0, 1, 3);
    a->addLayout(g);

    // The form and the action after saving side by side, the separator
    // below them: the option groups leave the height to the account grid.
    auto* ryhmat = new QHBoxLayout;
    a->addLayout(ryhmat);
    auto ryhma = [&](const char* nimi, const QString& otsikko, QBoxLayout* mihin) {
        auto* r = Nimetty(new QGroupBox(otsikko, this), nimi);
        // Giving the box as parent also installs the layout in it, and valinta finds it there
        // through layout().
        new QVBoxLayout(r);
        mihin->addWidget(r);
        return r;
    };
    // Each button gets its group box as parent. Qt keeps radio buttons exclusive among siblings,
    // so a choice in one group does not clear the others.
    auto valinta = [](QGroupBox* r, const char* nimi, const QString& teksti) {
        auto* o = Nimetty(new QRadioButton(teksti, r), nimi);
        r->layout()->addWidget(o);
        return o;
    };
    QGroupBox* muoto = ryhma("fraMuoto", QStringLiteral("Muoto"), ryhmat);
    optPitka = valinta(muoto, "optPitka", QStringLiteral("pitkä tase ja välissä erittelyt"));
    optErillaan = valinta(muoto, "optErillaan", QStringLiteral("tileittäiset erittelyt yksitellen"));
    QGroupBox* jalkeen = ryhma("fraJalkeen", QStringLiteral("Tallennuksen jälkeen"), ryhmat);
    QGroupBox* erottelu = ryhma("fraErottelu", QStringLiteral("Tietojen erottelu"), a);
    optPuolipiste = valinta(erottelu, "optPuolipiste",
                            QStringLiteral("puolipiste-eroteltu (esim. Exceliin, toimii vain valinnassa (*) "
                                           "tileittäiset erittelyt, muuten käyttää sarkainta)"));
    optTab = valinta(erottelu, "optTab", QStringLiteral("tab-eroteltu (esim. Exceliin)"));
    optTasa = valinta(erottelu, "optTasa", QStringLiteral("tasavälinen (esim. Wordiin Courier New -fontilla)"));
    optAvaaJatkokasittelyohjelmassa =
        valinta(jalkeen, "optAvaaJatkokasittelyohjelmassa", QStringLiteral("avaa jatkokäsittelyohjelmassa"));
    optAvaaMuistiossa = valinta(jalkeen, "optAvaaMuistiossa", QStringLiteral("avaa muistiossa"));
    optTallennaVain = valinta(jalkeen, "optTallennaVain", QStringLiteral("älä tee mitään, tallenna vain levylle"));
    // Defaults for the first use; the saved settings are read after this and can replace them.
    optErillaan->setChecked(true);
    optTasa->setChecked(true);
    optAvaaMuistiossa->setChecked(true);
    chkAlaKysy = Nimetty(
        new QCheckBox(QStringLiteral("Käytä oletustilirunkoa, kysymättä mitä tilirunkoa käytetään"), this), "chkAlaKysy");
    chkAlaKysy->setChecked(true);
    chkLeikepTdNimi = Nimetty(new QCheckBox(QStringLiteral("Kopioi tiedostonimi leikepöydälle"), this), "chkLeikepTdNimi");
    a->addWidget(chkAlaKysy);
    a->addWidget(chkLeikepTdNimi);
    auto* napit = new QHBoxLayout;
    cmndTeksturiin = Nimetty(new QPushButton(QStringLiteral("Tallenna"), this), "cmndTeksturiin");
    cmndSulje = Nimetty(new QPushButton(QStringLiteral("&Sulje"), this), "cmndSulje");
    napit->addWidget(cmndTeksturiin);
    napit->addWidget(cmndSulje);
    a->addLayout(napit);

    connect(cmndTeksturiin, &QPushButton::clicked, this, &formTaseErittely::cmndTeksturiin_Click);
    connect(cmndSulje, &QPushButton::clicked, this, &formTaseErittely::cmndSulje_Click);
    connect(cmdSelaa, &QPushButton::clicked, this, &formTaseErittely::cmdSelaa_Click);
    connect(cmdSelaaJarkokasOhjelma, &QPushButton::clicked, this, &formTaseErittely::cmdSelaaJarkokasOhjelma_Click);
    connect(cmdExcel16, &QPushButton::clicked, this, &formTaseErittely::cmdExcel16_Click);

    KielelleFormi(this);
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formTaseErittely"));
    se_LueFormi(TaseErittelynAsetusTiedosto(), this);
    // The program is the main user's to choose (asetukset.h).
    for (QWidget* w : std::initializer_list<QWidget*>{textTeksturi, cmdSelaaJarkokasOhjelma, cmdExcel16})
        w->setEnabled(KaynnistyksenEste(QString()).isEmpty());
    QString viime;
    // Only the first line of the file is used. A missing or empty file leaves the name empty, and
    // the default name is proposed below.
    if (QFileInfo::exists(ViimeTiedosto())) {
        const QStringList r = LueRivit(ViimeTiedosto());
        if (!r.isEmpty()) viime = r.first();
    }
    // The last output name is the company's data: one naming no file of
    // this company is taken as empty (tallennetutpolut.h).
    if (!TallennetunPolunEste(gYritysKansio, viime, TallennetunPolunKaytto::Kirjoitus).isEmpty()) viime.clear();
    textTiedosto->setText(viime.isEmpty() ? OletusErittelyTiedosto() : viime);
    // Called directly because the buttons are not connected yet: the settings read above may have
    // changed the form without the ending of the name following.
    muotoVaihtui();
    for (QRadioButton* o : {optPitka, optErillaan, optPuolipiste, optTab, optTasa})
        connect(o, &QRadioButton::toggled, this, [this](bool paalla) {
            // A change of choice sends toggled from two buttons, the one going off and the one
            // coming on. Reacting only to the latter adjusts the name once.
            if (paalla) muotoVaihtui();
        });

    // The form owns the record set and the grid gets a bare pointer to it, so rs_ has to outlive
    // the grid's use of it.
    rs_ = std::make_unique<Tietue>(Istunto().db(), QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    grid->AsetaTietue(rs_.get());

    // Every column at least as wide as its title; the grid shows a good
    // run of accounts and takes the height the screen leaves.
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        const int otsikko = grid->horizontalHeader()->sectionSizeHint(c);
        // The header measures in pixels but SetWidth takes twips, hence the conversion. Columns
        // already wide enough keep their width.
        if (grid->horizontalHeader()->sectionSize(c) < otsikko)
            grid->Columns(c).SetWidth(grid->PikselitTwipeiksi(otsikko));
    }
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           kNakyviaTileja * grid->verticalHeader()->defaultSectionSize());
    // As tall as the screen leaves room for, the grid taking the height.
    QSize koko = sizeHint();
    koko.setHeight(std::max(koko.height(), NaytollaTilaa(this).height()));
    resize(NaytolleMahtuva(this, koko));
}

// Members are destroyed before the child widgets, so without this the grid would for a moment hold
// a pointer to a deleted record set.
formTaseErittely::~formTaseErittely() { grid->AsetaTietue(nullptr); }

// Stores the name just as it stands in the box; the constructor checks it when it is read back.
void formTaseErittely::tallennaAsetukset()
{
    se_TallennaFormi(TaseErittelynAsetusTiedosto(), this);
    KirjoitaRivit(ViimeTiedosto(), {textTiedosto->text()});
}

void formTaseErittely::muotoVaihtui()
{
    // Going from fixed width to tabs, for example, turns "malli.doc" into "malli.txt". A name with
    // some other ending comes back unchanged.
    textTiedosto->setText(ErittelynNimiMuodolle(
        textTiedosto->text(), ErittelynTarkenne(optPitka->isChecked(), optTasa->isChecked(), optPuolipiste->isChecked())));
}

void formTaseErittely::cmndSulje_Click()
{
    // The choices and the file name are kept even when the window is closed without writing a
    // breakdown.
    Suojaa(1234, QStringLiteral("formTaseErittely"), QStringLiteral("cmndSulje_Click"), [&] { tallennaAsetukset(); });
    Hyvaksy();
}

void formTaseErittely::cmdSelaa_Click()
{
    se_SyotaTiedosto(textTiedosto, gTyoKansio, KielelleRuu(QStringLiteral("Tallennetaan nimellä")),
                     QStringLiteral("*.*"), QStringLiteral("csv"));
    textTiedosto->setText(textTiedosto->text().toLower());
}

void formTaseErittely::cmdSelaaJarkokasOhjelma_Click()
{
    se_ValitseTiedosto(textTeksturi, gTyoKansio, KielelleRuu(QStringLiteral("Valitse millä ohjelmalla avataan")),
                       QStringLiteral("*.*"), QString());
}

void formTaseErittely::cmdExcel16_Click() { textTeksturi->setText(taulukkolaskin_); }

// Returns false only when the named program cannot be found or started, which makes the caller
// keep the window open. True does not promise that the file was opened: it also covers saving only
// and a refusal already told to the user.
bool formTaseErittely::jatkokasittely(const QString& polku)
{
    if (optTallennaVain->isChecked()) return true;
    if (optAvaaMuistiossa->isChecked()) {
        se_AvaaMuistioon(polku);
        return true;
    }
    const QString ohjelma = textTeksturi->text().trimmed();
    // An empty program box leaves the choice to the system, which goes by the ending of the file.
    // This is why the ending is kept in step with the chosen form.
    if (ohjelma.isEmpty()) {
        fe_AvaaOletusohjelmalla(polku);
        return true;
    }
    // The program box names a program; the file goes to it as one argument.
    const QString loydetty = QFileInfo(ohjelma).isAbsolute() ? ohjelma : QStandardPaths::findExecutable(ohjelma);
    // An absolute path is taken as it stands, and a bare name is looked up in the search path,
    // giving an empty loydetty when nothing is found.
    const QFileInfo f(loydetty);
    // True is returned because the user has already been told; false would bring the caller's
    // advice about the program path on top of the refusal.
    if (!KaynnistyksenEste(loydetty).isEmpty()) {
        fe_KaynnistaOhjelmaArgumentein(loydetty, {polku});  // tells the refusal
        return true;
    }
    // The tests run from left to right, so the program is started only if all of them hold. The
    // isFile test is needed because a folder can have execute permission too.
    return !loydetty.isEmpty() && f.isFile() && f.isExecutable() && KaynnistaOhjelma(loydetty, {polku});
}

// Checks the name, writes the breakdown and hands the file on. The two name checks come before
// anything is stored, so a refused name does not become the company's last output name.
void formTaseErittely::cmndTeksturiin_Click()
{
    const QString polku = textTiedosto->text();
    if (OnkoOhjelmaTiedosto(polku)) {
        MsgBox(KielelleRuu(QStringLiteral("En voi luoda tiedostoa exe-nimiseksi: menisi jonkun ajokelpoisen "
                                          "ohjelman päälle")),
               vbOKOnly);
        return;
    }
    // Kept as the company's last output name: a file of this company only.
    if (const QString este = TallennetunPolunEste(gYritysKansio, polku, TallennetunPolunKaytto::Kirjoitus);
        !este.isEmpty()) {
        MsgBox(KielelleRuu(este), vbExclamation);
        textTiedosto->setFocus();
        return;
    }
    // Stays false until an output function has returned, so the window remains open when the user
    // declines to overwrite or an error breaks off the steps before that.
    bool sulje = false;
    Suojaa(1234, QStringLiteral("formTaseErittely"), QStringLiteral("cmndTeksturiin_Click"), [&] {
        // A code still being edited in the grid has to reach the chart first, because the
        // breakdowns take the codes from there.
        if (grid->DataChanged()) grid->Update();
        tallennaAsetukset();
        // The second button, No, is the default, so pressing Enter does not overwrite the file.
        // The settings have already been saved at this point, whatever the answer.
        if (QFileInfo::exists(polku) &&
            MsgBox(QStringLiteral("Tiedosto ") + polku + KielelleRuu(QStringLiteral(" on jo levyllä. Tallennetaanko sen päälle?")),
                   vbYesNo | vbDefaultButton2, QStringLiteral("Tase-erittely tekstinkäsittelyyn")) != vbYes)
            return;
        PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
        gSivunOtsikko = gYrityksenNimi + QString(6, QLatin1Char(' ')) + gTilikaudenNimi;
        ErittelyTulos tulos;
        // The long form is tested first and gets only the fixed-width flag, so the semicolon
        // choice matters only in the last branch. There 2 means the semicolon and 0 the tab, as in
        // ErittelynErotin.
        if (optPitka->isChecked())
            tulos = TaseErittely2(polku, chkAlaKysy->isChecked(), optTasa->isChecked());
        else if (optTasa->isChecked())
            tulos = TaseErittelyYksitellen(polku, chkAlaKysy->isChecked());
        else
            tulos = TaseErittelyYksitellenTab(polku, optPuolipiste->isChecked() ? 2 : 0, chkAlaKysy->isChecked());
        // Set before the result is looked at, so a cancelled or failed run closes the window too;
        // only a program that does not start turns it back below.
        sulje = true;
        if (tulos == ErittelyTulos::Peruttu) return;
        // The normal pointer is brought back before the file is opened or a message shown. The
        // same call after the block covers the paths that leave it earlier.
        PalautaOsoitin();
        // A failed output was reported and left no file to open.
        if (tulos == ErittelyTulos::Epaonnistui && !QFileInfo::exists(polku)) return;
        if (chkLeikepTdNimi->isChecked()) {
            TyhjennaLeikepoyta();
            AsetaLeikepoytaTeksti(polku);
        }
        if (!jatkokasittely(polku)) {
            // The file is written: the window stays for a better program path.
            MsgBox(KielelleRuu(kOhjelmaViesti), vbOKOnly);
            sulje = false;
            textTeksturi->setFocus();
        }
    });
    PalautaOsoitin();
    // Closing waits until the guarded block is over, since the steps inside it still use the
    // form's controls.
    if (sulje) Hyvaksy();
}
