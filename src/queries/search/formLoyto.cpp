/*
 * Shows the rows found by a journal search in a read-only grid, and runs the search itself beside
 * the window. AloitaHaku starts a run held in haku_, which writes its rows to a temporary database
 * file; hakuEtenee shows the progress and hakuLoppui handles the end. A completed run hands its
 * file to NaytaTulos, which opens it as db_ and rs_ and binds the grid. From then on double-click,
 * printing and copying work on that result. The grid depends on rs_, rs_ on db_ and db_ on the
 * file, so they are released in that order.
 */
#include "queries/search/formLoyto.h"

#include "platform/db/tietokanta.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/fontit.h"
#include "output/pikapalvelut.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "output/sivuajo.h"
#include "queries/search/haku.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>


// A search running beside the window, owned by the window.
struct formLoyto::Hakuajo {
    Hakuajo(long v, const QString& r) : vaihe(v), rutiini(r), ajo(Ruutuvaihe{v, QString(), r}) {}
    Hakuseuranta seuranta;
    // The file belongs to the run until hakuLoppui moves it out, so a run dropped midway takes its
    // partial rows with it.
    OmaValiaikainen tiedosto;
    LoydonKuvaus kuvaus;
    long vaihe = 0;
    QString rutiini;
    std::unique_ptr<Edistymislaskuri> tilarivi;
    // The count already passed to tilarivi, whose Askel is given increments and not totals.
    qint64 tilarivilla = 0;
    // Declared last: stopped (the running statement ends at its next row)
    // and joined before the rest goes.
    Sivuajo ajo;
};

namespace {

// A count with a plain blank between thousands.
QString luku(qint64 n)
{
    QString t = QString::number(n);
    // Works from the right: "1234567" gets a blank at 4 and then at 1, giving "1 234 567". The
    // test i > 0 keeps "123" from getting a leading blank, and the index is signed, so a shorter
    // number simply skips the loop.
    for (qsizetype i = t.size() - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(' '));
    return t;
}

} // namespace

formLoyto::formLoyto(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formLoyto"));
    setWindowTitle(QStringLiteral("Haun tulokset"));
    auto* a = new QVBoxLayout(this);
    a->setContentsMargins(0, 0, 0, 0);
    gridLoyto = new DataGrid(this);
    gridLoyto->setObjectName(QStringLiteral("gridLoyto"));
    gridLoyto->SetAllowAddNew(false);
    gridLoyto->SetAllowUpdate(false);
    gridLoyto->SetAllowDelete(false);
    a->addWidget(gridLoyto);
    // While a search runs: how far it has come, and its stop.
    auto* rivi = new QHBoxLayout;
    rivi->setContentsMargins(6, 4, 6, 4);
    lblHaku = new QLabel(this);
    lblHaku->setObjectName(QStringLiteral("lblHaku"));
    cmdKeskeyta = new QPushButton(QStringLiteral("&Keskeytä"), this);
    cmdKeskeyta->setObjectName(QStringLiteral("cmdKeskeyta"));
    rivi->addWidget(lblHaku, 1);
    rivi->addWidget(cmdKeskeyta);
    a->addLayout(rivi);
    lblHaku->hide();
    cmdKeskeyta->hide();
    connect(cmdKeskeyta, &QPushButton::clicked, this, &formLoyto::cmdKeskeyta_Click);
    connect(gridLoyto, &DataGrid::DblClick, this, &formLoyto::gridLoyto_DblClick);
    valikot();
    Suojaa(1092, QString(), QStringLiteral("Form_Load"), [&] { KielelleFormi(this); });
    resize(900, 400);
}

formLoyto::~formLoyto()
{
    // A search still running is stopped first. Then the grid lets go of the recordset before that
    // is destroyed, and the file is dealt with last, when the database on it has been closed.
    lopetaHaku();
    if (gridLoyto) gridLoyto->AsetaTietue(nullptr);
    rs_.reset();
    db_.reset();
    tiedosto_.Jata();
}

