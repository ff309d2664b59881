/*
 * Loads a numbered stored query with its questions, runs it and offers the result for viewing,
 * printing, copying and export. A run replaces the answers and system marks in the text, lets
 * ajaKysely fetch the rows into tulos_, and builds from them the in-memory table behind rs_, which
 * the grid shows. Outputs take either tulos_ or a clone of rs_, so both must describe the same
 * result. The flags lataa_, tallentaa_, ajossa_ and toiminto_ keep loading, saving, running and
 * numbered starts from setting each other off. The selected index of cboKysely is the query number
 * in the file names.
 */
#include "queries/sql/frmSQLtilasto.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "output/rstiedostot.h"
#include "output/taulut.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/db/tietue.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "queries/sql/frmOmalomake.h"
#include "queries/sql/frmOmatuloste.h"
#include "queries/sql/omalomake.h"
#include "queries/sql/jetsql.h"
#include "output/omatuloste.h"
#include "queries/sql/sqlkysely.h"
#include "queries/sql/sqltulosteet.h"
#include "platform/system/tyotiedostot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The font size is one setting for every query and lives in the root folder; the column widths and
// report definitions below are kept per query in the work folder.
QString fonttiTiedosto() { return gJuurenPolku + QStringLiteral("sqlfont.oma"); }
QString sarakeTiedosto(int n) { return gTyoKansio + QStringLiteral("SQL%1GridSarat.oma").arg(n); }
const QString kCrLf = QStringLiteral("\r\n");
// n is the query and k the report, so query 3 and report 2 give "SQL3tuloste2.oma".
QString omatulosteTiedosto(int n, int k) { return gTyoKansio + QStringLiteral("SQL%1tuloste%2.oma").arg(n).arg(k); }

} // namespace

