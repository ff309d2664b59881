/*
 * Builds the window for the project report and runs the report from its choices. The user names up
 * to six period databases, marks journals in each, sets a search condition and accounts, and picks
 * paper or clipboard. The choices travel as one PoimintaValinnat value between the controls, the
 * saved files and the report, while the group balances live in a file of their own that the grid
 * edits directly. The report picks matching rows into a temporary database, adds the balances
 * asked for and prints from there. The group file has to be detached from the grid before it is
 * replaced, and the grid before its record set goes away.
 */
#include "queries/project/formPoiminta.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/maarittelyt.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/varmuuskopio.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "output/tulostustyo.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "common/ulkoisetohjelmat.h"
#include "queries/project/poimintatulosteet.h"
#include "platform/system/tyotiedostot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Worked out at each call from the current company's folder, so each company has its own last
// choices.
QString PoimintaValintaTiedosto() { return YritysKansioPolku() + QStringLiteral("poiminta.oma"); }

namespace {

// The periods named in the company's saved choices: ones of this company
// only; another is taken as empty before anything opens it.
void HylkaaVieraatKaudet(PoimintaValinnat& v)
{
    // The check answers with a reason, and an empty one means the path may be used. Only the path
    // is emptied; the other choices stay. It has to run before AsetaValinnat, which opens the
    // named files to list their journals.
    for (QString& p : v.polut)
        if (!TallennetunPolunEste(gYritysKansio, p.trimmed(), TallennetunPolunKaytto::Luku).isEmpty()) p.clear();
}

}  // namespace

