/*
 * Runs the window that lists the companies and leads into one of them, along with the small dialog
 * that names a new one. The loaded list and the grid run in step, row i of the grid showing item i
 * of the list, so the current grid row is enough to enter or delete a company. Entering sets the
 * global folders and the company name before it starts the next window through a named action.
 * Many menu items reach other windows through such names too. A global flag tells the close
 * handler whether the program or the user is closing the window.
 */
#include "company/formYritykset.h"

#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/formKieli.h"
#include "common/frmKayttajakohtainenLevyasema.h"
#include "common/frmTyontekijanNimenKysyminen.h"
#include "common/frmTyontekijanNimi.h"
#include "common/frmVirheLokinTarkastelu.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "company/formSalaAsetus.h"
#include "company/frmSalaKursori.h"
#include "company/frmSalaSalli.h"
#include "company/frmSalaSanat.h"
#include "company/palautussuunnitelma.h"
#include "company/frmYrityksenPerustiedot.h"
#include "company/oikeudet.h"
#include "company/tietokantatyokalut.h"
#include "company/ulkoasu.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lowered at the end of the list window's constructor and raised just before close() on the two
// ways into a company. A value left over from an earlier entry would make closeEvent skip the
// Lopeta action.
bool gYrityksetSuljetaanTahallaan = false;