// Controls come first, then the menus and connections, and the stored settings last, because
// loading writes into the controls and the menu items. Slots connected here may therefore run
// during the load, which is what the flags set in the last block are for.
frmSQLtilasto::frmSQLtilasto(const QString& tietokanta, QWidget* parent) : Lomake(parent), tietokanta_(tietokanta)
{
    setObjectName(QStringLiteral("frmSQLtilasto"));
    setWindowTitle(QStringLiteral("Raportointi - SQLTilasto"));
    auto* a = new QVBoxLayout(this);
    auto* mb = new QMenuBar(this);
    a->setMenuBar(mb);
    auto* yla = new QGridLayout;
    cboKysely = LuoKontrolli<QComboBox>(this, QStringLiteral("cboKysely"));
    txtOtsikko = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtOtsikko"));
    auto* lblOtsikko = LuoKontrolli<QLabel>(this, QStringLiteral("lblOtsikko"));
    lblOtsikko->setText(QStringLiteral("&Raportin nimi:"));
    lblOtsikko->setBuddy(txtOtsikko);
    yla->addWidget(cboKysely, 0, 0, 1, 2);
    yla->addWidget(lblOtsikko, 1, 0);
    yla->addWidget(txtOtsikko, 1, 1);
    for (int i = 0; i < 3; ++i) {
        lblKysymys[size_t(i)] = LuoKontrolli<QLabel>(this, QStringLiteral("lblKysymys"), i);
        txtKysymys[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtKysymys"), i);
        txtVastaus[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtVastaus"), i);
        auto* s = new QVBoxLayout;
        s->addWidget(lblKysymys[size_t(i)]);
        s->addWidget(txtKysymys[size_t(i)]);
        s->addWidget(txtVastaus[size_t(i)]);
        // The first two questions stand side by side; the third takes a row of its own across both
        // columns.
        if (i < 2)
            yla->addLayout(s, 2, i);
        else
            yla->addLayout(s, 3, 0, 1, 2);
    }
    // These texts are shown as they are, without arg, so the percent marks stay visible and tell
    // which mark in the query takes which answer.
    lblKysymys[0]->setText(QStringLiteral("Kysymys 1 (%1) alle vastaus"));
    lblKysymys[1]->setText(QStringLiteral("Kysymys 2 (%2) alle vastaus"));
    lblKysymys[2]->setText(QStringLiteral("Kysymys 3 (%3) alle vast."));
    a->addLayout(yla);
    txtKysely = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtKysely"));
    a->addWidget(txtKysely, 1);
    auto* asetukset = new QHBoxLayout;
    fraVastaukset = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraVastaukset"));
    fraVastaukset->setTitle(QStringLiteral("Vastauksien käsittely"));
    auto* fv = new QVBoxLayout(fraVastaukset);
    optTallenna = LuoKontrolli<QRadioButton>(fraVastaukset, QStringLiteral("optTallenna"));
    optTallenna->setText(QStringLiteral("Sijoitetaan vastaukset oletusarvoiksi tallentaen"));
    optSijoita = LuoKontrolli<QRadioButton>(fraVastaukset, QStringLiteral("optSijoita"));
    optSijoita->setText(QStringLiteral("Sijoitetaan vastaukset oletusarvoiksi tallentamatta"));
    optSailyta = LuoKontrolli<QRadioButton>(fraVastaukset, QStringLiteral("optSailyta"));
    optSailyta->setText(QStringLiteral("Säilytetään vastausten oletusarvot"));
    optTallenna->setChecked(true);
    for (QRadioButton* o : {optTallenna, optSijoita, optSailyta}) fv->addWidget(o);
    asetukset->addWidget(fraVastaukset);
    auto* oikea = new QVBoxLayout;
    const QString korjaus = QStringLiteral("Korvaa SQL kyselyssä olevat mustat laatikot ja  puolilainausmerkit heittomerkeillä");
    chkKorvaaPuolilainausmerkitHeittomerkeilla =
        LuoKontrolli<QCheckBox>(this, QStringLiteral("chkKorvaaPuolilainausmerkitHeittomerkeilla"));
    chkKorvaaPuolilainausmerkitHeittomerkeilla->setText(korjaus);
    cmdKorvaaPuolilainausmerkitHeittomerkeilla =
        LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKorvaaPuolilainausmerkitHeittomerkeilla"));
    cmdKorvaaPuolilainausmerkitHeittomerkeilla->setText(korjaus);
    auto* fontti = new QHBoxLayout;
    lblFonttiKoko = LuoKontrolli<QLabel>(this, QStringLiteral("lblFonttiKoko"));
    lblFonttiKoko->setText(QStringLiteral("Kyselylauseen fonttikoko"));
    lstFonttiKoko = LuoKontrolli<QComboBox>(this, QStringLiteral("lstFonttiKoko"));
    // The index is the size minus 8. The load at the end of the constructor counts on this, so the
    // range must be changed in both places.
    for (int k = 8; k <= 40; ++k) lstFonttiKoko->addItem(QString::number(k));
    fontti->addWidget(lblFonttiKoko);
    fontti->addWidget(lstFonttiKoko);
    fontti->addStretch();
    oikea->addWidget(chkKorvaaPuolilainausmerkitHeittomerkeilla);
    oikea->addWidget(cmdKorvaaPuolilainausmerkitHeittomerkeilla);
    oikea->addLayout(fontti);
    lblOhje = LuoKontrolli<QLabel>(this, QStringLiteral("lblOhje"));
    lblOhje->setText(QStringLiteral("Muuttujat:  %1 Kysymyksen 1 vastaus,  %2 Kysymyksen 2 vastaus,  %3 Kysymyksen 3 "
                                    "vastaus,  %90 yrityksen kansio,  %93 avoin päiväkirja"));
    lblOhje->setWordWrap(true);
    oikea->addWidget(lblOhje);
    asetukset->addLayout(oikea, 1);
    a->addLayout(asetukset);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetAllowAddNew(false);
    grid->SetAllowUpdate(false);
    grid->SetAllowDelete(false);
    a->addWidget(grid, 2);
    a->addSpacing(26);  // the sum boxes stand here, under their columns
    auto* napit = new QHBoxLayout;
    cmdSuorita = RivinNappi(this, napit, QStringLiteral("cmdSuorita"), QStringLiteral("&Suorita"));
    cmdTallenna = RivinNappi(this, napit, QStringLiteral("cmdTallenna"), QStringLiteral("Tallenna"));
    cmdLue = RivinNappi(this, napit, QStringLiteral("cmdLue"), QStringLiteral("&Lue lomake"));
    cmdKentatMuistioon = RivinNappi(this, napit, QStringLiteral("cmdKentatMuistioon"), QStringLiteral("Kentät Muistioon"));
    cmdKeskeyta = RivinNappi(this, napit, QStringLiteral("cmdKeskeyta"), QStringLiteral("&Keskeytä"));
    cmdKeskeyta->hide();
    lblAjossa = new QLabel(QStringLiteral("Kysely on käynnissä. Esc tai Keskeytä pysäyttää sen."), this);
    lblAjossa->setObjectName(QStringLiteral("lblAjossa"));
    lblAjossa->hide();
    napit->addWidget(lblAjossa);
    napit->addStretch();
    cmdPoistu = RivinNappi(this, napit, QStringLiteral("cmdPoistu"), QStringLiteral("&Poistu"));
    a->addLayout(napit);

    QMenu* tiedosto = mb->addMenu(QStringLiteral("&Tiedosto"));
    connect(tiedosto->addAction(QStringLiteral("Tallenna &CSV tiedostoksi")), &QAction::triggered, this,
            &frmSQLtilasto::mnuCsvtiedostoksi_Click);
    connect(tiedosto->addAction(QStringLiteral("Vie Exceliin")), &QAction::triggered, this,
            &frmSQLtilasto::mnuVieExceliin_Click);
    connect(tiedosto->addAction(QStringLiteral("&Poistu")), &QAction::triggered, this, [this] { Unload(this); });
    QMenu* muokkaa = mb->addMenu(QStringLiteral("&Muokkaa"));
    connect(muokkaa->addAction(QStringLiteral("&Avaa kaikki sarat")), &QAction::triggered, this, [this] {
        se_AvaaGridSarat(this);
        PaivitaSarakkeidenSummaluukkujenSijainti();
    });
    connect(muokkaa->addAction(QStringLiteral("&Kopioi leikepöydälle")), &QAction::triggered, this,
            &frmSQLtilasto::mnuKopioiLeikepoydalle_Click);
    connect(muokkaa->addAction(QStringLiteral("Kopioi leikepöydälle laskien &Loppusummat")), &QAction::triggered, this,
            &frmSQLtilasto::mnuLeikepoydalleSummineen_Click);
    connect(muokkaa->addAction(QStringLiteral("Laske sarakkeiden &summat yhteen")), &QAction::triggered, this,
            &frmSQLtilasto::mnuLaskeSarakeSummat_Click);
    connect(muokkaa->addAction(QStringLiteral("Kopioi leikepöydälle sähköpostiosiotteet omille riveilleen")),
            &QAction::triggered, this, [this] { mnuKopioiSposti_Click(0); });
    connect(muokkaa->addAction(QStringLiteral("Kopioi leikepöydälle sähköpostiosiotteet pilkulla erotettuina")),
            &QAction::triggered, this, [this] { mnuKopioiSposti_Click(1); });
    QMenu* tulosta = mb->addMenu(QStringLiteral("T&ulosta"));
    QMenu* pika = tulosta->addMenu(QStringLiteral("&Pikalistaus tulostimelle"));
    // The order is tied to mnuLista_Click: the index picks the size from its table there, and
    // entries from 4 on print in landscape.
    const char* const listat[] = {"&Lista fonttikoolla 10",         "L&ista fonttikoolla  8",
                                  "Li&sta fonttikoolla 12",         "Lis&ta fonttikoolla 14",
                                  "Lista &vaakaan fonttikoolla 10", "Lista V&aakaan fonttikoolla 8",
                                  "Lista Vaa&kaan fonttikoolla 12", "Lista vaakaa&n fonttikoolla 14"};
    for (int i = 0; i < 8; ++i)
        connect(pika->addAction(QString::fromUtf8(listat[i])), &QAction::triggered, this, [this, i] { mnuLista_Click(i); });
    QMenu* oma = tulosta->addMenu(QStringLiteral("&Omatuloste"));
    // k counts from 1 because it goes into the file name and the default menu text; the arrays of
    // actions use k - 1.
    for (int k = 1; k <= 20; ++k) {
        mnuOmaTuloste[size_t(k - 1)] = oma->addAction(QStringLiteral("Omatuloste %1").arg(k));
        connect(mnuOmaTuloste[size_t(k - 1)], &QAction::triggered, this, [this, k] { mnuOmaTuloste_Click(k); });
    }
    QMenu* lomakkeet = tulosta->addMenu(QStringLiteral("Oma&lomakkeet"));
    for (int k = 1; k <= 20; ++k) {
        mnuOmaLomakeSQL1[size_t(k - 1)] = lomakkeet->addAction(QStringLiteral("Omalomake %1").arg(k));
        connect(mnuOmaLomakeSQL1[size_t(k - 1)], &QAction::triggered, this, [this, k] { mnuOmaLomakeSQL1_Click(k); });
    }
    QMenu* asetusValikko = mb->addMenu(QStringLiteral("&Asetukset"));
    mnuNaytaMaaritykset = asetusValikko->addAction(QStringLiteral("&Määritä tämä kysely"));
    connect(mnuNaytaMaaritykset, &QAction::triggered, this, &frmSQLtilasto::mnuNaytaMaaritykset_Click);

    // activated reports the user's choice and not setCurrentIndex, so AjaNumerolla and
    // LueSQLLomake can move the selection without starting a run from here.
    connect(cboKysely, &QComboBox::activated, this, [this] { cboKysely_Click(); });
    connect(cmdSuorita, &QPushButton::clicked, this, &frmSQLtilasto::cmdSuorita_Click);
    connect(cmdTallenna, &QPushButton::clicked, this, &frmSQLtilasto::TallennaSQLLomake);
    connect(cmdLue, &QPushButton::clicked, this, &frmSQLtilasto::LueSQLLomake);
    connect(cmdPoistu, &QPushButton::clicked, this, [this] { Unload(this); });
    connect(cmdKentatMuistioon, &QPushButton::clicked, this, &frmSQLtilasto::cmdKentatMuistioon_Click);
    connect(cmdKeskeyta, &QPushButton::clicked, this, &frmSQLtilasto::cmdKeskeyta_Click);
    connect(cmdKorvaaPuolilainausmerkitHeittomerkeilla, &QPushButton::clicked, this,
            [this] { txtKysely->setPlainText(fe_KorvaaTypografisetMerkit(txtKysely->toPlainText())); });
    // toggled also follows setChecked from code. cmdSuorita_Click uses this: ticking the box after
    // a syntax error rewrites the query text at once.
    connect(chkKorvaaPuolilainausmerkitHeittomerkeilla, &QCheckBox::toggled, this, [this](bool paalla) {
        if (paalla) txtKysely->setPlainText(fe_KorvaaTypografisetMerkit(txtKysely->toPlainText()));
    });
    // A text that is no number converts to 0 and is raised to 8, as a font size must be above
    // zero.
    connect(lstFonttiKoko, &QComboBox::currentTextChanged, this, [this](const QString& k) {
        QFont f = txtKysely->font();
        f.setPointSize(std::max(8, k.toInt()));
        txtKysely->setFont(f);
    });
    // The sum boxes are placed by hand over the window, so they must follow each change of column
    // width and each sideways scroll of the grid.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            &frmSQLtilasto::PaivitaSarakkeidenSummaluukkujenSijainti);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &frmSQLtilasto::PaivitaSarakkeidenSummaluukkujenSijainti);

    Suojaa(3708, QStringLiteral("frmSQLtilasto"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        se_DebugOtsikko(this);
        const int koko = int(fe_yleisval(fe_LueEkaRivi(fonttiTiedosto())));
        // A stored 12 gives index 4 and a stored 50 is cut to 40, index 32. Anything under 8 gives
        // index 0, the smallest size.
        lstFonttiKoko->setCurrentIndex(koko >= 8 ? std::min(koko, 40) - 8 : 0);
        // lataa_ stops cmdSuorita_Click, so opening the window runs no query. tallentaa_ makes
        // LueSQLLomake return at once while the list is filled, and it must be cleared before the
        // call below, which would otherwise load nothing.
        lataa_ = true;
        tallentaa_ = true;
        for (int n = 0; n < kKyselyja; ++n) cboKysely->addItem(KyselynListarivi(n));
        tallentaa_ = false;
        cboKysely->setCurrentIndex(0);
        LueSQLLomake();
        lataa_ = false;
    });
    resize(NaytolleMahtuva(this, {1000, 760}));
}

// The members, rs_ among them, are destroyed before the base class deletes the child widgets. The
// grid must let go of the record set first, or it would outlive the data it points to.
frmSQLtilasto::~frmSQLtilasto() { grid->AsetaTietue(nullptr); }

// Doubles as the query number in the file names; it is -1 when nothing is selected.
int frmSQLtilasto::Kysely() const { return cboKysely->currentIndex(); }

// Just leaves a request: the run ends when the callback in ajaKysely next reports it to the
// engine.
void frmSQLtilasto::cmdKeskeyta_Click()
{
    if (ajossa_) keskeyta_ = true;
}

// During a run this stops the query and keeps the window open. Closing the window goes through
// closeEvent, which also remembers that the window is to close afterwards.
void frmSQLtilasto::reject()
{
    if (ajossa_) {
        keskeyta_ = true;
        return;
    }
    Lomake::reject();
}

// Runs the query with the window kept alive: the engine hands control back
// now and then, the window paints and takes the stop.
KyselynTulos frmSQLtilasto::ajaKysely(const QString& sql)
{
    // Events are processed during the run, so the other controls are disabled; otherwise a click
    // could change the query or its settings halfway. Just the widgets that were enabled are
    // collected, so one that was disabled before stays so afterwards. QPointer turns null if a
    // widget is deleted meanwhile, and the restoring loop skips it.
    QList<QPointer<QWidget>> suljetut;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != cmdKeskeyta && w != lblAjossa && w->isEnabled()) {
            w->setEnabled(false);
            suljetut << w;
        }
    ajossa_ = true;
    keskeyta_ = false;
    cmdKeskeyta->show();
    cmdKeskeyta->setEnabled(true);
    lblAjossa->show();
    cmdKeskeyta->setFocus();
    // The destructor puts the window back both on a normal return and when the query throws,
    // including the throw that follows a stop.
    struct Palauta {
        frmSQLtilasto* w;
        QList<QPointer<QWidget>>& suljetut;
        ~Palauta()
        {
            w->ajossa_ = false;
            w->cmdKeskeyta->hide();
            w->lblAjossa->hide();
            for (const QPointer<QWidget>& s : suljetut)
                if (s) s->setEnabled(true);
            // The close is left to the event loop, because cmdSuorita_Click is still on the call
            // stack. The flag is cleared only in that later call, so the catch block there still
            // sees it and leaves out the message about the stopped query. The window is the
            // timer's context, so nothing is called if it has been destroyed.
            if (w->suljeAjonJalkeen_) {
                frmSQLtilasto* ikkuna = w;
                QTimer::singleShot(0, ikkuna, [ikkuna] {
                    ikkuna->suljeAjonJalkeen_ = false;
                    ikkuna->close();
                });
            }
        }
    } palauta{this, suljetut};
    Tiimalasi odota;
    KyselynValvonta valvonta;
    // Each call gives waiting events up to 20 ms. A click on cmdKeskeyta is handled inside
    // processEvents, so the flag is read after it and the stop takes effect in the same call.
    valvonta.jatketaanko = [this] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !keskeyta_;
    };
    // The stored text is turned from Jet SQL into the engine's form here, so callers pass it on
    // untranslated and an error message can show the text the user knows.
    return AjaLukukysely(tietokanta_, KaannaJetSql(sql), valvonta);
}