// Makes the controls, connects them, and only then fills in values. The combo lists and their
// defaults must be in place before the saved choices are read, because those are set by list
// index.
formPoiminta::formPoiminta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formPoiminta"));
    setWindowTitle(QStringLiteral("Projektituloste"));
    auto* a = new QVBoxLayout(this);
    const auto nimio = [&](QLayout* l, const char* nimi, const char* teksti) {
        auto* x = LuoKontrolli<QLabel>(this, QString::fromLatin1(nimi));
        x->setText(QString::fromUtf8(teksti));
        l->addWidget(x);
    };
    auto* yla = new QHBoxLayout;
    nimio(yla, "lblOtsikko", "Otsikko");
    textOtsikko = LuoKontrolli<QLineEdit>(this, QStringLiteral("textOtsikko"));
    yla->addWidget(textOtsikko, 1);
    a->addLayout(yla);
    auto* lahteet = new QGridLayout;
    // Six sources in two rows of three: source 4 goes to row 4 / 3 = 1 and column 4 % 3 = 1. The
    // index is also part of the control names and is captured by value in the signal handlers.
    for (int i = 0; i < 6; ++i) {
        auto* v = new QVBoxLayout;
        auto* r = new QHBoxLayout;
        txt[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txt_%1").arg(i));
        txt[size_t(i)]->setPlaceholderText(QStringLiteral("tilikauden tietokanta"));
        cmdSelaa[size_t(i)] = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdSelaa_%1").arg(i));
        cmdSelaa[size_t(i)]->setText(QStringLiteral("Selaa"));
        r->addWidget(txt[size_t(i)], 1);
        r->addWidget(cmdSelaa[size_t(i)]);
        v->addLayout(r);
        lst[size_t(i)] = LuoKontrolli<QListWidget>(this, QStringLiteral("lst_%1").arg(i));
        lst[size_t(i)]->setSelectionMode(QAbstractItemView::MultiSelection);
        lst[size_t(i)]->setToolTip(QStringLiteral("valitse päiväkirjat, joista poimitaan"));
        v->addWidget(lst[size_t(i)]);
        lahteet->addLayout(v, i / 3, i % 3);
        connect(txt[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txt_Change(i); });
        connect(cmdSelaa[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelaa_Click(i); });
    }
    a->addLayout(lahteet);
    auto* ehto = new QHBoxLayout;
    nimio(ehto, "lblKentta", "Kenttä");
    listKentta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKentta"));
    listOperaattori = LuoKontrolli<QComboBox>(this, QStringLiteral("listOperaattori"));
    textEtsittava = LuoKontrolli<QLineEdit>(this, QStringLiteral("textEtsittava"));
    textEtsittava->setText(QStringLiteral("x"));
    ehto->addWidget(listKentta);
    ehto->addWidget(listOperaattori);
    ehto->addWidget(textEtsittava, 1);
    a->addLayout(ehto);
    nimio(a, "lblTilit", "Tapahtumat vain tileiltä (esim. 1000-1099,1210,2100-2199)");
    txtTilit = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtTilit"));
    a->addWidget(txtTilit);
    auto* valinnat = new QHBoxLayout;
    // The currency buttons and the target buttons have separate group boxes as parents. Qt makes
    // radio buttons exclusive within one parent, so choosing the target does not undo the
    // currency.
    auto* raha = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraRaha"));
    auto* rl = new QVBoxLayout(raha);
    optMk = LuoKontrolli<QRadioButton>(raha, QStringLiteral("optMk"));
    optMk->setText(QStringLiteral("mk"));
    optEuro = LuoKontrolli<QRadioButton>(raha, QStringLiteral("optEuro"));
    optEuro->setText(QStringLiteral("euro"));
    optEuro->setChecked(true);
    rl->addWidget(optMk);
    rl->addWidget(optEuro);
    auto* minne = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraTulostetaan"));
    minne->setTitle(QStringLiteral("Tulostetaan"));
    auto* ml = new QVBoxLayout(minne);
    optPaperille = LuoKontrolli<QRadioButton>(minne, QStringLiteral("optPaperille"));
    optPaperille->setText(QStringLiteral("Paperille"));
    optLeikepoydalle = LuoKontrolli<QRadioButton>(minne, QStringLiteral("optLeikepoydalle"));
    optLeikepoydalle->setText(QStringLiteral("Leikepöydälle (tab)"));
    optPaperille->setChecked(true);
    ml->addWidget(optPaperille);
    ml->addWidget(optLeikepoydalle);
    auto* chk = new QVBoxLayout;
    const auto valinta = [&](const char* nimi, const char* teksti) {
        auto* c = LuoKontrolli<QCheckBox>(this, QString::fromLatin1(nimi));
        c->setText(QString::fromUtf8(teksti));
        chk->addWidget(c);
        return c;
    };
    chkPvkt = valinta("chkPvkt", "alkuun päiväkirjojen nimet");
    chkSaldot = valinta("chkSaldot", "loppuun tilien saldot");
    chkRyhmasaldot = valinta("chkRyhmasaldot", "Loppuun seuraavat ryhmäsaldot:");
    valinnat->addWidget(raha);
    valinnat->addWidget(minne);
    valinnat->addLayout(chk, 1);
    a->addLayout(valinnat);
    grdRyhmasaldot = new DataGrid(this);
    grdRyhmasaldot->setObjectName(QStringLiteral("grdRyhmasaldot"));
    a->addWidget(grdRyhmasaldot, 1);
    nimio(a, "lblKerroin", "Saldojen etumerkin saat vaihdettua syöttämällä Kerroin-sarakkeeseen -1");
    auto* n = new QHBoxLayout;
    cmdLueMaarittely = RivinNappi(this, n, QStringLiteral("cmdLueMaarittely"), QStringLiteral("L&ue määrittely"));
    cmdTallennaMaarittely =
        RivinNappi(this, n, QStringLiteral("cmdTallennaMaarittely"), QStringLiteral("&Tallenna määrittely"));
    n->addStretch();
    cmdOK = RivinNappi(this, n, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdPeruuta = RivinNappi(this, n, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"));
    a->addLayout(n);
    connect(cmdOK, &QPushButton::clicked, this, &formPoiminta::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { Unload(this); });
    connect(cmdLueMaarittely, &QPushButton::clicked, this, &formPoiminta::cmdLueMaarittely_Click);
    connect(cmdTallennaMaarittely, &QPushButton::clicked, this, &formPoiminta::cmdTallennaMaarittely_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    listKentta->addItems(PoimintaKenttaLista());
    // Defaults for a company without saved choices. Valinnat below reads them from the controls,
    // so they are set before it is called.
    listKentta->setCurrentIndex(3);
    listOperaattori->addItems(PoimintaOperaattorit());
    listOperaattori->setCurrentIndex(1);
    // The reading starts from the form's own defaults and not from an empty value. Foreign periods
    // are dropped between reading and setting, before a path can reach txt_Change.
    Suojaa(8888, QStringLiteral("poiminta"), QStringLiteral("ValinnatLue"), [&] {
        PoimintaValinnat v = Valinnat();
        LuePoimintaValinnat(PoimintaValintaTiedosto(), v);
        HylkaaVieraatKaudet(v);
        AsetaValinnat(v);
    });
    // Guarded apart from the choices, so that unreadable choices do not keep the group grid from
    // being connected.
    Suojaa(6688, QString(), QStringLiteral("YhdistaDatRyhmasaldot"), [&] { yhdistaRyhmat(RyhmatiedostonPolku()); });
    resize(900, 700);
}

// The members are destroyed before the base class deletes the child widgets. Without this the grid
// would for a moment point to a record set that no longer exists.
formPoiminta::~formPoiminta()
{
    grdRyhmasaldot->AsetaTietue(nullptr);
}

// Connects the grid to a group file, and can be called again for a new one. Things are let go in
// the order of dependence: the grid uses the record set, and the record set uses the connection.
void formPoiminta::yhdistaRyhmat(const QString& polku)
{
    grdRyhmasaldot->AsetaTietue(nullptr);
    ryhmaRs_.reset();
    ryhmaDb_.reset();
    // Comes before the opening, so that there is a group file to open.
    VarmistaRyhmatiedosto(polku);
    ryhmaDb_ = Tietokanta::Avaa(polku);
    ryhmaRs_ = std::make_unique<Tietue>(*ryhmaDb_, kRyhmasaldot, TietueTyyppi::Dynaset);
    // The columns of an earlier call are removed first; otherwise each reload would add the same
    // three again.
    grdRyhmasaldot->PoistaSarakkeet();
    grdRyhmasaldot->LisaaSarake(QStringLiteral("Otsikko"), QStringLiteral("Otsikko"), 3000);
    grdRyhmasaldot->LisaaSarake(QStringLiteral("Tilit"), QStringLiteral("Tilit"), 3000);
    grdRyhmasaldot->LisaaSarake(QStringLiteral("Kerroin"), QStringLiteral("Kerroin"), 750);
    grdRyhmasaldot->SetAllowAddNew(true);
    grdRyhmasaldot->SetAllowUpdate(true);
    grdRyhmasaldot->SetAllowDelete(true);
    // Attached last, when the columns and the editing rights are in place.
    grdRyhmasaldot->AsetaTietue(ryhmaRs_.get());
}

// Reads the controls and changes nothing. Combo choices are kept as indexes, so the order of the
// field and operator lists is part of what a saved file means.
PoimintaValinnat formPoiminta::Valinnat() const
{
    PoimintaValinnat v;
    v.otsikko = textOtsikko->text();
    v.tilit = txtTilit->text();
    v.etsittava = textEtsittava->text();
    v.kentta = listKentta->currentIndex();
    v.operaattori = listOperaattori->currentIndex();
    v.mk = optMk->isChecked();
    v.leikepoydalle = optLeikepoydalle->isChecked();
    v.saldot = chkSaldot->isChecked();
    v.ryhmasaldot = chkRyhmasaldot->isChecked();
    v.pvkt = chkPvkt->isChecked();
    for (size_t i = 0; i < 6; ++i) {
        v.polut[i] = txt[i]->text();
        // One flag for each list row, by position and not by name. With the first and third of
        // three journals marked, the flags are true, false, true.
        for (int j = 0; j < lst[i]->count(); ++j) v.valitut[i] << lst[i]->item(j)->isSelected();
    }
    return v;
}

// Counterpart of Valinnat: a choice added to one has to be added to the other. The path is set
// before the marks, because a change of path refills the list and loses them.
void formPoiminta::AsetaValinnat(const PoimintaValinnat& v)
{
    textOtsikko->setText(v.otsikko);
    txtTilit->setText(v.tilit);
    textEtsittava->setText(v.etsittava);
    listKentta->setCurrentIndex(v.kentta);
    listOperaattori->setCurrentIndex(v.operaattori);
    (v.mk ? optMk : optEuro)->setChecked(true);
    (v.leikepoydalle ? optLeikepoydalle : optPaperille)->setChecked(true);
    chkSaldot->setChecked(v.saldot);
    chkRyhmasaldot->setChecked(v.ryhmasaldot);
    chkPvkt->setChecked(v.pvkt);
    for (size_t i = 0; i < 6; ++i) {
        txt[i]->setText(v.polut[i]);
        // setText signals only when the text really changes. The direct call refills the list also
        // for an unchanged path, so old marks do not mix with the new ones.
        txt_Change(int(i));
        // value(j) gives false past the end of the saved flags. If two flags were saved and the
        // list now has three journals, the third stays unmarked.
        for (int j = 0; j < lst[i]->count(); ++j) lst[i]->item(j)->setSelected(v.valitut[i].value(j));
    }
}

// Takes every row, marked or not, in the same order as the flags of Valinnat, so name j of source
// i belongs to flag j of source i.
std::array<QStringList, 6> formPoiminta::Listat() const
{
    std::array<QStringList, 6> t;
    for (size_t i = 0; i < 6; ++i)
        for (int j = 0; j < lst[i]->count(); ++j) t[i] << lst[i]->item(j)->text();
    return t;
}

void formPoiminta::txt_Change(int i)
{
    // Runs at every change of the text, so half-typed paths are normal here and an exception must
    // not reach the user.
    try {
        const auto l = PoimintaPaivakirjat(txt[size_t(i)]->text());
        if (!l) return;
        lst[size_t(i)]->clear();
        lst[size_t(i)]->addItems(*l);
    } catch (const std::exception&) {
        // A file that is no period database leaves the list as it was.
    }
}

// Setting the text fires txt_Change, which fills the journal list, so nothing more is needed here.
// A cancelled file dialog or a refused file leaves the field as it was.
void formPoiminta::cmdSelaa_Click(int i)
{
    Suojaa(705, QStringLiteral("poiminta"), QStringLiteral("cmndSelaa_Click"), [&] {
        const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse tilikauden tietokanta")),
                                                YritysKansioPolku(),
                                                KielelleRuu(QStringLiteral("Tilikaudet (*.qop)|*.qop||")));
        // The path keeps its letter case: on this system another case names another file.
        if (!polku.isEmpty() && SaakoAvataYrityksenTiedoston(polku)) txt[size_t(i)]->setText(polku);
    });
}

void formPoiminta::cmdOK_Click()
{
    Suojaa(6388, QStringLiteral("poiminta"), QStringLiteral("cmdOK_Click"), [&] {
        // The group row still being keyed is saved first, so the totals
        // include it (a row the grid refuses keeps the window open).
        if (ryhmaRs_ && !grdRyhmasaldot->Update()) return;
        // The grid's Update settles the row on screen. This one stores a record still being edited
        // in the set, because the report reads the groups from the file through a connection of
        // its own.
        if (ryhmaRs_ && ryhmaRs_->EditMode() != MuokkausTila::Ei) ryhmaRs_->Update();
        const PoimintaValinnat v = Valinnat();
        // Saved before the run, so the choices are kept even if printing is cancelled or no rows
        // are found.
        TallennaPoimintaValinnat(PoimintaValintaTiedosto(), v);
        // The window closes only when the report was made; on false it stays open for another try.
        if (AjaProjektituloste(v, Listat())) Unload(this);
    });
}

void formPoiminta::cmdTallennaMaarittely_Click()
{
    Suojaa(1166, QStringLiteral("formPoiminta"), QStringLiteral("cmdTallennaMaarittely_Click"), [&] {
        // A definition is a pair of files: the choices in the one whose path is given here, and
        // the groups in a second named after the same definition. The name "kevät" gives
        // pry_kevät.oma in the company folder.
        se_TallennaMaarittely(QStringLiteral("pro_"), [this](const QString& polku, const QString& nimi) {
            TallennaPoimintaValinnat(polku, Valinnat());
            const QString pry = YritysKansioPolku() + QStringLiteral("pry_") + nimi + QStringLiteral(".oma");
            KorvaaKopiolla(RyhmatiedostonPolku(), pry);
        });
    });
}

void formPoiminta::cmdLueMaarittely_Click()
{
    Suojaa(1165, QStringLiteral("formPoiminta"), QStringLiteral("cmdLueMaarittely_Click"), [&] {
        se_LueMaarittely(QStringLiteral("pro_"), [this](const QString& polku, const QString& nimi) {
            // Starts from the choices now in the window, as the constructor does, and drops
            // foreign periods before anything is set.
            PoimintaValinnat v = Valinnat();
            LuePoimintaValinnat(polku, v);
            HylkaaVieraatKaudet(v);
            AsetaValinnat(v);
            const QString pry = YritysKansioPolku() + QStringLiteral("pry_") + nimi + QStringLiteral(".oma");
            // A definition saved without a group file leaves the present groups in force.
            if (QFileInfo::exists(pry)) {
                // Everything that holds the group file is let go before the file is replaced under
                // it, in the same order as in yhdistaRyhmat.
                grdRyhmasaldot->AsetaTietue(nullptr);
                ryhmaRs_.reset();
                ryhmaDb_.reset();
                try {
                    KorvaaKopiolla(pry, RyhmatiedostonPolku());
                } catch (...) {
                    // Not replaced (another user has the file open): the
                    // window goes on with the present groups.
                    yhdistaRyhmat(RyhmatiedostonPolku());
                    // Thrown on after the grid works again, so the guard outside still reports the
                    // failed copy.
                    throw;
                }
            }
            yhdistaRyhmat(RyhmatiedostonPolku());
        });
    });
}

// Makes the report from the choices and the journal names, whose positions must match the flags in
// v. The answer is false when the printer is refused, when no rows are found or when printing on
// paper fails, and the window then stays open.
bool AjaProjektituloste(const PoimintaValinnat& v, const std::array<QStringList, 6>& listat)
{
    Tiimalasi odota;
    // The printer is asked only when the report goes on paper.
    if (!v.leikepoydalle && !fe_AloitaTulostus()) return false;
    // Declared before the connection below. Locals are destroyed in reverse order, so the database
    // is closed before the owner of its file is.
    const OmaValiaikainen tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~poimint.tmp"));
    const QString tmp = tyo.Polku();
    if (PoimiRivit(v, listat, tmp) == 0) {
        // The print job was started above, before it was known whether there are rows, so on paper
        // it has to be dropped here. The clipboard has no job to drop.
        if (!v.leikepoydalle) Printer().KillDoc();
        MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavaa")));
        return false;
    }
    auto db = Tietokanta::Avaa(tmp);
    ProjektiTuloste t;
    t.valinnat = v;
    t.listat = listat;
    t.yritys = gYrityksenNimi;
    t.sarakkeet = PvkSarakkeetNyt();
    // Worked out only when asked for. The figures come from the picked rows, with the open
    // period's database as the second source.
    if (v.saldot) t.tilit = PoimintaTilienSaldot(*db, Istunto().db());
    // Without a group file the report goes on with no group balances instead of failing.
    if (v.ryhmasaldot && QFileInfo::exists(RyhmatiedostonPolku())) {
        auto r = Tietokanta::Avaa(RyhmatiedostonPolku(), true);
        t.ryhmat = PoimintaRyhmasaldot(*db, *r);
    }
    if (v.leikepoydalle) {
        // The clipboard text gets the decimal mark meant for the clipboard, so it is passed in and
        // not fixed in the text builder.
        se_TekstiLeikepoydalle(ProjektitulosteTeksti(*db, t, LeikeDesimaalimerkki()));
        return true;
    }
    return ProjektitulostePaperille(*db, t);
}