void formLoyto::valikot()
{
    // Most entries are tied by SidoToimintoon to an action known by its name, with an optional
    // text argument. The window therefore needs no direct link to the forms and commands it opens.
    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = mb->addMenu(QStringLiteral("&Tiedosto"));
    connect(tiedosto->addAction(QStringLiteral("&Lopeta")), &QAction::triggered, this, [] {
        Suojaa(1103, QString(), QStringLiteral("menuTiedostoLopeta_Click"), [] {
            // The order matters: TarjoaVarmuus has to run while the program is still up, so it
            // comes before Lopeta.
            SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
            SuoritaToiminto(QStringLiteral("Lopeta"));
        });
    });
    QMenu* tulosta = mb->addMenu(QStringLiteral("T&ulosta"));
    connect(tulosta->addAction(QStringLiteral("&Paperille...")), &QAction::triggered, this,
            &formLoyto::menuTulostaPaperi_Click);
    connect(tulosta->addAction(QStringLiteral("&Leikepöydälle (tab)")), &QAction::triggered, this,
            &formLoyto::menuTulostaLeikeTab_Click);
    QMenu* fontti = mb->addMenu(QStringLiteral("Aseta kir&jasintyyppi"));
    connect(fontti->addAction(QStringLiteral("&Otsikko...")), &QAction::triggered, this, [] { FonttiKysyOtsikko(); });
    connect(fontti->addAction(QStringLiteral("&Normaaliteksti...")), &QAction::triggered, this,
            [] { FonttiKysyNormaali(); });
    QMenu* vaihe = mb->addMenu(QStringLiteral("Työ&vaihe"));
    for (const auto& [teksti, arg] : {std::pair{"&Omien tietojen määritys", "oma"},
                                      {"Tilinpäätös&rungon muokkaus", "tpr"},
                                      {"&Tilikartan muokkaus", "tka"},
                                      {"Tämän kauden tilin&avaus", "ava"}})
        SidoToimintoon(vaihe->addAction(QString::fromUtf8(teksti)), QStringLiteral("VaihdaTyovaihe"),
                       QString::fromLatin1(arg));
    vaihe->addAction(QStringLiteral("&Päiväkirjan kirjaus"));
    QMenu* yritys = mb->addMenu(QStringLiteral("&Yritys"));
    SidoToimintoon(yritys->addAction(QStringLiteral("&Yrityksen perustiedot")),
                   QStringLiteral("frmYrityksenPerustiedot"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &tilikausi")), QStringLiteral("VaihdaTilikausi"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &yritys")), QStringLiteral("PalaaYritysluetteloon"));
    QMenu* ikkuna = mb->addMenu(QStringLiteral("&Ikkuna"));
    SidoToimintoon(ikkuna->addAction(QStringLiteral("Vain &päiväkirja")),
                   QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
    connect(ikkuna->addAction(QStringLiteral("Päiväkirja ja &tilikartat")), &QAction::triggered, this, [this] {
        AsetaIkkunanTila(this, vbNormal);
        SuoritaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
    });
    // The number is copied into each handler, as the loop variable no longer exists when the menu
    // is used. Without a main window the choice does nothing.
    for (const auto& [teksti, tapa] : {std::pair{"&Limittäin", 0}, {"&Vierekkäin", 1}, {"&Järjestä kuvakkeet", 3}})
        connect(ikkuna->addAction(QString::fromUtf8(teksti)), &QAction::triggered, this, [tapa = tapa] {
            if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
        });
    QMenu* ohje = mb->addMenu(QStringLiteral("&Ohje"));
    SidoToimintoon(ohje->addAction(QStringLiteral("&Etätuki")), QStringLiteral("sremo_KaynnistaAsenna"),
                   QStringLiteral("1"));
    for (const auto& [teksti, arg] :
         {std::pair{"Avaa &ohjekirja", "3"}, {"Tukisivut &netissä", "0"}, {"&Päivitä ohjelma netistä", "1"}})
        SidoToimintoon(ohje->addAction(QString::fromUtf8(teksti)), QStringLiteral("se_AvaaNettipalvelu"),
                       QString::fromLatin1(arg));
    SidoToimintoon(ohje->addAction(QStringLiteral("&Tietoja Tamlor Kirjanpidosta ...")),
                   QStringLiteral("formTietoja"));
}