void frmSQLtilasto::closeEvent(QCloseEvent* e)
{
    if (ajossa_) {
        // The query stops first; the window closes when it has.
        keskeyta_ = true;
        // The guard in ajaKysely reads this once the run is over and calls close again. That
        // second pass finds ajossa_ false and goes on to the save below.
        suljeAjonJalkeen_ = true;
        e->ignore();
        return;
    }
    // A font size that can't be written must not keep the window from closing, so the error is
    // dropped.
    try {
        KirjoitaRivit(fonttiTiedosto(), {lstFonttiKoko->currentText()});
    } catch (const std::exception&) {
    }
    Lomake::closeEvent(e);
}

// Switches between the maintenance state and the end-user state. No field holds the state: the
// visibility of txtKysely is the record of it, read by mnuNaytaMaaritykset_Click to turn it round
// and by cmdSuorita_Click to decide on saving before a run. Hiding or showing that box elsewhere
// would change both.
void frmSQLtilasto::tila(bool yllapito)
{
    Suojaa(yllapito ? 3701 : 3702, QStringLiteral("frmSQLtilasto"),
           yllapito ? QStringLiteral("SQLYllapitotilaan") : QStringLiteral("SQLLoppukayttajatilaan"), [&] {
               mnuNaytaMaaritykset->setText(yllapito ? QStringLiteral("Piilota määritykset (siirry loppukäyttäjätilaan)")
                                                     : QStringLiteral("Määritystilaan  (siirry ylläpitotilaan)"));
               for (QWidget* w : std::initializer_list<QWidget*>{txtKysely, lstFonttiKoko, lblFonttiKoko, cmdLue,
                                                                 cmdTallenna, cmdKentatMuistioon,
                                                                 chkKorvaaPuolilainausmerkitHeittomerkeilla,
                                                                 cmdKorvaaPuolilainausmerkitHeittomerkeilla,
                                                                 fraVastaukset, lblOhje})
                   w->setVisible(yllapito);
               for (int i = 0; i < 3; ++i) {
                   // The end user sees the questions greyed and can't edit them; the answer boxes
                   // are left open in both states.
                   txtKysymys[size_t(i)]->setReadOnly(!yllapito);
                   txtKysymys[size_t(i)]->setStyleSheet(yllapito ? QString()
                                                                 : QStringLiteral("background-color: rgb(224,224,224)"));
                   // arg fills both places of %1. For the second box i + 1 is 2 and the text
                   // becomes "Esitettävä kysymys 2 (%2) alle vastaus:", the doubled percent sign
                   // leaving one in front of the number.
                   lblKysymys[size_t(i)]->setText(yllapito
                                                      ? QStringLiteral("Esitettävä kysymys %1 (%%1) alle vastaus:").arg(i + 1)
                                                      : QStringLiteral("Kysymys %1:").arg(i + 1));
               }
               cmdSuorita->setDefault(!yllapito);
           });
}