namespace {

// Pairs of description and pattern separated by bars, with a double bar at the end. ValitseQop
// passes the whole string through KielelleRuu.
const QString kQopSuodatin = QStringLiteral("Tilikaudet (*.qop)|*.qop||");

// Makes an item owned by the menu. The object name is kept apart from the caption, so code that
// looks an item up by name, as the constructor does for mnuMaaritaAutoVarmuus, does not depend on
// the wording or language of the text.
QAction* Kohta(QMenu* m, const char* nimi, const char* teksti)
{
    QAction* a = m->addAction(QString::fromUtf8(teksti));
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

// A menu item whose window belongs to a higher layer: greyed until registered.
QAction* Sidottu(QMenu* m, const char* nimi, const char* teksti, const char* toiminto)
{
    QAction* a = Kohta(m, nimi, teksti);
    SidoToimintoon(a, QString::fromLatin1(toiminto));
    return a;
}

}  // namespace

// The order of the steps matters. The menus are built first, because the end of the constructor
// shows and hides their items. The grid must exist before LataaYrityksetFormi fills it, and the
// captions are stored before they are translated.
formYritykset::formYritykset(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formYritykset"));
    RekisteroiIkkuna(this);
    QString otsikko = QStringLiteral("TAMLOR KIRJANPITO - yritysluettelo");
    if (gDebugTila)
        otsikko += QStringLiteral(" - formYritykset");
    setWindowTitle(otsikko);
    resize(900, 600);

    auto* v = new QVBoxLayout(this);
    valikko = new QMenuBar(this);
    v->setMenuBar(valikko);
    RakennaValikot();

    auto* haku = new QHBoxLayout;
    auto* lbl = LuoKontrolli<QLabel>(this, QStringLiteral("lblEtsiYhtio"));
    lbl->setText(QStringLiteral("Etsi &yrityksen nimellä"));
    txtEtsiYhtio = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtEtsiYhtio"));
    lbl->setBuddy(txtEtsiYhtio);
    cmndEtsi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndEtsi"));
    cmndEtsi->setText(QStringLiteral("&Etsi"));
    cmndEtsiNimella = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndEtsiNimella"));
    cmndEtsiNimella->setText(QStringLiteral("Etsi vain &nimellä"));
    haku->addWidget(lbl);
    haku->addWidget(txtEtsiYhtio, 1);
    haku->addWidget(cmndEtsi);
    haku->addWidget(cmndEtsiNimella);
    v->addLayout(haku);

    gridYritykset = LuoKontrolli<QTableWidget>(this, QStringLiteral("gridYritykset"));
    gridYritykset->setColumnCount(3);
    gridYritykset->setHorizontalHeaderLabels(
        {QStringLiteral("Yrityksen nimi"), QStringLiteral("Hakemisto"), QStringLiteral("Y-tunnus")});
    gridYritykset->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridYritykset->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridYritykset->setSelectionMode(QAbstractItemView::SingleSelection);
    gridYritykset->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridYritykset->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(gridYritykset, 1);

    auto* napit = new QGridLayout;
    // The last two arguments are the row and column in the button grid: 1, 0 puts
    // cmndMallitilikartat under cmndSiirryYritykseen, which is at 0, 0. The pointer comes by
    // reference, so the call fills the member itself.
    const auto nappi = [&](QPushButton*& p, const char* nimi, const char* teksti, int r, int s) {
        p = LuoKontrolli<QPushButton>(this, QString::fromLatin1(nimi));
        p->setText(QString::fromUtf8(teksti));
        napit->addWidget(p, r, s);
    };
    nappi(cmndSiirryYritykseen, "cmndSiirryYritykseen", "&Siirry yritykseen", 0, 0);
    nappi(cmndLuoUusiYritys, "cmndLuoUusiYritys", "&Luo uusi yritys", 0, 1);
    nappi(cmndKatseleTilipuitteistoja, "cmndKatseleTilipuitteistoja", "K&atsele tilipuitteistoja", 0, 2);
    nappi(cmndKeskita, "cmndKeskita", "Keskitä ikkuna", 0, 3);
    nappi(cmndMallitilikartat, "cmndMallitilikartat", "Muokkaa mallitilikarttoja ja -runkoja...", 1, 0);
    v->addLayout(napit);
    // This window is not a QDialog, so the default mark alone does not make Enter press the
    // button. keyPressEvent reads the mark and does the pressing, and eventFilter moves it to
    // cmndEtsi while the search box has the focus.
    cmndSiirryYritykseen->setDefault(true);
    SidoToimintoon(cmndKatseleTilipuitteistoja, QStringLiteral("frmTilikarttojenKatselu"));
    SidoToimintoon(cmndMallitilikartat, QStringLiteral("MuokkaaMallitilikarttoja"));

    // Qt calls slots in the order they were connected. These connections therefore have to stay
    // above the ones to SiirryYritykseen and LuoUusiYritys, so that the position is saved while
    // the window is still open.
    const auto tallennaPaikka = [this] { se_TallennaIkkunanPaikka(this, gJuurenPolku + QStringLiteral("ikkyrlu.oma")); };
    connect(cmndSiirryYritykseen, &QPushButton::clicked, this, tallennaPaikka);
    connect(cmndLuoUusiYritys, &QPushButton::clicked, this, tallennaPaikka);
    connect(cmndSiirryYritykseen, &QPushButton::clicked, this, &formYritykset::SiirryYritykseen);
    // The row and column sent by the signal are dropped. The slot asks NykyinenRivi instead, which
    // works because the first press of the double click has already made that row current.
    connect(gridYritykset, &QTableWidget::cellDoubleClicked, this, &formYritykset::SiirryYritykseen);
    connect(cmndLuoUusiYritys, &QPushButton::clicked, this, &formYritykset::LuoUusiYritys);
    connect(cmndEtsi, &QPushButton::clicked, this, [this] { Etsi(false); });
    connect(cmndEtsiNimella, &QPushButton::clicked, this, [this] { Etsi(true); });
    connect(cmndKeskita, &QPushButton::clicked, this, &formYritykset::Keskita);
    // Lets eventFilter see the focus entering and leaving the search box.
    txtEtsiYhtio->installEventFilter(this);

    // The captions must be stored before KielelleFormi changes them. The language item restores
    // them from this store and translates again; stored later, they would already be in the
    // translated language.
    YritysluetteloCaptionitTalteen(this);
    KielelleFormi(this);
    LataaYrityksetFormi();
    // The same ikkyrlu.oma that the enter, create and quit commands write, and that Keskita may
    // delete.
    se_LueIkkunanPaikka(this, gJuurenPolku + QStringLiteral("ikkyrlu.oma"));
    gYrityksetSuljetaanTahallaan = false;
    // The main user gets the items for the main password, the user names and the rights; everyone
    // else gets only the item for changing their own password. The two groups are never visible
    // together.
    const bool paa = gPaakayttaja;
    menuSalasanaAseta->setVisible(paa);
    menuSalasanaKayttajat->setVisible(paa);
    menuSalasanaOikeudet->setVisible(paa);
    menuSalasanaVaihda->setVisible(!paa);
    // The automatic copy's folder is shared by every user: the main user sets it.
    if (QAction* auto_ = findChild<QAction*>(QStringLiteral("mnuMaaritaAutoVarmuus")); auto_ && !paa)
        auto_->setVisible(false);
    SuoritaToiminto(QStringLiteral("SuljeMuistio"));
}

formYritykset::~formYritykset() = default;

// Builds the whole menu bar and needs valikko to exist. Items come in three kinds: Kohta with a
// handler given here, Sidottu for an item bound wholly to a named action, and Kohta with
// SidoKaytettavyys, where the click is handled here but the item is tied to an action's name. The
// password items are stored in members, because the constructor sets their visibility afterwards.
void formYritykset::RakennaValikot()
{
    QMenu* t = valikko->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("mnuTiedosto"));
    Sidottu(t, "mnuTamlorMuistio", "Tamlor Muistio", "TamlorMuistio");
    t->addSeparator();
    connect(Kohta(t, "mnuTiedostoKorjaa", "&Korjaa tietokanta..."), &QAction::triggered, this,
            &formYritykset::mnuTiedostoKorjaa_Click);
    // The compaction replaces periods as the period routines do: theirs.
    QAction* tiivista = Kohta(t, "mnuTiedostoTiivista", "&Tiivistä tietokanta...");
    SidoKaytettavyys(tiivista, QStringLiteral("TiivistaTietokanta"));
    connect(tiivista, &QAction::triggered, this, &formYritykset::mnuTiedostoTiivista_Click);
    QAction* pelasta = Kohta(t, "mnuTiedostoPelastaTietokanta", "Uudelleenrakenna tietokanta...");
    SidoKaytettavyys(pelasta, QStringLiteral("se_RakennaTietokantaUudelleen"));
    connect(pelasta, &QAction::triggered, this, &formYritykset::mnuTiedostoPelastaTietokanta_Click);
    connect(Kohta(t, "mnuLeikepoydalle", "&Yritysluettelo leikepöydälle"), &QAction::triggered, this,
            &formYritykset::mnuLeikepoydalle_Click);
    t->addSeparator();
    Sidottu(t, "mnuMaaritaVarmuus", "&Määritä varmuuskopiointi...", "frmMaaritaVarmuus");
    Sidottu(t, "mnuMaaritaAutoVarmuus", "Määritä &automaattinen varmuuskopiointi...",
            "frmMaaritaAutoVarmuusYhteinen");
    QAction* varmuuskopiosta = Sidottu(t, "mnuLuoYritysVarmuuskopiostaan", "L&uo yritys varmuuskopiostaan...",
                                       "LuoYritysVarmuuskopiostaan");
    // Besides the bound action the click also loads the list again, so that a company created from
    // its backup can appear in the grid.
    connect(varmuuskopiosta, &QAction::triggered, this, [this] { LataaYrityksetFormi(); });
    // When pilvarm.oma is in the root folder, both backup settings are hidden. The loop walks the
    // items added so far, so it must stay below the two it looks for. The file is tested once,
    // while the menu is built; the constructor later only hides the automatic item and never shows
    // it, so it cannot undo this.
    const bool pilvi = fe_OnkoTiedosto(gJuurenPolku + QStringLiteral("pilvarm.oma"));
    for (QAction* a : t->actions())
        if (pilvi && (a->objectName() == QLatin1String("mnuMaaritaVarmuus") ||
                      a->objectName() == QLatin1String("mnuMaaritaAutoVarmuus")))
            a->setVisible(false);
    t->addSeparator();
    connect(Kohta(t, "menuTrimmaaKustannuspaikka", "Poista välit kust.paikasta..."), &QAction::triggered, this,
            &formYritykset::menuTrimmaaKustannuspaikka_Click);
    connect(Kohta(t, "menuTrimmaaTilinumerot", "Poista välit tilinumeroista..."), &QAction::triggered, this,
            &formYritykset::menuTrimmaaTilinumerot_Click);
    Sidottu(t, "mnuLisaaTilitTietokannasta", "Lisää tilit tietokannasta...", "frmLisaaTilitTietokannasta");
    Sidottu(t, "mnuLisaaTilitCsv", "Lisää tilit csv-tiedostosta...", "frmLisaaTilitCsvToQop");
    Sidottu(t, "mnuKorvaaAlvKannat", "Korvaa vanhat alv-kannat uusilla (esim. 22 -> 24)...",
            "frmKorvaaVanhatAlvKannat");
    // The frame copy with the balance sheet first belongs to the frame window; never shown here.
    Sidottu(t, "mnuKaannaTilirunko", "K&äännä tilirunko - tase ensin...", "KaannaTilirunkoTaseEnsin")->setVisible(false);
    connect(Kohta(t, "mnuVirheloki", "&Virhelokin tarkastelu"), &QAction::triggered, this,
            [] { (new frmVirheLokinTarkastelu)->Show(vbModal); });
    // gJuurenPolku ends in a separator, since file names are appended to it directly. chopped(1)
    // drops that last character: "C:/kirja/" is passed on as "C:/kirja".
    connect(Kohta(t, "mnuResurssienhallinta", "&Resurssienhallinta ..."), &QAction::triggered, this,
            [] { se_AvaaResurssienhallintaan(gJuurenPolku.chopped(1)); });
    connect(Kohta(t, "mnuPoistaYritys", "Poista &yritys"), &QAction::triggered, this, &formYritykset::PoistaYritys);
    connect(Kohta(t, "mnuPoistaKirjoitussuojaus", "P&oista kirjoitussuojaus"), &QAction::triggered, this,
            [] { PoistaKirjoitussuojausSallituista(); });
    connect(Kohta(t, "mnuKerroWindowsHakemisto", "Kerro käyttäjäkohtainen hakemisto..."), &QAction::triggered, this,
            [] { se_KysyLokaaliLevyasema(); });
    connect(Kohta(t, "mnuNaytaFontit", "Näytä oletuskirjoittimen fontit..."), &QAction::triggered, this,
            [] { NaytaOletuskirjoittimenFontit(); });
    t->addSeparator();
    QAction* lopeta = Kohta(t, "menuTiedostoLopeta", "&Lopeta");
    // The position is saved through a connection made before the Lopeta action is bound, so that
    // it comes first when both hang on the same signal. Swapping the two could end the program
    // with the position unsaved.
    connect(lopeta, &QAction::triggered, this,
            [this] { se_TallennaIkkunanPaikka(this, gJuurenPolku + QStringLiteral("ikkyrlu.oma")); });
    SidoToimintoon(lopeta, QStringLiteral("Lopeta"), QStringLiteral("ei aikaleimaa"));