void formLoyto::AloitaHaku(Hakusuunnitelma suunnitelma, OmaValiaikainen tiedosto, const LoydonKuvaus& kuvaus,
                           long vaihe, const QString& rutiini)
{
    // The earlier run must be stopped before haku_ is replaced, and the old result is taken off
    // the grid so that it is not mistaken for the new one.
    lopetaHaku();
    Vapauta();
    haku_ = std::make_unique<Hakuajo>(vaihe, rutiini);
    Hakuajo& h = *haku_;
    h.tiedosto = std::move(tiedosto);
    h.kuvaus = kuvaus;
    h.tilarivi = std::make_unique<Edistymislaskuri>(KielelleRuu(QStringLiteral("Etsin: rivejä käyty läpi")));
    setWindowTitle(KielelleRuu(QStringLiteral("Haun tulokset")) + QStringLiteral(" - ") +
                   KielelleRuu(QStringLiteral("etsitään...")));
    lblHaku->setText(KielelleRuu(QStringLiteral("Etsin...")));
    lblHaku->show();
    cmdKeskeyta->show();
    cmdKeskeyta->setEnabled(true);
    // Connected before Aloita, so that even a very short run finds its receivers in place.
    connect(&h.ajo, &Sivuajo::Kasvoi, this, &formLoyto::hakuEtenee);
    connect(&h.ajo, &Sivuajo::Loppui, this, &formLoyto::hakuLoppui);
    const QString polku = h.tiedosto.Polku();
    // The three functions refer to h, which is valid for as long as they can be called, because
    // ajo is a member of h and is joined before the other members go. The plan is moved in and the
    // path copied, so the run has its own. AjaHaku and this window share seuranta: the search
    // counts into it, and keskeyta and laskuri use it from outside.
    h.ajo.Aloita({.aja =
                      [&h, s = std::move(suunnitelma), polku] {
                          AjaHaku(s, polku, &h.seuranta);
                          return true;
                      },
                  .keskeyta = [&h] { h.seuranta.Keskeyta(); },
                  .laskuri = [&h] { return h.seuranta.Kayty(); }});
    // With the focus on the button the space bar stops the search too.
    cmdKeskeyta->setFocus();
}

void formLoyto::cmdKeskeyta_Click()
{
    // Just asks for the stop and returns. The window changes when the run reports its end and
    // hakuLoppui is called.
    if (haku_) haku_->ajo.Keskeyta();
}

void formLoyto::keyPressEvent(QKeyEvent* e)
{
    // Esc is taken over while a run exists; at other times it goes to the base class like other
    // keys.
    if (haku_ && e->key() == Qt::Key_Escape) {
        cmdKeskeyta_Click();
        return;
    }
    Tyoikkuna::keyPressEvent(e);
}

void formLoyto::closeEvent(QCloseEvent* e)
{
    // Waits for the run to end before the base class handles the closing.
    lopetaHaku();
    Tyoikkuna::closeEvent(e);
}

void formLoyto::lopetaHaku()
{
    if (!haku_) return;
    // Unlike cmdKeskeyta_Click this does not leave the rest to hakuLoppui. The pointer is already
    // null while the run is being destroyed, so a signal arriving then returns at the haku_ test
    // of its handler.
    haku_.reset();  // stops and waits; the run's file goes with it
    lblHaku->hide();
    cmdKeskeyta->hide();
}