void frmSQLtilasto::mnuNaytaMaaritykset_Click() { tila(!txtKysely->isVisible()); }

// A choice loads the query and runs it at once, unless its text is empty. While toiminto_ is set,
// a numbered start is under way and does its own loading and running.
void frmSQLtilasto::cboKysely_Click()
{
    if (toiminto_ != 0) return;
    Suojaa(3707, QStringLiteral("frmSQLtilasto"), QStringLiteral("cboKysely_Click"), [&] {
        LueSQLLomake();
        if (!txtKysely->toPlainText().isEmpty()) cmdSuorita_Click();
    });
}

// Starts query n from outside the list. Zero and negative numbers do nothing, and a number past
// the end selects the last query. toiminto_ stays set until cmdSuorita_Click has replaced the
// marks, and that it is non-zero is passed on to KorvaaVastaukset. The end-user state is set
// before the run, so the run does not begin by saving the definition.
void frmSQLtilasto::AjaNumerolla(int n)
{
    if (n <= 0) return;
    toiminto_ = n;
    Suojaa(3709, QStringLiteral("frmSQLtilasto"), QStringLiteral("lblAction_Change"), [&] {
        tallentaa_ = false;
        cboKysely->setCurrentIndex(std::min(n, kKyselyja - 1));
        LueSQLLomake();
        tila(false);
        cmdSuorita_Click();
    });
}