    QMenu* s = valikko->addMenu(QStringLiteral("S&alasana"));
    s->setObjectName(QStringLiteral("mnuSalasana"));
    menuSalasanaAseta = Kohta(s, "mnuSalasanaAseta", "&Aseta pääkäyttäjän salasana...");
    menuSalasanaKayttajat = Kohta(s, "mnuSalasanaKayttajat", "&Käyttäjänimet ja salasanat...");
    menuSalasanaOikeudet = Kohta(s, "mnuSalasanaOikeudet", "&Oikeudet yrityksiin...");
    menuSalasanaVaihda = Kohta(s, "mnuSalasanaVaihda", "&Vaihda...");
    QAction* kursori = Kohta(s, "mnuSalasanaKursori", "K&ursorin sijainti...");
    // Show(vbModal) returns when the dialog has been closed, so Unload runs after the user is done
    // with it. The slots below capture by copy, because this local helper is gone by the time a
    // menu item is clicked; a reference to it would dangle.
    const auto modaali = [](Lomake* l) {
        l->Show(vbModal);
        Unload(l);
    };
    connect(menuSalasanaAseta, &QAction::triggered, this, [=] { modaali(new formSalaAsetus); });
    connect(menuSalasanaKayttajat, &QAction::triggered, this, [=] { modaali(new frmSalaSanat); });
    connect(menuSalasanaOikeudet, &QAction::triggered, this, [=] { modaali(new frmSalaSalli); });
    connect(menuSalasanaVaihda, &QAction::triggered, this, [=] { modaali(new frmSalaVaihda); });
    connect(kursori, &QAction::triggered, this, [=] { modaali(new frmSalaKursori); });