void formLoyto::hakuEtenee()
{
    if (!haku_) return;
    Hakuajo& h = *haku_;
    const qint64 kayty = h.seuranta.Kayty(), loydetty = h.seuranta.Loydetty();
    lblHaku->setText(KielelleRuu(QStringLiteral("Etsin: ")) + h.seuranta.Lahde() + QStringLiteral(" - ") +
                     KielelleRuu(QStringLiteral("rivejä käyty läpi ")) + luku(kayty) +
                     KielelleRuu(QStringLiteral(", löydetty ")) + luku(loydetty) +
                     KielelleRuu(QStringLiteral(". Esc tai Keskeytä pysäyttää haun.")));
    // If 5000 rows were reported last time and 8000 have now been gone through, Askel gets 3000.
    h.tilarivi->Askel(kayty - h.tilarivilla);
    h.tilarivilla = kayty;
}

// The run has ended; a failure has been reported by the run itself.
void formLoyto::hakuLoppui(bool kokonaan)
{
    if (!haku_) return;
    Hakuajo& h = *haku_;
    // What is needed later is taken out of the run here, before haku_ is given away below. The
    // file is moved, not copied, so it outlives the run.
    const qint64 kayty = h.seuranta.Kayty(), loydetty = h.seuranta.Loydetty();
    const bool keskeytetty = h.ajo.Pysaytetty();
    OmaValiaikainen tiedosto = std::move(h.tiedosto);
    const LoydonKuvaus kuvaus = h.kuvaus;
    const long vaihe = h.vaihe;
    const QString rutiini = h.rutiini;
    // The run is told of its end from its own call: it goes once that is over.
    QTimer::singleShot(0, this, [ajo = std::shared_ptr<Hakuajo>(std::move(haku_))] {});
    // From here haku_ is empty: Esc is no longer taken over, and a new search can start without
    // waiting for this run to be destroyed.
    lblHaku->hide();
    cmdKeskeyta->hide();
    if (kokonaan) {
        // Guarded with the phase and routine given to AloitaHaku, since this step completes that
        // caller's work.
        Suojaa(vaihe, QString(), rutiini, [&] { NaytaTulos(std::move(tiedosto), kuvaus); });
        gridLoyto->setFocus();
        return;
    }
    tiedosto = OmaValiaikainen();  // the rows found so far are not shown: the file goes
    // A stop by the user leaves the window open with the counts reached. A run that failed has
    // nothing to show, so the window closes instead.
    if (keskeytetty) {
        // Nothing found so far is shown, and the window says so.
        setWindowTitle(KielelleRuu(QStringLiteral("Haun tulokset")) + QStringLiteral(" - ") +
                       KielelleRuu(QStringLiteral("haku keskeytettiin")));
        lblHaku->setText(KielelleRuu(QStringLiteral("Haku keskeytettiin, kun rivejä oli käyty läpi ")) + luku(kayty) +
                         KielelleRuu(QStringLiteral(" ja löydetty ")) + luku(loydetty) +
                         KielelleRuu(QStringLiteral(". Löydettyjä rivejä ei näytetä.")));
        // Shown again without the button, as both were hidden above.
        lblHaku->show();
        return;
    }
    // Closed once this event is over.
    QTimer::singleShot(0, this, [this] { close(); });
}

void formLoyto::Vapauta()
{
    // Clears the result in the order of dependence: grid, recordset, database. tiedosto_ stays
    // until NaytaTulos replaces it or the window is destroyed.
    gridLoyto->AsetaTietue(nullptr);
    rs_.reset();
    db_.reset();
}