// Empties the fields before reading, so a query with no file shows blank instead of the previous
// query's text. It does nothing while tallentaa_ is set, which covers the filling of the list and
// the renaming of its row.
void frmSQLtilasto::LueSQLLomake()
{
    if (tallentaa_) return;
    Suojaa(3706, QStringLiteral("frmSQLtilasto"), QStringLiteral("LueSQLLomake"), [&] {
        txtOtsikko->clear();
        txtKysely->clear();
        for (int i = 0; i < 3; ++i) {
            txtKysymys[size_t(i)]->clear();
            txtVastaus[size_t(i)]->clear();
        }
        const int n = Kysely();
        const QString polku = SqlKyselyTiedosto(n);
        if (QFileInfo::exists(polku)) {
            // The list's own line in the file must not move the selection.
            const QSignalBlocker esto(cboKysely);
            const int valittu = cboKysely->currentIndex();
            se_LueFormi(polku, this);
            cboKysely->setCurrentIndex(valittu);
        }
        // Put back after the file has been read, so a stored choice of another option does not
        // carry over: every loaded query begins by saving its answers.
        optTallenna->setChecked(true);
        LueOmaLomakeValikot();
        for (int k = 1; k <= 20; ++k) {
            // The menu shows the name given in the report's own definition. Without one, report 4
            // is shown as "Omatuloste 4".
            const QString nimi = fe_LueIni(omatulosteTiedosto(n, k), QString(), QStringLiteral("txtMenuNimi"));
            mnuOmaTuloste[size_t(k - 1)]->setText(nimi.isEmpty() ? QStringLiteral("Omatuloste %1").arg(k) : nimi);
        }
    });
}

// Writes the form and the grid's column widths to two files of the selected query. The list row is
// renamed first, with tallentaa_ set so that a change signal can't start a load over the fields
// being saved.
void frmSQLtilasto::TallennaSQLLomake()
{
    if (tallentaa_) return;
    tallentaa_ = true;
    Suojaa(3705, QStringLiteral("frmSQLtilasto"), QStringLiteral("TallennaSQLLomake"), [&] {
        const int n = Kysely();
        // Query 5 titled "Myynti" is listed as " 5 - Myynti".
        cboKysely->setItemText(n, QStringLiteral(" %1 - ").arg(n) + txtOtsikko->text());
        tallentaa_ = false;
        se_TallennaFormi(SqlKyselyTiedosto(n), this);
        // The widths have a protected block and error number of their own, apart from those of the
        // form.
        Suojaa(3704, QStringLiteral("frmSQLtilasto"), QStringLiteral("TallennaSQLSarat"),
               [&] { se_TallennaGridLeveydet(this, sarakeTiedosto(n)); });
    });
    // Repeats the reset for the case where the block above ends before reaching its own; a flag
    // left set would block later loads and saves.
    tallentaa_ = false;
}