    QMenu* m = valikko->addMenu(QStringLiteral("&Määritä"));
    m->setObjectName(QStringLiteral("mnuMaarita"));
    QMenu* kieli = m->addMenu(QStringLiteral("K&ieli ..."));
    kieli->setObjectName(QStringLiteral("mnuKieli"));
    connect(Kohta(kieli, "mnuKielipap", "&Muokkaa paperille tulostuvia sanoja (avaa Exceliin kielipap.csv:n)"),
            &QAction::triggered, this, [] {
                const QString polku = gJuurenPolku + QStringLiteral("kielipap.csv");
                if (!fe_OnkoTiedosto(polku))
                    MsgBox(QStringLiteral("Tiedostoa '") + polku + QStringLiteral("' ei löydy"), vbOKOnly,
                           QStringLiteral("EI VOI AVATA"));
                else
                    fe_AvaaOletusohjelmalla(polku);
            });
    Sidottu(kieli, "mnuKielisanasto", "Kielikortiston &päivitys ja sanaston tuonti", "frmKielisanasto");
    connect(Kohta(kieli, "mnuKieliRuudulla", "Aseta K&ieli ruudulla..."), &QAction::triggered, this, [this] {
        const QString polku = gJuurenPolku + QStringLiteral("kieliruu.csv");
        // Without the word file there is nothing to choose a language from, so the user gets a
        // message and neither the dialog nor the retranslation runs.
        if (!fe_OnkoTiedosto(polku)) {
            MsgBox(QStringLiteral("Kielikortistoa '") + polku +
                   QStringLiteral("' ei löydy. Kielikortiston voit asentaa Tamlor Kirjanpidon asennus- ja "
                                  "päivityslevyltä tai kotisivuilta"));
            return;
        }
        auto* k = new formKieli;
        k->Show(vbModal);
        Unload(k);
        // The stored captions are put back before translating, so that KielelleFormi starts from
        // the original texts. Otherwise a change from one foreign language to another would try to
        // translate words that were already translated.
        YritysluetteloCaptionitPalauta(this);
        KielelleFormi(this);
    });
    connect(Kohta(m, "mnuTaulukkojenFontti", "Taulukkojen &fontti..."), &QAction::triggered, this,
            &formYritykset::TaulukkojenFontti);
    connect(Kohta(m, "mnuTaulukkojenVari", "Taulukkojen tausta&väri..."), &QAction::triggered, this,
            &formYritykset::TaulukkojenTaustavari);
    QAction* kysy = Sidottu(m, "mnuTulostimenKysyminen",
                            "Tulostimen &kysyminen / vaakatulostimen määritys / rajaa näytettävät tulostimet ...",
                            "frmTulostimenKysyminen");
    // The item shows only while opqrst.oma is absent from the root folder. This too is tested just
    // once, as the menu is built.
    kysy->setVisible(!fe_OnkoTiedosto(gJuurenPolku + QStringLiteral("opqrst.oma")));
    connect(Kohta(m, "mnuAikaleimaKysy", "Aikaleiman työntekijännimen kysyminen..."), &QAction::triggered, this,
            [] { (new frmTyontekijanNimenKysyminen)->Show(vbModal); });
    connect(Kohta(m, "mnuAikaleimaNimi", "Aikaleiman työntekijän nimi..."), &QAction::triggered, this,
            [] { (new frmTyontekijanNimi)->Show(vbModal); });
    Sidottu(m, "mnuDorva", "Liittyminen Tehtäväseurantaan...", "frmMaaritaDorvaPolku");
    Sidottu(m, "mnuLeikeDesi",
            "Leikepöydän desimaalierotin, tositteen pvm tarkistus, muistiinpanoikkuna, ESC-näppäin kirjaustilassa, "
            "DK-eron näyttäminen ...",
            "frmLeikeDesi");
    connect(Kohta(m, "mnuKayttajaAsetukset",
                  "Käyttäjäkohtainen levyasema / toisesta käyttäjästä huomauttaminen / Chrome oletusselaimeksi / "
                  "Notepadin tilalle Tamlor Muistio ..."),
            &QAction::triggered, this, [] { (new frmKayttajakohtainenLevyasema)->Show(vbModal); });
    Sidottu(m, "mnuMarvik", "Tamlor &Marvikin sijainti...", "frmTamlorMarvikinSijainti");
    QAction* testi = Kohta(m, "mnuSarakePituudet",
                           "Testi: Uuden päiväkirjan sarakkeiden max pituudet (pidennä esim. selite1 kenttään "
                           "mahtuvaa tietoa)");
    // Only the item's availability is tied to the action here. The click goes first to the warning
    // below, and the action runs only if the answer is yes.
    SidoKaytettavyys(testi, QStringLiteral("frmMaaritaTietokanta"));
    connect(testi, &QAction::triggered, this, [] {
        const QString lf = QStringLiteral("\n");
        if (MsgBox(QStringLiteral("Tällä toiminnolla voit kasvattaa päiväkirjan kenttien pituuksia, esim. Selite1 30 "
                                  "-> 35 merkkiä uutta päiväkirjaa perustettaessa.") +
                       lf + lf + QStringLiteral("Toiminto on testaamatta.") + lf +
                       QStringLiteral("Käyttö omalla vastuulla.") + lf + lf +
                       QStringLiteral("Tee kattavat varmuuskopio kaikista kirjanpidoista ennen kenttien muuttamista!") +
                       lf + lf + QStringLiteral("Jatketaanko määrittämään uudet kenttien pituudet?"),
                   vbYesNo + vbQuestion, QStringLiteral("TESTIKÄYTÖSSÄ - KÄYTTÖ OMALLA VASTUULLA")) == vbYes)
            SuoritaToiminto(QStringLiteral("frmMaaritaTietokanta"));
    });
    menuDebug = Kohta(m, "mnuDebug", "Debug mode");
    connect(menuDebug, &QAction::triggered, this, [] {
        // Switches between 0 and -1: 0 becomes -1, and any other value becomes 0. The new value is
        // saved at once, but this window's title is composed in its constructor, so an open list
        // keeps the title it has.
        gDebugTila = gDebugTila ? 0 : -1;
        se_TallennaDebugTila(gDebugTila);
        MsgBox(gDebugTila ? QStringLiteral("Debug mode on päällä") : QStringLiteral("Debug mode poistettiin käytöstä"));
    });