void formLoyto::NaytaTulos(OmaValiaikainen tiedosto, const LoydonKuvaus& kuvaus, const QString& otsikkolisa,
                           const QString& eiLoydetty)
{
    kuvaus_ = kuvaus;
    // The old database must be closed before tiedosto_ takes the new file, because that assignment
    // gives up the old one.
    Vapauta();
    tiedosto_ = std::move(tiedosto);
    db_ = Tietokanta::Avaa(tiedosto_.Polku());
    rs_ = std::make_unique<Tietue>(*db_, kHakutulos, TietueTyyppi::Dynaset);
    // The window may show several results in turn, so the columns of the former one are removed
    // before new ones are added.
    gridLoyto->PoistaSarakkeet();
    // Kept as a member because printing and copying use the same column settings as the grid, even
    // if the journal's settings change later.
    sarakkeet_ = PvkSarakkeetNyt();
    static const char* const kOtsikot[] = {"Tosno",    "Päivämäärä", "Laji",   "KustP", "Lsno",
                                           "Selite 1", "Selite 2",   "Debet",  "Kredit", "Summa"};
    // Headings and fields are paired by position. A field added to HaettavatKentat or moved there
    // needs the same change in kOtsikot, which has ten entries and is read without a bounds check.
    for (int i = 0; i < HaettavatKentat().size(); ++i)
        gridLoyto->LisaaSarake(KielelleRuu(QString::fromUtf8(kOtsikot[i])), HaettavatKentat()[i]);
    // Added after the searched fields, so its position must agree with kTunniste, by which it is
    // hidden below.
    gridLoyto->LisaaSarake(QStringLiteral("Tunniste"), QStringLiteral("Tunniste"));
    gridLoyto->AsetaTietue(rs_.get());
    // The journal grid's look: columns 0..9 as shown there, the amount grouped, Tunniste hidden.
    for (int i = 0; i <= kSumma; ++i) {
        gridLoyto->Columns(i).SetVisible(sarakkeet_[size_t(i)].nakyvissa);
        // A stored width of 0 or less leaves the grid's own default width.
        if (sarakkeet_[size_t(i)].leveys > 0) gridLoyto->Columns(i).SetWidth(sarakkeet_[size_t(i)].leveys);
    }
    gridLoyto->Columns(kSumma).SetNumberFormat(QStringLiteral("### ### ### ##0.00"));
    gridLoyto->Columns(kSumma).SetAlignment(dbgRight);
    gridLoyto->Columns(kTunniste).SetVisible(false);
    const QString perus = KielelleRuu(QStringLiteral("Haun tulokset"));
    // The title depends on the result. With no rows it is the plain not-found text or the caller's
    // eiLoydetty, and with rows the caller's otsikkolisa comes before the computed sum. Both
    // additions are joined directly to the base title, so the caller includes any separator.
    if (rs_->RecordCount() <= 0)
        setWindowTitle(eiLoydetty.isEmpty() ? KielelleRuu(QStringLiteral("Ei löydetty")) : perus + eiLoydetty);
    else if (!otsikkolisa.isEmpty())
        setWindowTitle(perus + otsikkolisa);
    else
        LaskeLoytoRivienSumma(*rs_, [this](const QString& t) { setWindowTitle(t); });
}

void formLoyto::gridLoyto_DblClick()
{
    Suojaa(1094, QString(), QStringLiteral("gridLoyto_DblClick"), [&] {
        // Without a current row there is no bookmark to look up, for example when the search found
        // nothing.
        if (!rs_ || rs_->RecordCount() <= 0 || rs_->Eof() || rs_->Bof()) return;
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        // The grid shows a copy in the temporary file, so the bookmark there has to be translated
        // to a row of the open journal. If no such row is found, the double-click does nothing.
        const auto rivi = LoydonPaivakirjanRivi(*istunto, *db_, rs_->Bookmark());
        if (rivi) SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(*rivi));
    });
}

void formLoyto::menuTulostaPaperi_Click()
{
    // There is no database before the first result or while a search is running, and then the
    // command does nothing.
    if (!db_) return;
    const QString otsikko =
        UI().InputBox(KielellePap(QStringLiteral("Otsikko")), QString(), KielellePap(QStringLiteral("Haun tulos")));
    // An empty heading is taken as a cancel, so nothing is printed.
    if (otsikko.isEmpty()) return;
    LoytoPaperille(*db_, sarakkeet_, kuvaus_, otsikko);
}

void formLoyto::menuTulostaLeikeTab_Click()
{
    if (!db_) return;
    // Goes straight to the clipboard with the stored columns and description; unlike the paper
    // output it asks for no heading.
    LoytoLeikeTab(*db_, sarakkeet_, kuvaus_);
}