// Carries the selected query from text to grid. vaihe is raised before each step and shown in the
// title of an error message, which tells how far the run came. Nothing happens while the window is
// loading or another run is on. The old result is replaced late, so leaving early or failing in
// the query keeps the grid as it was.
void frmSQLtilasto::cmdSuorita_Click()
{
    if (lataa_ || ajossa_) return;
    int vaihe = 0;
    QString sql;
    try {
        vaihe = 1;
        // The definition is saved before the run only in the maintenance state, where it could
        // have been edited.
        if (txtKysely->isVisible()) TallennaSQLLomake();
        vaihe = 3;
        sql = txtKysely->toPlainText();
        if (chkKorvaaPuolilainausmerkitHeittomerkeilla->isChecked()) sql = fe_KorvaaTypografisetMerkit(sql);
        vaihe = 4;
        std::array<QString, 3> vastaukset;
        for (int i = 0; i < 3; ++i) vastaukset[size_t(i)] = txtVastaus[size_t(i)]->text();
        bool kysyttiin = false;
        // The callback asks question i with the given default, and the answers come back in
        // vastaukset. An empty result ends the run before the answer boxes or the grid are
        // touched.
        const auto korvattu = KorvaaVastaukset(sql, vastaukset, toiminto_ != 0, [&](int i, const QString& oletus) {
            kysyttiin = true;
            return UI().InputBox(txtKysymys[size_t(i)]->text(),
                                 txtOtsikko->text() + QStringLiteral(" (KYSYMYS  %1)").arg(i + 1), oletus);
        });
        if (!korvattu) return;
        // Tells whether the query takes answers, which decides on the save at the end. It must be
        // worked out before sql is overwritten. The pattern catches the case where the text has a
        // mark but the replacement left it unchanged.
        const bool merkkeja = *korvattu != sql || sql.contains(QRegularExpression(QStringLiteral("%[123]")));
        Q_UNUSED(kysyttiin);
        sql = *korvattu;
        // optSailyta leaves the answer boxes alone. The two others show the new answers as the
        // next defaults, and of these optTallenna also saves them once the run has succeeded.
        if (optTallenna->isChecked() || optSijoita->isChecked())
            for (int i = 0; i < 3; ++i) txtVastaus[size_t(i)]->setText(vastaukset[size_t(i)]);
        vaihe = 5;
        bool puuttuu93 = false;
        // With no session open the journal name goes in empty. The message that may follow does
        // not end the run.
        const Kirjanpitoistunto* istunto = AvoinIstunto();
        sql = KorvaaJarjestelmaMerkit(sql, NykyisetJarjestelmaMerkit(istunto ? istunto->PvkTaulu() : QString()),
                                      tietokanta_.endsWith(QLatin1String("qop")), &puuttuu93);
        if (puuttuu93)
            MsgBox(QStringLiteral("SQL-lauseessa muuttuja %93, joka viittaa Tamlor Kirjanpidon tilikausitietokannan "
                                  "avoinna olevaan päiväkirjaan."));
        vaihe = 6;
        // The numbered start is over here, before the query itself, so a failing query does not
        // leave the list ignoring choices.
        toiminto_ = 0;
        vaihe = 7;
        if (sql.trimmed().isEmpty()) return;
        vaihe = 8;
        vaihe = 9;
        // The rows go first into a local variable. If the query throws, tulos_, rs_ and the grid
        // still hold the previous result together.
        KyselynTulos tulos = ajaKysely(sql);
        tulos_ = std::move(tulos);
        // The order matters: the grid lets go of rs_ before it is deleted, and rs_ goes before
        // muisti_ is replaced, because it was opened on that database.
        grid->AsetaTietue(nullptr);
        rs_.reset();
        muisti_ = TulosMuistiin(tulos_);
        rs_ = std::make_unique<Tietue>(*muisti_, kTulosTaulu, TietueTyyppi::Snapshot);
        grid->PoistaSarakkeet();
        // Columns follow the field order, so one index serves the grid column, tulos_.desimaali
        // and the sum box.
        for (int i = 0; i < rs_->KenttienMaara(); ++i) grid->LisaaSarake(rs_->KentanNimi(i), rs_->KentanNimi(i));
        grid->AsetaTietue(rs_.get());
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            // An error in the fourth column is reported as step 9003.
            vaihe = 9000 + i;
            if (size_t(i) < tulos_.desimaali.size() && tulos_.desimaali[size_t(i)]) {
                grid->Columns(i).SetNumberFormat(QStringLiteral("### ### ### ### ##0.00##########"));
                grid->Columns(i).SetAlignment(dbgRight);
            }
        }
        vaihe = 10;
        Suojaa(3703, QStringLiteral("frmSQLtilasto"), QStringLiteral("LueSQLSarat"),
               [&] { se_LueGridLeveydet(this, sarakeTiedosto(Kysely())); });
        vaihe = 11;
        se_AvaaGridSarat(this);
        vaihe = 14;
        summaluukut();
        vaihe = 15;
        // Saves the new answers, in the end-user state as well, but only after the result is on
        // show; a query that failed leaves the stored defaults as they were.
        if (merkkeja && optTallenna->isChecked()) TallennaSQLLomake();
        vaihe = 18;
    } catch (const Virhe& v) {
        if (v.numero == virhe::EiNykyistaTietuetta) return;
        if (v.numero == virhe::Keskeytetty || v.numero == virhe::LiianSuuriTulos) {
            // Stopped: the grid keeps the previous result.
            if (suljeAjonJalkeen_) return;  // the window closes
            MsgBox(v.viesti, vbExclamation, QStringLiteral("KYSELY KESKEYTETTY"));
            return;
        }
        // sql holds the text as far as the replacements had come, so the message shows the answers
        // already in place if the query itself failed.
        const QString teksti = QStringLiteral("Virhe kyselyssä: ") + v.viesti + QStringLiteral(" (virhe %1)").arg(v.numero) +
                               kCrLf + kCrLf + sql;
        const QString otsikko = QStringLiteral("PULMA KYSELYÄ SUORITETTAESSA (Virhe %1), vaihe %2").arg(v.numero).arg(vaihe);
        if (v.numero == virhe::Syntaksivirhe) {
            if (MsgBox(QStringLiteral("Kyselyssä on ehkä käytetty puolilainausmerkkejä heittomerkkien sijaan. Muutetaanko "
                                      "jatkossa puolilainausmerkit heittomerkeiksi?") +
                           kCrLf + kCrLf + teksti,
                       vbYesNo, QStringLiteral("YRITETÄÄNKÖ KORJATA ") + otsikko) == vbYes) {
                // Ticking the box also corrects the text in txtKysely through its toggled handler.
                // The query is not run again here; the user starts it.
                chkKorvaaPuolilainausmerkitHeittomerkeilla->setChecked(true);
                MsgBox(QStringLiteral("Kiitos.") + kCrLf + QStringLiteral("Napsauta seuraavaksi [OK] ja sitten [SUORITA]"),
                       vbOKOnly, QStringLiteral("MUUTETTU PUOLILAINUSMERKIT JA MUSTAT LAATIKOT"));
            }
        } else {
            MsgBox(teksti, vbOKOnly, otsikko);
        }
    }
}