    QMenu* o = valikko->addMenu(QStringLiteral("&Ohje"));
    o->setObjectName(QStringLiteral("mnuOhje"));
    connect(Kohta(o, "mnuEtatuki", "&Etätuki"), &QAction::triggered, this, [] { sremo_KaynnistaAsenna(1); });
    connect(Kohta(o, "mnuOhjekirja", "Avaa &ohjekirja"), &QAction::triggered, this, [] { se_AvaaNettipalvelu(3); });
    connect(Kohta(o, "mnuTukisivut", "Tukisivut &netissä"), &QAction::triggered, this, [] { se_AvaaNettipalvelu(0); });
    connect(Kohta(o, "mnuPaivita", "&Päivitä ohjelma netistä"), &QAction::triggered, this,
            [] { se_AvaaNettipalvelu(1); });
    connect(Kohta(o, "mnuMaaAsetukset", "Näytä maa -asetuksia ja ympäristötietoja"), &QAction::triggered, this,
            [] { se_NaytaMaaAsetukset(); });
    Sidottu(o, "mnuTietoja", "&Tietoja Tamlor Kirjanpidosta ...", "formTietoja");
}

// Loads the companies and rebuilds the grid. The selection is remembered by folder and not by row
// number, since rows can shift. If the current company was on row 2 and one above it is gone, its
// folder is now found on row 1 and that row is selected. When the folder is no longer listed, row
// 0 is chosen, and an empty list selects nothing.
void formYritykset::LataaYrityksetFormi()
{
    // Must be read before rivit_ is replaced, because the row number refers to the old list. On
    // the first call rivit_ is empty, so the result is -1 and no folder is remembered.
    const int vanha = NykyinenRivi();
    const QString kansio = vanha >= 0 ? rivit_.value(vanha).kansio : QString();
    QList<YritysRivi> uudet;
    {
        // The inner block ends the life of this object as soon as the list has been read, before
        // the grid is filled.
        Tiimalasi t;
        uudet = LataaYritysluettelo();
    }
    // From here until the loop ends, the list and the grid are brought into step. Other methods
    // use a grid row directly as an index to rivit_, so the rows must not be sorted or filtered in
    // the grid alone.
    rivit_ = uudet;
    gridYritykset->setRowCount(static_cast<int>(rivit_.size()));
    int valittava = rivit_.isEmpty() ? -1 : 0;
    for (int i = 0; i < rivit_.size(); ++i) {
        // The table takes ownership of each new item and deletes the one it replaces, so loading
        // again and again does not pile up items.
        gridYritykset->setItem(i, 0, new QTableWidgetItem(rivit_[i].nimi));
        gridYritykset->setItem(i, 1, new QTableWidgetItem(rivit_[i].kansio));
        gridYritykset->setItem(i, 2, new QTableWidgetItem(rivit_[i].ytunnus));
        if (!kansio.isEmpty() && rivit_[i].kansio == kansio)
            valittava = i;
    }
    if (valittava >= 0)
        gridYritykset->selectRow(valittava);
    AsetaRuudukkojenUlkoasu(this);
}