// Keeps one box per column position, also for columns without a sum, so that index and column
// agree. Sums in columns 0 and 3 make four boxes, and 1 and 2 are created hidden. Boxes are reused
// by later results and not created anew.
void frmSQLtilasto::summaluukut()
{
    Suojaa(7771, QStringLiteral("frmSQLtilasto"), QStringLiteral("PaivitaSarakkeidenSummatLuukkuihin"), [&] {
        const auto summat = NumerosarakkeidenSummat(tulos_);
        for (size_t i = 0; i < summat.size(); ++i) {
            if (!summat[i]) continue;
            while (pnlSaranSumma.size() <= i) {
                auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("pnlSaranSumma"), int(pnlSaranSumma.size()));
                l->setFrameShape(QFrame::Panel);
                l->setFrameShadow(QFrame::Sunken);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->hide();
                pnlSaranSumma.push_back(l);
            }
            pnlSaranSumma[i]->setText(RahaTekstiRyhmiteltyna(*summat[i]));
        }
        PaivitaSarakkeidenSummaluukkujenSijainti();
    });
}

// Places the boxes of the number columns under their columns. The section position already takes
// the sideways scroll into account, so just the offsets of the grid and its viewport are added.
// The height of 22 fits in the 26 pixels the constructor leaves below the grid.
void frmSQLtilasto::PaivitaSarakkeidenSummaluukkujenSijainti()
{
    const auto* h = grid->horizontalHeader();
    const int alaraja = grid->geometry().bottom() + 3;
    for (size_t i = 0; i < pnlSaranSumma.size(); ++i) {
        QLabel* l = pnlSaranSumma[i];
        const bool numero = i < tulos_.desimaali.size() && tulos_.desimaali[i];
        // tulos_ changes before the grid's columns are rebuilt, and header signals may arrive in
        // between; the header can then have fewer sections than tulos_ has columns.
        if (!numero || int(i) >= h->count()) continue;
        const int x = grid->geometry().left() + grid->viewport()->geometry().left() + h->sectionViewportPosition(int(i));
        l->setGeometry(x, alaraja, h->sectionSize(int(i)), 22);
        l->show();
        l->raise();
    }
}

// The boxes belong to no layout, so nothing else moves them when the grid's size changes.
void frmSQLtilasto::resizeEvent(QResizeEvent* e)
{
    Lomake::resizeEvent(e);
    PaivitaSarakkeidenSummaluukkujenSijainti();
}

void frmSQLtilasto::mnuCsvtiedostoksi_Click()
{
    if (!rs_) {
        MsgBox(QStringLiteral("Ei tallennettavia rivejä."));
        return;
    }
    // The output gets a clone, as in the other exports, and the record set bound to the grid is
    // not handed out.
    auto kopio = rs_->Clone();
    se_RsLevylleCsv(*kopio);
}

void frmSQLtilasto::mnuVieExceliin_Click()
{
    if (!rs_) return;
    const QString polku = gTyoKansio + QStringLiteral("sqltulos.xls");
    auto kopio = rs_->Clone();
    QStringList nimet;
    for (int i = 0; i < kopio->KenttienMaara(); ++i) nimet << kopio->KentanNimi(i);
    // No spreadsheet program by that name here: the output layer then opens
    // the TAB-separated file with the desktop's default program.
    se_RsRuudulleMuistioonTab(*kopio, polku, QString(), QString(), QString(), nimet, QStringLiteral("EXCEL"));
}

void frmSQLtilasto::mnuKopioiLeikepoydalle_Click()
{
    if (!rs_) return;
    auto kopio = rs_->Clone();
    se_RsLeikepoydalle(*kopio);
}

void frmSQLtilasto::mnuLeikepoydalleSummineen_Click()
{
    if (!rs_) return;
    auto kopio = rs_->Clone();
    se_RsLeikepoydalleSummineen(*kopio);
}

void frmSQLtilasto::mnuLaskeSarakeSummat_Click()
{
    Suojaa(3711, QStringLiteral("frmSQLtilasto"), QStringLiteral("mnuLaskeSarakeSummat_Click"),
           [&] { MsgBox(SarakesummaViesti(tulos_), vbOKOnly, QStringLiteral("SARAKKEIDEN SUMMAT")); });
}

// index 1 asks for one comma-separated line, 0 for an address on each line. No list at all means
// that no address column was found. With 12 addresses counted from 15 rows the message says 12/15.
void frmSQLtilasto::mnuKopioiSposti_Click(int index)
{
    Suojaa(20200511, QStringLiteral("frmSQLtilasto"), QStringLiteral("mnuKopioiSposti_Click"), [&] {
        int n = 0;
        const auto lista = SahkopostiLista(tulos_, index == 1, &n);
        if (!lista) {
            MsgBox(QStringLiteral("Ei kopoioitu. En löytänyt Sähköposti -kenttää. Nimeä kenttä tarvittaessa 'AS "
                                  "Sähköposti', esim 'email AS Sähköposti'"),
                   vbOKOnly, QStringLiteral("EI KOPIOITU"));
            return;
        }
        se_TekstiLeikepoydalle(*lista);
        MsgBox(QStringLiteral("Kopioitu leikepöydälle %1/%2 osoitetta").arg(n).arg(tulos_.rivit.size()), vbOKOnly,
               QStringLiteral("KOPIOITU LEIKEPÖYDÄLLE"));
    });
}

void frmSQLtilasto::cmdKentatMuistioon_Click()
{
    Suojaa(3715, QStringLiteral("frmSQLtilasto"), QStringLiteral("cmdKentatMuistioon_Click"), [&] {
        OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~sql.tmp"));
        KirjoitaTeksti(tyo.Polku(), KentatMuistioonTeksti(tietokanta_));
        // The temporary file is handed over with move, so it must be fully written before this and
        // tyo must not be used after it.
        se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    });
}

// Prints the grid as a plain list in one of eight size and orientation choices. The print job is
// begun before the title is asked, because the page width is needed from the printer, so each way
// out after that must either print or drop the job.
void frmSQLtilasto::mnuLista_Click(int index)
{
    if (!rs_) return;
    Suojaa(3712, QStringLiteral("frmSQLtilasto"), QStringLiteral("mnuLista_Click"), [&] {
        if (!fe_AloitaTulostus()) return;
        Tulostin& p = Printer();
        // The orientation is set before ScaleWidth is read below, as the column widths are fitted
        // to the page.
        if (index >= 4) p.AsetaOrientation(2);
        std::vector<double> leveydet;
        // A hidden column counts as width 0 but keeps its place, so the widths stay in step with
        // the codes, which are made from every column of tulos_.
        for (int i = 0; i < grid->ColumnCount(); ++i) leveydet.push_back(grid->Columns(i).Visible() ? grid->Columns(i).Width() : 0);
        QString l = PikalistanLeveydet(leveydet, p.ScaleWidth() - 1.5);
        QString k = PikalistanKoodit(tulos_);
        // The questions answered make the offered subtitle.
        QStringList osat;
        // Questions "Osasto" and "Varasto" answered 3 and 1 offer "Osasto = 3, Varasto = 1"; a
        // pair with either half empty is left out.
        for (int i = 0; i < 3; ++i)
            if (!txtKysymys[size_t(i)]->text().isEmpty() && !txtVastaus[size_t(i)]->text().isEmpty())
                osat << txtKysymys[size_t(i)]->text() + QStringLiteral(" = ") + txtVastaus[size_t(i)]->text();
        const QString toinen = UI().InputBox(QStringLiteral("TULOSTETAAN"), QStringLiteral("Anna tulosteelle otsikko"),
                                             osat.join(QStringLiteral(", ")));
        // An empty title, which is also what remains after clearing the offer, cancels the list.
        // The job begun above is dropped.
        if (toinen.isEmpty()) {
            p.KillDoc();
            return;
        }
        // In menu order: index 5 is the landscape list at size 8.
        static const int koot[] = {10, 8, 12, 14, 10, 8, 12, 14};
        auto kopio = rs_->Clone();
        RsValinnat v;
        // Tells the output layer that the job has already been begun here.
        v.tyoAloitettu = true;
        v.vaaka = index >= 4;
        se_RsPaperille(*kopio, txtOtsikko->text(), toinen, QString(), QString(), QString(), QString(), QString(), l, k,
                       QStringLiteral("suoraan"), koot[index], QString(), v);
    });
}

// Edits report k of the selected query and prints it. Without a result the field lists are empty,
// but the definition can still be edited and saved.
void frmSQLtilasto::mnuOmaTuloste_Click(int k)
{
    Suojaa(3712, QStringLiteral("frmSQLtilasto"), QStringLiteral("Omatuloste"), [&] {
        const QString polku = omatulosteTiedosto(Kysely(), k);
        QStringList kentat;
        if (rs_)
            for (int i = 0; i < rs_->KenttienMaara(); ++i) kentat << rs_->KentanNimi(i);
        // Must come before ScaleWidth is read, since the form compares that width with column
        // widths given in centimetres.
        se_AsetaSenttimetrit();
        // After a test print the form opens again. It is built anew each round and filled from the
        // file the previous round saved, so the entries carry over.
        for (;;) {
            frmOmatuloste d(kentat, Printer().ScaleWidth() - 1.5);
            se_LueFormi(polku, &d);
            d.Show(vbModal);
            if (gPeruttu) return;
            // All three accepting buttons save, and this happens before printing; a cancel has
            // already returned and leaves the file untouched.
            se_TallennaFormi(polku, &d);
            if (d.Tulos() == QLatin1String("tallenna")) return;
            if (!d.txtMenuNimi->text().isEmpty()) mnuOmaTuloste[size_t(k - 1)]->setText(d.txtMenuNimi->text());
            if (!rs_) return;
            const auto l = d.Listat();
            auto kopio = rs_->Clone();
            se_RsOmaPaperille(*kopio, d.txtPaaotsikko->text(), d.txtOtsikko2->text(), d.txtOtsikko3->text(), l[0], l[1],
                              l[2], l[3], d.Tulos(), int(std::lround(fe_yleisval(d.txtFonttikoko->text()))), QString());
            if (d.Tulos() != QLatin1String("testituloste")) return;
        }
    });
}

// The name is read from each form's file without opening the form, for the query now selected. A
// form with no title is shown by its number, such as "Omalomake 7".
void frmSQLtilasto::LueOmaLomakeValikot()
{
    for (int k = 1; k <= 20; ++k) {
        const QString nimi =
            LomakkeenArvo(OmalomakeTiedosto(OmalomakeTunnus(Kysely(), k)), QStringLiteral("txtOtsikko"));
        mnuOmaLomakeSQL1[size_t(k - 1)]->setText(nimi.isEmpty() ? QStringLiteral("Omalomake %1").arg(k) : nimi);
    }
}

// Needs a result with a current row, and does nothing otherwise. The row's position is passed
// along with tulos_, the result rs_ was built from, so that the form can find the same row there.
void frmSQLtilasto::mnuOmaLomakeSQL1_Click(int k)
{
    try {
        if (!rs_ || !fe_OnkoTietueKohdalla(*rs_)) return;
        const int rivi = int(rs_->AbsolutePosition());
        frmOmalomake w(tulos_, rivi, OmalomakeTunnus(Kysely(), k), this);
        w.Show(vbModal);
    } catch (...) {
    }
}