// Gives the current row as an index to rivit_, or -1 when there is no current row or the row lies
// outside the list. Callers that index rivit_ test for this first.
int formYritykset::NykyinenRivi() const
{
    const int r = gridYritykset ? gridYritykset->currentRow() : -1;
    return r >= 0 && r < rivit_.size() ? r : -1;
}

// Makes the current company the program's active one and opens its next window. The globals are
// set first, since the steps after them work on the company they name; then an unfinished restore
// is settled, and only after that do the other preparations run. With no current row nothing
// changes.
void formYritykset::SiirryYritykseen()
{
    const int r = NykyinenRivi();
    if (r < 0)
        return;
    Suojaa(0, QStringLiteral("formYritykset"), QStringLiteral("SiirryYritykseen"), [&] {
        Tiimalasi t;
        gYritysKansio = rivit_[r].kansio;
        // The work folder is the company folder with a slash, so that file names can be appended
        // as they are: "C:/kirja/firma" becomes "C:/kirja/firma/".
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        // A restore killed part way is finished or undone before anything reads the company.
        ViimeisteleKeskenJaanytPalautus(gYritysKansio);
        SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
        KielelleAlustaPap();
        SuoritaToiminto(QStringLiteral("FontitAlusta"));
        SuoritaToiminto(QStringLiteral("AlustaSQLkysely1"));
        gYrityksenNimi = rivit_[r].nimi;
        se_LeimaaAikaleima(gYrityksenNimi, gTyoKansio, QStringLiteral("alkoi"));
        // A false result is taken to mean that the next window is not available: the list then
        // stays open with a message, and the globals keep pointing to the chosen company. On
        // success the flag must go up before close(), because closeEvent runs inside that call and
        // would otherwise start the Lopeta action.
        if (SuoritaToiminto(QStringLiteral("formYritysluettelo"))) {
            gYrityksetSuljetaanTahallaan = true;
            close();
        } else {
            MsgBox(QStringLiteral("Yrityksen tilikausien luettelo ei ole vielä käytettävissä."), vbInformation);
        }
    });
}

// Goes through two dialogs, the first for the name and folder and the second for the company's
// details, and then on to the same next window as SiirryYritykseen. A cancelled first dialog ends
// it there.
void formYritykset::LuoUusiYritys()
{
    Suojaa(0, QStringLiteral("formYritykset"), QStringLiteral("LuoUusiYritys"), [&] {
        auto* d = new formLuoUusiYritys;
        d->Show(vbModal);
        // The outcome and the name are copied before Unload, after which the dialog must not be
        // touched. gPeruttu is a global shared by the dialogs, so it has to be read before another
        // one is shown.
        const bool ok = gPeruttu == 0;
        const QString nimi = d->textYrityksenNimi->text();
        Unload(d);
        if (!ok)
            return;
        KielelleAlustaPap();
        auto* p = new frmYrityksenPerustiedot(QStringLiteral("yrityksen perustaminen"));
        // The name already typed is carried over to the details form, so the user need not enter
        // it twice.
        p->txtTieto[0]->setText(nimi);
        p->Show(vbModal);
        Unload(p);
        // Unlike in SiirryYritykseen, the list is loaded again when the next window is not
        // available, so that the new company can appear in it.
        if (SuoritaToiminto(QStringLiteral("formYritysluettelo"))) {
            gYrityksetSuljetaanTahallaan = true;
            close();
        } else {
            LataaYrityksetFormi();
        }
    });
}

// Searches the loaded list, not the disk. A blank or all-space text only moves the focus to the
// box. After a miss the whole text is selected, so that the next typing replaces it.
void formYritykset::Etsi(bool vainNimella)
{
    if (txtEtsiYhtio->text().trimmed().isEmpty()) {
        txtEtsiYhtio->setFocus();
        return;
    }
    // The current row goes along with the search text, and the result is a row index, negative
    // when nothing matches. It can be used on the grid as such, because the grid and rivit_ share
    // their order.
    const int i = EtsiYritys(rivit_, txtEtsiYhtio->text(), vainNimella, NykyinenRivi());
    if (i >= 0) {
        gridYritykset->selectRow(i);
        // Entering and deleting read the current row, not the selection, so the found row has to
        // be made current as well as highlighted.
        gridYritykset->setCurrentCell(i, 0);
    } else {
        txtEtsiYhtio->setFocus();
        txtEtsiYhtio->selectAll();
    }
}

// The list is loaded again whatever se_PoistaYritys did. If the company is gone, its folder no
// longer matches and the selection falls to the first row; if it is still there, it stays
// selected.
void formYritykset::PoistaYritys()
{
    const int r = NykyinenRivi();
    if (r < 0)
        return;
    se_PoistaYritys(rivit_[r].nimi, rivit_[r].kansio);
    LataaYrityksetFormi();
}

void formYritykset::Keskita()
{
    // A maximised or minimised window is first returned to its normal state, so that the move
    // applies to the window the user sees.
    showNormal();
    move(10, 10);
    // The counter grows on each press and the question comes on every second one: press 1 gives 1
    // % 2 = 1 and only moves the window, press 2 gives 0 and also asks. The test on the left has
    // to stay first, or the question would come every time.
    if (++keskitaPainettu_ % 2 == 0 &&
        MsgBox(QStringLiteral("Palautetaanko ikkunoiden sijainnit perusasetuksiin?"), vbYesNo,
               QStringLiteral("IKKUNOIDEN PALAUTTAMINEN NÄKYVÄLLE ALUEELLE")) == vbYes) {
        // These files hold saved positions in the root folder. The work folder's kpmdikk.oma is
        // removed only if a work folder is set; for the other companies the message below tells
        // the user to delete theirs.
        for (const char* n : {"mdipaikk.oma", "ikkkaude.oma", "ikkyrlu.oma", "ikverovu.oma"})
            fe_PoistaTiedosto(gJuurenPolku + QString::fromLatin1(n), 1);
        if (!gTyoKansio.isEmpty())
            fe_PoistaTiedosto(gTyoKansio + QStringLiteral("kpmdikk.oma"), 1);
        MsgBox(QStringLiteral("HUOM: Jos päiväkirjan kirjaustilaikkuna ei tule näkyviin, poista yrityksen kansioista "
                              "tiedosto kpmdikk.oma (esim. ") +
                   gJuurenPolku + QStringLiteral("firma/kpmdikk.oma)"),
               vbOKOnly, QStringLiteral("Poista myös yritysten kansioista kpmdikk.oma -tiedostot"));
    }
}

// Asks for a period file and checks the right to open it. A cancelled choice and a refused file
// both come back as an empty string, so callers need just the one isEmpty test before they touch
// the file.
QString formYritykset::ValitseQop(const QString& otsikko)
{
    const QString polku = UI().AvaaTiedosto(KielelleRuu(otsikko), gJuurenPolku, KielelleRuu(kQopSuodatin));
    return polku.isEmpty() || SaakoAvataYrityksenTiedoston(polku) ? polku : QString();
}

void formYritykset::mnuTiedostoKorjaa_Click()
{
    const QString p = ValitseQop(QStringLiteral("Korjaa tietokanta"));
    if (!p.isEmpty())
        KorjaaTietokanta(p);
}

// No file is asked for here, unlike in the repair and rebuild handlers; the action is started
// without a path.
void formYritykset::mnuTiedostoTiivista_Click()
{
    SuoritaToiminto(QStringLiteral("TiivistaTietokanta"));
}

void formYritykset::mnuTiedostoPelastaTietokanta_Click()
{
    // Does not use ValitseQop, because this filter also offers all files, so a database with
    // another extension can be picked. The right to open the file is therefore checked separately
    // below.
    const QString p = UI().AvaaTiedosto(QStringLiteral("Anna uudelleenrakennettavan tietokannan nimi"), gJuurenPolku,
                                        QStringLiteral("Tilikausitietokannat (*.qop)|*.qop|Kaikki tiedostot "
                                                       "(*.*)|*.*||"));
    if (!p.isEmpty() && SaakoAvataYrityksenTiedoston(p)) {
        Tiimalasi t;
        SuoritaToiminto(QStringLiteral("se_RakennaTietokantaUudelleen"), p);
    }
}

void formYritykset::menuTrimmaaKustannuspaikka_Click()
{
    const QString p = ValitseQop(QStringLiteral("Poista välilyönnit kustannuspaikka-kentästä"));
    if (!p.isEmpty())
        PoistaValitKustannuspaikasta(p);
}

void formYritykset::menuTrimmaaTilinumerot_Click()
{
    const QString p = ValitseQop(QStringLiteral("Poista välilyönnit tilinumeroista"));
    if (!p.isEmpty())
        PoistaValitTilinumeroista(p);
}

void formYritykset::mnuLeikepoydalle_Click()
{
    // With no companies the clipboard keeps what it had; otherwise it is emptied before the new
    // text is set.
    if (rivit_.isEmpty())
        return;
    TyhjennaLeikepoyta();
    AsetaLeikepoytaTeksti(YritysluetteloTekstina(rivit_));
}

// The present look is the starting choice, and the result goes to four files with one value each,
// the bold and italic flags as the words True and False. The grids are given their look after the
// writing.
void formYritykset::TaulukkojenFontti()
{
    const Ulkoasu u = LueUlkoasu();
    FonttiValinta f;
    f.nimi = u.fontti;
    f.koko = u.koko;
    f.lihavoitu = u.lihava;
    f.kursivoitu = u.kursiivi;
    UI().ValitseFontti(f);  // cancel leaves the preset, which is written back
    Suojaa(0, QStringLiteral("formYritykset"), QStringLiteral("mnuTaulukkojenFontti_Click"), [&] {
        se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("fontname.oma"), f.nimi);
        se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("fontsize.oma"), QString::number(f.koko));
        se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("fontbold.oma"),
                            f.lihavoitu ? QStringLiteral("True") : QStringLiteral("False"));
        se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("fontital.oma"),
                            f.kursivoitu ? QStringLiteral("True") : QStringLiteral("False"));
    });
    AsetaRuudukkojenUlkoasu(this);
}

void formYritykset::TaulukkojenTaustavari()
{
    // The chooser gets the present colour and changes the variable in place. The number is then
    // saved as decimal text.
    qint64 vari = LueUlkoasu().taustaArvo;
    UI().ValitseVari(vari);
    se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("backcolo.oma"), QString::number(vari));
    AsetaRuudukkojenUlkoasu(this);
}

// Tells two kinds of closing apart. If the flag is up, a company is being entered: Lopeta is not
// run and the window just closes. If it is down, Lopeta is run, and when it reports success the
// event is ignored, since the ending of the program is then that action's business. If the action
// is not available, the window closes in the ordinary way.
void formYritykset::closeEvent(QCloseEvent* e)
{
    if (!gYrityksetSuljetaanTahallaan && SuoritaToiminto(QStringLiteral("Lopeta"))) {
        e->ignore();
        return;
    }
    e->accept();
    Unload(this);
}

// Enter presses the default button, as in a dialog: "&Siirry yritykseen",
// or "&Etsi" while the search box has the focus. The box and the grid leave
// Enter to their window.
void formYritykset::keyPressEvent(QKeyEvent* e)
{
    // Enter on the number pad carries KeypadModifier, so that bit is masked off and both Enter
    // keys work. With Ctrl, Shift or Alt held the key goes on to QWidget.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        for (QPushButton* p : {cmndEtsi, cmndSiirryYritykseen})
            if (p->isDefault() && p->isVisible() && p->isEnabled()) {
                // The event is accepted before the click, and the method returns right after it,
                // because the click may enter a company and close this window.
                e->accept();
                p->click();
                return;
            }
    }
    QWidget::keyPressEvent(e);
}

bool formYritykset::eventFilter(QObject* o, QEvent* e)
{
    // While the search box has the focus, Enter searches.
    if (o == txtEtsiYhtio) {
        if (e->type() == QEvent::FocusIn) {
            // Both marks are changed by hand, as there is no QDialog to keep a single default
            // button. If one were left on, keyPressEvent would find two defaults and take
            // cmndEtsi, the first in its loop.
            cmndEtsi->setDefault(true);
            cmndSiirryYritykseen->setDefault(false);
        } else if (e->type() == QEvent::FocusOut) {
            cmndEtsi->setDefault(false);
            cmndSiirryYritykseen->setDefault(true);
        }
    }
    // The focus events are only observed. They go on to the search box, which needs them for its
    // own cursor and selection.
    return QWidget::eventFilter(o, e);
}

// Asks for the name and folder of a new company. The caller reads textYrityksenNimi after the
// dialog has closed, so the dialog must live until the caller unloads it.
formLuoUusiYritys::formLuoUusiYritys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLuoUusiYritys"));
    setWindowTitle(QStringLiteral("Luo uusi yritys"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* l1 = LuoKontrolli<QLabel>(this, QStringLiteral("lablYrityksenNimi"));
    l1->setText(QStringLiteral("Yrityksen nimi"));
    textYrityksenNimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textYrityksenNimi"));
    auto* l2 = LuoKontrolli<QLabel>(this, QStringLiteral("lablHakemistonNimi"));
    l2->setText(QStringLiteral("Hakemiston nimi"));
    textHakemistonNimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textHakemistonNimi"));
    // Room for a company's whole name.
    textYrityksenNimi->setMinimumWidth(textYrityksenNimi->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    g->addWidget(l1, 0, 0);
    g->addWidget(textYrityksenNimi, 0, 1);
    g->addWidget(l2, 1, 0);
    g->addWidget(textHakemistonNimi, 1, 1);
    v->addLayout(g);
    v->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    // Each change of the name writes the folder suggestion again, replacing anything typed in the
    // folder box. A folder name of one's own has to be entered after the name is complete.
    connect(textYrityksenNimi, &QLineEdit::textChanged, this,
            [this](const QString& t) { textHakemistonNimi->setText(ViisiEkaaKirjainta(t)); });
    connect(cmndOK, &QPushButton::clicked, this, &formLuoUusiYritys::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
}

void formLuoUusiYritys::cmndOK_Click()
{
    // Zero is what LuoUusiYritys later reads as not cancelled. The dialog is accepted only if
    // LuoUusiYrityskansio reports success; otherwise it stays open with both texts, so the user
    // can change them and try again.
    gPeruttu = 0;
    if (LuoUusiYrityskansio(textYrityksenNimi->text(), textHakemistonNimi->text()))
        Hyvaksy();
}
