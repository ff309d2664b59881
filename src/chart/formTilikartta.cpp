/*
 * Shows the chart of accounts in an editable grid and runs the menu commands that add, delete,
 * search, sort, import, paste and print accounts. The grid is bound to its recordset only through
 * sido, which remembers the query in kysely_, so printing, copying and re-reading follow the order
 * on screen. Cell edits pass sarakkeenTarkistus first. Commands that read the data call the grid's
 * Update beforehand, while those that add, delete, sort or paste call CancelEdit. Cell edits,
 * deletions and pastes are announced as Muutos::Rivit, and muuttui re-reads the chart when a
 * whole-chart change is announced.
 */
#include "chart/formTilikartta.h"

#include "chart/alvkoodi.h"
#include "chart/alvkoodivalikko.h"
#include "chart/dostilikartta.h"
#include "chart/formEtsiTilikartasta.h"
#include "chart/formLisaaTiliNumero.h"
#include "chart/tilikartta.h"
#include "chart/tilikarttatied.h"
#include "chart/tilinumero.h"
#include "chart/tilityokalut.h"
#include "chart/tkaglobaalit.h"
#include "chart/tkatulosteet.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "company/frmYrityksenPerustiedot.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "output/fontit.h"
#include "output/frmTulostin.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The query the window opens with and returns to after an account is added, the numbers are
// compared or a new chart is begun. Sorting replaces it through Lajittele.
const QString kNumerojarjestys = kTilikartanKysely;
// Must equal the number of LisaaSarake calls in the constructor, because nappain takes the last
// column from it.
constexpr int kSarakkeita = 5;

// Adds a menu entry with an object name, by which other code can find it whatever its caption is
// after translation.
QAction* kohta(QMenu* m, const QString& nimi, const QString& otsikko)
{
    QAction* a = m->addAction(otsikko);
    a->setObjectName(nimi);
    return a;
}
}  // namespace

formTilikartta::formTilikartta() : formTilikartta(Istunto()) {}

// Builds the controls and menus, connects them and loads the chart. Form_Load comes last, because
// it binds the grid and sets captions on controls that must already exist. The session is kept by
// reference and has to outlive the window.
formTilikartta::formTilikartta(Kirjanpitoistunto& istunto, QWidget* parent) : Tyoikkuna(parent), istunto_(istunto)
{
    setObjectName(QStringLiteral("formTilikartta"));
    setWindowTitle(QStringLiteral("Tilikartan muokkaus"));
    lablTilikausi = new QLabel(QStringLiteral("Firma: tilikausi"), this);
    lablTilikausi->setObjectName(QStringLiteral("lablTilikausi"));
    Label1 = new QLabel(QStringLiteral("Vinkki: Syötä selitepakko-kenttään X, jos tili vaatii selitteen"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmndJatka = new QPushButton(QStringLiteral("Jatka!"), this);
    cmndJatka->setObjectName(QStringLiteral("cmndJatka"));
    // The button and the menu entry for going on stay hidden until AsetaJatkotila(true) shows
    // them.
    cmndJatka->setVisible(false);
    cmndVinkkiTaseErittelyyn = new QPushButton(QStringLiteral("Vinkki tase-erittelyyn"), this);
    cmndVinkkiTaseErittelyyn->setObjectName(QStringLiteral("cmndVinkkiTaseErittelyyn"));
    cmdEtsiEdellinenALV10 = new QPushButton(QStringLiteral("<< etsi ed. ALV 1&0%"), this);
    cmdEtsiEdellinenALV10->setObjectName(QStringLiteral("cmdEtsiEdellinenALV10"));
    cmdEtsiSeuraavaALV10 = new QPushButton(QStringLiteral("etsi seur. ALV &10% >>"), this);
    cmdEtsiSeuraavaALV10->setObjectName(QStringLiteral("cmdEtsiSeuraavaALV10"));
    cmdEnd = new QPushButton(QStringLiteral("End"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    for (QPushButton* b : {cmdEtsiEdellinenALV10, cmdEtsiSeuraavaALV10, cmdEnd}) b->setVisible(false);
    gridTilikartta = new DataGrid(this);
    gridTilikartta->setObjectName(QStringLiteral("gridTilikartta"));
    // The order of these calls gives the column indexes used elsewhere: 0 number, 1 VAT code, 2
    // name, 3 breakdown, 4 explanation flag. sarakkeenTarkistus and nappain rely on them.
    gridTilikartta->LisaaSarake(QStringLiteral("Tilinumero"), QStringLiteral("Tilinumero"), 960);
    gridTilikartta->LisaaSarake(QStringLiteral("ALV-koodi"), QStringLiteral("ALVtunnus"), 1320);
    gridTilikartta->LisaaSarake(QStringLiteral("Tilin nimi"), QStringLiteral("Tilinnimi"), 3570);
    // The breakdown code is kept in the field Oletusdebet, despite that field's name.
    gridTilikartta->LisaaSarake(QStringLiteral("Tase-erittely"), QStringLiteral("Oletusdebet"), 1140);
    gridTilikartta->LisaaSarake(QStringLiteral("Selitepakko"), QStringLiteral("Selitepakko"), 1230);
    gridTilikartta->SetAllowAddNew(true);
    gridTilikartta->SetAllowUpdate(true);
    gridTilikartta->SetAllowDelete(true);

    auto* ylarivi = new QHBoxLayout;
    ylarivi->addWidget(lablTilikausi);
    ylarivi->addStretch();
    for (QPushButton* b : {cmdEtsiEdellinenALV10, cmdEtsiSeuraavaALV10, cmndVinkkiTaseErittelyyn, cmndJatka, cmdEnd})
        ylarivi->addWidget(b);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ylarivi);
    asettelu->addWidget(gridTilikartta, 1);
    asettelu->addWidget(Label1);

    rakennaValikot();
    connect(cmndJatka, &QPushButton::clicked, this, &formTilikartta::menuJatka_Click);
    connect(cmndVinkkiTaseErittelyyn, &QPushButton::clicked, this, &formTilikartta::cmndVinkkiTaseErittelyyn_Click);
    connect(cmdEtsiEdellinenALV10, &QPushButton::clicked, this, &formTilikartta::mnuEtsiEdellinenALV10_Click);
    connect(cmdEtsiSeuraavaALV10, &QPushButton::clicked, this, &formTilikartta::mnuEtsiSeuraavaALV10_Click);
    // The developer's quick exit still leaves through the program's exit routine.
    SidoToimintoon(cmdEnd, QStringLiteral("Lopeta"));
    // The handler gets peru by reference; setting it to 1 refuses the new cell text.
    connect(gridTilikartta, &DataGrid::BeforeColUpdate, this,
            [this](int c, const QVariant& v, int& peru) { sarakkeenTarkistus(c, v, peru); });
    connect(gridTilikartta, &DataGrid::KeyDown, this, [this](int& k, int s) { nappain(k, s); });
    // The grid's Delete key takes the path of "&Poista", with its checks.
    connect(gridTilikartta, &DataGrid::BeforeDelete, this, [this](int& peru) {
        // The grid's own deletion is cancelled and the menu command is queued. It thus runs only
        // after the grid has finished handling the key, not in the middle of an event of the grid
        // whose row it removes.
        peru = 1;
        QMetaObject::invokeMethod(this, &formTilikartta::menuMuokkaaPoista_Click, Qt::QueuedConnection);
    });
    // A row stored by editing in the grid is announced without account numbers, so listeners learn
    // only that rows of Tilikartta have changed.
    connect(gridTilikartta, &DataGrid::AfterUpdate, this, [this] {
        istunto_.Ilmoita({Muutos::Rivit, QStringLiteral("Tilikartta"), {}});
    });
    // Announcements can arrive from here on, before the grid has its data; muuttui ignores them
    // until ladattu_ is set.
    connect(&istunto_, &Kirjanpitoistunto::muuttui, this, [this](const Muutos& m) { muuttui(m); });
    // Registered under the key "tka"; the callback captures this window, so the destructor must
    // take it back.
    AsetaTkaLahteidenSulkija(QStringLiteral("tka"), [this] { gridTilikartta->CancelEdit(); });
    AsetaTilikarttaKohde(QStringLiteral("tka"), this);
    // The captions are translated before Form_Load, which adds the debug suffix to the title and
    // sets the bold entry's caption in the user's language itself.
    KielelleFormi(this);
    Form_Load();
}

// Takes back what the constructor registered, since the callback and the target would otherwise
// point to a destroyed window.
formTilikartta::~formTilikartta()
{
    AsetaTkaLahteidenSulkija(QStringLiteral("tka"), nullptr);
    // Another chart window may have become the target meanwhile, so it is cleared only if it is
    // still this one.
    if (Tilikarttakohde(QStringLiteral("tka")) == this) AsetaTilikarttaKohde(QStringLiteral("tka"), nullptr);
    // The grid is a child widget and is deleted by the base class after the members are gone.
    // Without this it would hold a pointer to a recordset that rs_ has already freed.
    gridTilikartta->AsetaTietue(nullptr);
    if (IsLoaded(QStringLiteral("formVinkkiTaseErittelyyn"))) Unload(QStringLiteral("formVinkkiTaseErittelyyn"));
}

// Builds the whole menu bar. Entries that belong to this window are connected to its slots; those
// that belong to the program go through SidoToimintoon by the name of the action, so this window
// needs no link to the code behind them.
void formTilikartta::rakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = mb->addMenu(QStringLiteral("&Tiedosto"));
    tiedosto->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(tiedosto, QStringLiteral("menuTiedostoUusi"), QStringLiteral("&Uusi...")), &QAction::triggered, this,
            &formTilikartta::menuTiedostoUusi_Click);
    connect(kohta(tiedosto, QStringLiteral("menuTiedostoKopioiWinTka"), QStringLiteral("K&opioi toisesta tilikaudesta...")),
            &QAction::triggered, this, &formTilikartta::menuTiedostoKopioiWinTka_Click);
    connect(kohta(tiedosto, QStringLiteral("menuTiedostoLueMallitilikartta"), QStringLiteral("Lue &mallitilikartta...")),
            &QAction::triggered, this, &formTilikartta::menuTiedostoLueMallitilikartta_Click);
    connect(kohta(tiedosto, QStringLiteral("menuTiedostoTallennaDOS"), QStringLiteral("Tallenna &DOS-tilikartaksi...")),
            &QAction::triggered, this, &formTilikartta::menuTiedostoTallennaDOS_Click);
    QMenu* tulosta = tiedosto->addMenu(QStringLiteral("&Tulosta"));
    tulosta->setObjectName(QStringLiteral("menuTiedostoTulosta"));
    connect(kohta(tulosta, QStringLiteral("menuTiedTulRuudulle"), QStringLiteral("&Ruudulle")), &QAction::triggered, this,
            &formTilikartta::EiOle);
    connect(kohta(tulosta, QStringLiteral("menuTiedTulPaperille"), QStringLiteral("&Paperille")), &QAction::triggered,
            this, &formTilikartta::menuTiedTulPaperille_Click);
    connect(kohta(tulosta, QStringLiteral("menuTiedTulLeikeTasa"), QStringLiteral("&Leikepöydälle (tasaväl.)")),
            &QAction::triggered, this, &formTilikartta::EiOle);
    connect(kohta(tulosta, QStringLiteral("menuTiedTulLeikeTab"), QStringLiteral("L&eikepöydälle (tab)")),
            &QAction::triggered, this, &formTilikartta::menuTiedTulLeikeTab_Click);
    for (const auto& [nimi, otsikko] : {std::pair{QStringLiteral("menuTiedTulLevyTasa"), QStringLiteral("Le&vylle (tasaväl.)")},
                                        std::pair{QStringLiteral("menuTiedTulLevyTab"), QStringLiteral("Lev&ylle (tab)")},
                                        std::pair{QStringLiteral("menuTiedTulLevyErotin"), QStringLiteral("Levylle (er&otin)")}})
        connect(kohta(tulosta, nimi, otsikko), &QAction::triggered, this, &formTilikartta::EiOle);
    connect(kohta(tiedosto, QStringLiteral("menuTiedostoKirjoitin"), QStringLiteral("Aseta &kirjoitin...")),
            &QAction::triggered, this, [this] { MaaritaKirjoitin(this); });
    QMenu* fontti = tiedosto->addMenu(QStringLiteral("Aseta kir&jasintyyppi"));
    fontti->setObjectName(QStringLiteral("menuTiedostoFontti"));
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiOtsikko"), QStringLiteral("&Otsikko...")), &QAction::triggered,
            [] { FonttiKysyOtsikko(); });
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiNormaali"), QStringLiteral("&Normaaliteksti...")),
            &QAction::triggered, [] { FonttiKysyNormaali(); });
    tiedosto->addSeparator();
    SidoToimintoon(kohta(tiedosto, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Lopeta")), QStringLiteral("Lopeta"));

    QMenu* muokkaa = mb->addMenu(QStringLiteral("&Muokkaa"));
    muokkaa->setObjectName(QStringLiteral("menuMuokkaa"));
    connect(kohta(muokkaa, QStringLiteral("menuMuokkaaLisaa"), QStringLiteral("&Lisää...")), &QAction::triggered, this,
            &formTilikartta::menuMuokkaaLisaa_Click);
    connect(kohta(muokkaa, QStringLiteral("menuMuokkaaPoista"), QStringLiteral("&Poista")), &QAction::triggered, this,
            &formTilikartta::menuMuokkaaPoista_Click);
    muokkaa->addSeparator();
    connect(kohta(muokkaa, QStringLiteral("mnuMuokkaaKopioi"), QStringLiteral("&Kopioi leikepöydälle")),
            &QAction::triggered, this, &formTilikartta::menuTiedTulLeikeTab_Click);
    // Pasting from the clipboard comes with the clipboard reader.
    connect(kohta(muokkaa, QStringLiteral("mnuMuokkaaLiita"), QStringLiteral("Liit&ä leikepöydältä")), &QAction::triggered,
            this, &formTilikartta::mnuMuokkaaLiita_Click);
    connect(kohta(muokkaa, QStringLiteral("mnuLiitaLeikepoydaltaKolvari"), QStringLiteral("Liitä leikepöydältä Kolvari")),
            &QAction::triggered, this, &formTilikartta::mnuLiitaLeikepoydaltaKolvari_Click);
    muokkaa->addSeparator();
    connect(kohta(muokkaa, QStringLiteral("menuMuokkaaEtsi"), QStringLiteral("&Etsi...")), &QAction::triggered, this,
            &formTilikartta::menuMuokkaaEtsi_Click);
    connect(kohta(muokkaa, QStringLiteral("menuMuokkaaLajittele"), QStringLiteral("La&jittele...")), &QAction::triggered,
            this, &formTilikartta::menuMuokkaaLajittele_Click);
    connect(kohta(muokkaa, QStringLiteral("menuMuokkaaVertaa"), QStringLiteral("&Vertaa tilinumerot")),
            &QAction::triggered, this, &formTilikartta::menuMuokkaaVertaa_Click);
    SidoToimintoon(kohta(muokkaa, QStringLiteral("menuMuokkaaRistiintarkistus"), QStringLiteral("&Tarkista kartta ja runko")),
                   QStringLiteral("RistiintarkistaKarttaJaRunko"));
    // Kept as a member because its caption changes with the font and is also read to decide which
    // caption comes next.
    menuMuokkaaLihavointi = kohta(muokkaa, QStringLiteral("menuMuokkaaLihavointi"), QStringLiteral("L&ihavoi teksti"));
    connect(menuMuokkaaLihavointi, &QAction::triggered, this, &formTilikartta::menuMuokkaaLihavointi_Click);
    QMenu* alv10 = muokkaa->addMenu(QStringLiteral("AL&V 10%->14%"));
    alv10->setObjectName(QStringLiteral("mnuALV1014"));
    connect(kohta(alv10, QStringLiteral("mnuEtsiSeuraavaALV10"), QStringLiteral("Etsi seuraava ALV &10% tili")),
            &QAction::triggered, this, &formTilikartta::mnuEtsiSeuraavaALV10_Click);
    connect(kohta(alv10, QStringLiteral("mnuEtsiEdellinenALV10"), QStringLiteral("Etsi edellinen ALV 1&0% tili")),
            &QAction::triggered, this, &formTilikartta::mnuEtsiEdellinenALV10_Click);
    connect(kohta(alv10, QStringLiteral("mnuKopioiLeikepALV10"), QStringLiteral("K&opioi leikepöydälle ALV 10% tilit")),
            &QAction::triggered, this, &formTilikartta::mnuKopioiLeikepALV10_Click);

    menuALVkoodit = mb->addMenu(QStringLiteral("&ALV-koodit"));
    // The VAT menu does not know the grid; it hands the picked code to kirjoitaAlvKoodi.
    RakennaALVkoodiValikko(menuALVkoodit, AlvValikonMuoto::Tilikartta, [this](const QString& k) { kirjoitaAlvKoodi(k); });

    menuJatka = mb->addAction(QStringLiteral("&Jatka!"));
    menuJatka->setObjectName(QStringLiteral("menuJatka"));
    menuJatka->setVisible(false);
    connect(menuJatka, &QAction::triggered, this, &formTilikartta::menuJatka_Click);

    // The work-phase, company and help entries call the application shell
    // through its named actions; each is greyed until the shell offers it.
    QMenu* vaihe = mb->addMenu(QStringLiteral("Työ&vaihe"));
    vaihe->setObjectName(QStringLiteral("menuTyovaihe"));
    const auto tyovaihe = [&](const QString& nimi, const QString& otsikko, const QString& koodi) {
        SidoToimintoon(kohta(vaihe, nimi, otsikko), QStringLiteral("VaihdaTyovaihe"), koodi);
    };
    tyovaihe(QStringLiteral("menuTyovaiheOma"), QStringLiteral("&Omien tietojen määritys"), QStringLiteral("oma"));
    connect(kohta(vaihe, QStringLiteral("mnuYrityksenPerustiedot"), QStringLiteral("&Yrityksen perustiedot")),
            &QAction::triggered, this, [] {
                auto* p = new frmYrityksenPerustiedot;
                // The modal Show returns only when the user is done with the window, so it is
                // unloaded after that and not while in use.
                p->Show(vbModal);
                Unload(p);
            });
    tyovaihe(QStringLiteral("menuTyovaiheTpr"), QStringLiteral("Tilinpäätös&rungon muokkaus"), QStringLiteral("tpr"));
    QAction* tka = kohta(vaihe, QStringLiteral("menuTyovaiheTka"), QStringLiteral("&Tilikartan muokkaus"));
    tka->setCheckable(true);
    tka->setChecked(true);
    // Choosing a checkable entry toggles it. The mark is put back at once, because this entry
    // stands for the phase the user is already in.
    connect(tka, &QAction::triggered, tka, [tka] { tka->setChecked(true); });
    tyovaihe(QStringLiteral("menuTyovaiheAva"), QStringLiteral("Tämän kauden tilin&avaus"), QStringLiteral("ava"));
    tyovaihe(QStringLiteral("menuTyovaihePvk"), QStringLiteral("&Päiväkirjan kirjaus"), QStringLiteral("pvk"));
    QMenu* yritys = mb->addMenu(QStringLiteral("&Yritys"));
    yritys->setObjectName(QStringLiteral("menuYritys"));
    SidoToimintoon(kohta(yritys, QStringLiteral("menuYritysVaihdaTilikausi"), QStringLiteral("Vaihda &tilikausi")),
                   QStringLiteral("VaihdaTilikausi"));
    SidoToimintoon(kohta(yritys, QStringLiteral("menuYritysVaihda"), QStringLiteral("Vaihda &yritys")),
                   QStringLiteral("PalaaYritysluetteloon"));
    // The periods opened while the program runs: the shell adds them after
    // this separator and keeps them hidden here.
    QAction* taulukko = yritys->addSeparator();
    taulukko->setObjectName(QStringLiteral("menuYritysTaulukko"));
    AsetaKontrollinIndeksi(taulukko, 0);
    QMenu* ikkuna = mb->addMenu(QStringLiteral("&Ikkuna"));
    ikkuna->setObjectName(QStringLiteral("menuIkkuna"));
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaSuositusasetelma"), QStringLiteral("&Suositusasetelma")),
            &QAction::triggered, [] { TkaIkkunatSuositusasetelmaan(); });
    // The area is looked up at each use and not stored, since the window may be placed in an area
    // only after construction. Outside an area the result is null and the arranging commands do
    // nothing.
    auto alue = [this]() -> QMdiArea* {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* a = qobject_cast<QMdiArea*>(w)) return a;
        return nullptr;
    };
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaLimittain"), QStringLiteral("&Limittäin")), &QAction::triggered,
            [alue] { if (QMdiArea* a = alue()) a->cascadeSubWindows(); });
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaVierekkain"), QStringLiteral("&Vierekkäin")), &QAction::triggered,
            [alue] { if (QMdiArea* a = alue()) a->tileSubWindows(); });
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaJarjesta"), QStringLiteral("&Järjestä kuvakkeet")),
            &QAction::triggered, [] { if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(3); });
    // Comes after the fixed entries, so the list of windows is added below them.
    LisaaIkkunaluettelo(ikkuna);
    QMenu* ohje = mb->addMenu(QStringLiteral("&Ohje"));
    ohje->setObjectName(QStringLiteral("menuOhje"));
    struct Ohje {
        const char *nimi, *otsikko, *toiminto, *argumentti;
    };
    // Each row gives object name, caption, action and its argument. Three entries share one action
    // and differ only in the argument, so a new page of that kind needs just a row here.
    for (const Ohje& o : {Ohje{"mnuOhjeRizaziv", "&Etätuki", "Etatuki", "1"},
                          Ohje{"mnuAvaaOhjekirjaNetista", "Avaa &ohjekirja", "se_AvaaNettipalvelu", "3"},
                          Ohje{"mnuTukisivut", "Tukisivut &netissä", "se_AvaaNettipalvelu", "0"},
                          Ohje{"mnuPaivitaOhjelmaNetista", "&Päivitä ohjelma netistä", "se_AvaaNettipalvelu", "1"},
                          Ohje{"menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...", "formTietoja", ""}})
        SidoToimintoon(kohta(ohje, QString::fromUtf8(o.nimi), QString::fromUtf8(o.otsikko)), QString::fromUtf8(o.toiminto),
                       QString::fromUtf8(o.argumentti));
}

// Loads the data and sets what depends on the program's modes. It is called once, at the end of
// the constructor.
void formTilikartta::Form_Load()
{
    Suojaa(0, QStringLiteral("formTilikartta"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) {
            setWindowTitle(windowTitle() + QStringLiteral(" - formTilikartta"));
            cmdEtsiEdellinenALV10->setVisible(true);
            cmdEtsiSeuraavaALV10->setVisible(true);
        }
        if (gKehittajaTila) cmdEnd->setVisible(true);
        // The window opens on a pending new row, not on the first account.
        sido(kNumerojarjestys, true);
        lablTilikausi->setText(IlmoitaFirmaJaTilikausi(istunto_.Polku()));
        gridTilikartta->SetCol(1);
        // In this mode no child widget takes the keyboard focus by Tab or by a click.
        if (gVaiheittain)
            for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
        // The caption must agree with the font from the start, because menuMuokkaaLihavointi_Click
        // reads the caption to choose the next one while it flips the font itself.
        menuMuokkaaLihavointi->setText(KielelleRuu(gridTilikartta->font().bold() ? QStringLiteral("Poista l&ihavointi")
                                                                                  : QStringLiteral("L&ihavoi teksti")));
        // Set last, so that muuttui does not rebind a grid that is still being loaded.
        ladattu_ = true;
    });
}

// Binds the grid to the chart in the order of `kysely`; `uusiRivi` starts
// the pending new row at the end with 0 in every numeric field, stored only
// when the user fills it in.
void formTilikartta::sido(const QString& kysely, bool uusiRivi)
{
    // The grid holds a plain pointer to the recordset, so it is detached before rs_ is replaced
    // and the old recordset freed. It gets the new one only when that stands on its starting row.
    gridTilikartta->AsetaTietue(nullptr);
    // Stored before use, so callers may pass kysely_ itself to re-read in the present order.
    kysely_ = kysely;
    rs_ = std::make_unique<Tietue>(istunto_.db(), kysely_);
    if (uusiRivi) {
        rs_->AddNew();
        // Fields 0 to 5 stay as AddNew leaves them and the zeros start at field 6. The two paste
        // commands use the same limit, so a change in the table's leading fields concerns all
        // three places.
        for (int i = 6; i < rs_->KenttienMaara(); ++i) rs_->AsetaArvo(i, 0);
    } else if (rs_->RecordCount() > 0) {
        rs_->MoveFirst();
    }
    gridTilikartta->AsetaTietue(rs_.get());
}

// Re-reads the chart in the current order after it has changed as a whole. The window's own
// announcements are of the kind Muutos::Rivit and stop at the first test, so editing here does not
// rebind the grid under the user.
void formTilikartta::muuttui(const Muutos& m)
{
    if (m.laji != Muutos::Tilikartta || !ladattu_) return;
    if (!m.taulu.isEmpty()) return;   // single accounts: the window re-reads where it added them
    sido(kysely_, false);
}

// Checks the text of one cell before it is taken into the record. A refusal sets peru to 1 and
// returns at once; accepted texts, corrected where needed, reach the trimming on the last line
// through break.
void formTilikartta::sarakkeenTarkistus(int sarake, const QVariant& vanha, int& peru)
{
    DataGrid& g = *gridTilikartta;
    const QString teksti = g.Text();
    switch (sarake) {
    case 0: {
        // SQLite does not keep numbers unique: the number rule guards the cell.
        const QString numero = teksti.trimmed();
        // An unchanged number is accepted without a check. It is already in the chart, so the rule
        // would report it as being in use by the very row that is edited.
        if (numero == vanha.toString()) break;
        const Tilinumerotulos t = TarkistaTilinumero(istunto_.db(), numero);
        if (t != Tilinumerotulos::Kelpaa) {
            MsgBox(t == Tilinumerotulos::EiLuku ? TilinumeroEiLukuViesti() : TilinumeroKaytossaViesti(), vbExclamation);
            peru = 1;
            return;
        }
        break;
    }
    case 1: {
        // The code is written back in upper case before it is checked, so "rv24" is checked and
        // kept as "RV24".
        const QString koodi = teksti.toUpper();
        g.SetText(koodi);
        const QString v = ALVkoodinVirheet(istunto_.db(), koodi);
        if (!v.isEmpty()) {
            MsgBox(v);
            peru = 1;
            return;
        }
        break;
    }
    case 2:
        // A name that is too long is shortened and accepted, not refused: 31 characters lose the
        // last one, 30 stay whole.
        if (teksti.size() > 30) {
            MsgBox(QStringLiteral("Tilinnimeen mahtuu enintään 30 merkkiä, katkaisen tilinnimen."));
            g.SetText(teksti.left(30));
        }
        break;
    case 3: {
        const QString iso = teksti.toUpper();
        if (!(iso.isEmpty() || iso == QStringLiteral("S") || iso == QStringLiteral("T") || iso == QStringLiteral("2") ||
              iso == QStringLiteral("Y"))) {
            // The hint window is modeless and opened before the message, so the explanation of the
            // codes stays on screen after the message is closed. The focus then goes back to the
            // grid for the correction.
            NaytaVinkkiTaseErittelyyn();
            MsgBox(QStringLiteral("Syötä Tase-erittely-sarakkeeseen jokin merkeistä S, T, 2 tai Y tai jätä se tyhjäksi:"));
            g.setFocus();
            peru = 1;
            return;
        }
        break;
    }
    default:
        break;
    }
    // Outer spaces are removed from every accepted text, so " 1910 " is kept as "1910".
    g.SetText(g.Text().trimmed());
}

// Tab and Enter run over columns 0 to 2 (4 too) to the next row's number;
// Shift+Tab back.
void formTilikartta::nappain(int& koodi, int vaihto)
{
    DataGrid& g = *gridTilikartta;
    const bool shift = vaihto & vbShiftMask;
    // Enter is treated as Tab only without Shift; Shift+Enter is left to the grid.
    if (koodi == vbKeyReturn && !shift) koodi = vbKeyTab;
    if (koodi != vbKeyTab) return;
    // The key counts as handled even where no move follows, as with Shift+Tab in the first cell of
    // the first row.
    koodi = 0;
    const int col = g.Col();
    if (!shift) {
        if (col == 2 || col == kSarakkeita - 1) {
            const int rivi = g.RiviIndeksi();
            // The new row has no row after it to move to, so the cursor only returns to its number
            // column.
            if (g.OllaanLisaysrivilla()) g.SetCol(0);
            else g.SiirryRiville(rivi + 1, 0);
        } else {
            g.SetCol(col + 1);
        }
    } else if (col > 0) {
        // Going back passes through every column, 4 and 3 included. Only the step to the previous
        // row lands on the name column.
        g.SetCol(col - 1);
    } else if (g.RiviIndeksi() > 0) {
        g.SiirryRiville(g.RiviIndeksi() - 1, 2);
    }
}

void formTilikartta::kirjoitaAlvKoodi(const QString& koodi)
{
    // The cursor is moved to the VAT column first, so the code picked from the menu goes to the
    // current account whichever cell the user was in.
    gridTilikartta->SetCol(1);
    gridTilikartta->Columns(1).SetText(koodi);
}

void formTilikartta::menuMuokkaaLisaa_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuMuokkaaLisaa_Click"), [&] {
        // The number window sets this only on OK and leaves it alone on cancel, so it must be 0
        // before the window is shown.
        gTilejaLisatty = 0;
        formLisaaTiliNumero* d = Lataa<formLisaaTiliNumero>();
        d->AsetaTietokanta(&istunto_.db());
        // The window does not empty its box itself, so a number from an earlier use could still be
        // there.
        d->textTilinumero->clear();
        d->Show(vbModal);
        if (!gTilejaLisatty) return;
        // The number is read from the window after it has closed, and cleaned before it is stored
        // and searched for.
        const QString numero = fe_IlmanRivinvaihtoja(d->textTilinumero->text()).trimmed();
        // An unfinished edit in the grid is dropped before the account is added and the grid bound
        // anew.
        gridTilikartta->CancelEdit();
        LisaaTiliKarttaan(istunto_, {numero, QString(), QString(), QString(), QString()});
        // Returns to number order and reads the chart again, so that the added account is in the
        // recordset and can be found.
        sido(kNumerojarjestys, false);
        // Quotes in the number are doubled, since it stands inside a quoted text in the search
        // condition.
        rs_->FindFirst(QStringLiteral("Tilinumero = '") + QString(numero).replace(QLatin1Char('\''), QStringLiteral("''")) +
                       QLatin1Char('\''));
        gridTilikartta->Refresh();
    });
}

// Deletes the current account unless TilinPoistonEste gives a reason against it, which is then
// shown. The menu and the grid's Delete key both end up here.
void formTilikartta::menuMuokkaaPoista_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuMuokkaaPoista_Click"), [&] {
        DataGrid& g = *gridTilikartta;
        // The pending new row has no stored record, so there is nothing to delete.
        if (g.OllaanLisaysrivilla() || g.Bookmark().isNull()) return;
        // The row is remembered before CancelEdit and the recordset is then placed on it, so the
        // deletion hits the row the user saw as current.
        const QVariant kirjanmerkki = g.Bookmark();
        g.CancelEdit();
        rs_->SetBookmark(kirjanmerkki.toLongLong());
        // Read before the deletion, because the announcement at the end needs the number when the
        // record no longer exists.
        const QString numero = rs_->Arvo(0).toString();
        const QString este = TilinPoistonEste(istunto_.db(), numero);
        if (!este.isEmpty()) {
            MsgBox(este, vbExclamation);
            return;
        }
        rs_->Delete();
        // A deleted record cannot stay current. From 1000, 1910 and 1930, deleting 1910 moves to
        // 1930; deleting 1930 runs past the end and MoveLast returns to 1910. With no accounts
        // left the position stays at the end.
        rs_->MoveNext();
        if (rs_->Eof() && rs_->RecordCount() > 0) rs_->MoveLast();
        g.Refresh();
        istunto_.Ilmoita({Muutos::Rivit, QStringLiteral("Tilikartta"), {numero}});
    });
}

// Looks for a number that occurs more than once and shows one at a time, so the user corrects it
// and runs the command again until no duplicate is found.
void formTilikartta::menuMuokkaaVertaa_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuMuokkaaVertaa_Click"), [&] {
        gridTilikartta->CancelEdit();
        sido(kNumerojarjestys, false);
        if (rs_->RecordCount() == 0) return;
        const QString tupla = EnsimmainenTuplanumero(istunto_.db());
        if (tupla.isEmpty()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei virheitä.")), vbInformation);
            return;
        }
        rs_->MoveFirst();
        int nahty = 0;
        // Stops at the second row with the number, so the cursor stands on the repeated account
        // and not on its first occurrence. With 1000, 1910, 1910 and 1930 that is the third row.
        while (!rs_->Eof()) {
            if (rs_->Arvo(0).toString() == tupla && ++nahty == 2) break;
            rs_->MoveNext();
        }
        gridTilikartta->Refresh();
        // The beep sounds only if the user's setting asks for it.
        if (gAanimerkki) QApplication::beep();
        MsgBox(KielelleRuu(QStringLiteral("Löytyi virhe. Korjaa ja vertaa uudelleen.")), vbExclamation);
    });
}

void formTilikartta::menuMuokkaaLihavointi_Click()
{
    QFont f = gridTilikartta->font();
    // The new caption names the opposite of what is done now: once the text turns bold, the entry
    // offers to remove it. Both sides of the comparison go through the same translation.
    const bool lihavaksi = menuMuokkaaLihavointi->text() == KielelleRuu(QStringLiteral("L&ihavoi teksti"));
    menuMuokkaaLihavointi->setText(KielelleRuu(lihavaksi ? QStringLiteral("Poista l&ihavointi") : QStringLiteral("L&ihavoi teksti")));
    f.setBold(!f.bold());
    gridTilikartta->setFont(f);
}

void formTilikartta::menuMuokkaaEtsi_Click() { Lataa<formEtsiTilikartasta>()->Show(vbModeless); }
void formTilikartta::menuMuokkaaLajittele_Click() { Lataa<formLajitteleTilikartta>()->Show(vbModeless); }

// Moves to the first account whose field matches the pattern, counted from the start of the chart
// and not from the current row. It gives false for an unknown field, an empty chart or no match;
// if the search was made without a match, the earlier row is current again.
bool formTilikartta::EtsiEnsimmainen(const QString& kentta, const QString& kuvio)
{
    gridTilikartta->Update();
    const int i = rs_->KentanIndeksi(kentta);
    if (i < 0 || rs_->RecordCount() == 0) return false;
    // A bookmark is taken only when the recordset stands on a record and is not editing. The value
    // -1 means there is no row to return to, and the first one is used instead.
    const Kirjanmerkki vanha = rs_->EditMode() == MuokkausTila::Ei && !rs_->Eof() && !rs_->Bof() ? rs_->Bookmark() : -1;
    for (rs_->MoveFirst(); !rs_->Eof(); rs_->MoveNext()) {
        if (JetLike(rs_->Arvo(i).toString(), kuvio)) {
            gridTilikartta->Refresh();
            return true;
        }
    }
    if (vanha >= 0) rs_->SetBookmark(vanha);
    else rs_->MoveFirst();
    gridTilikartta->Refresh();
    return false;
}

// The query stays in kysely_ after this, so a later print, copy or paste uses the chosen order
// too.
void formTilikartta::Lajittele(const QString& kysely)
{
    gridTilikartta->CancelEdit();
    sido(kysely, false);
}

// Asks before a chart is replaced. An empty chart holds nothing to lose, so it gives true without
// a question.
bool formTilikartta::korvataanko(const QString& kysymys)
{
    if (rs_->RecordCount() == 0) return true;
    if (gAanimerkki) QApplication::beep();
    const bool ok = MsgBox(KielelleRuu(kysymys), vbOKCancel + vbExclamation) == vbOK;
    // Draws the window again at once, before the caller starts the replacing.
    repaint();
    return ok;
}

void formTilikartta::menuTiedostoUusi_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuTiedostoUusi_Click"), [&] {
        if (!korvataanko(QStringLiteral("Tilikartta on jo auki. Korvataanko uudella?"))) return;
        SuljeTkaTprTietokannat();
        AloitaUusiTilikartta(istunto_);
        // The new chart starts on a pending row with the cursor in the number column, ready for
        // typing the first account.
        sido(kNumerojarjestys, true);
        gridTilikartta->SetCol(0);
    });
}

void formTilikartta::menuTiedostoKopioiWinTka_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuTiedostoKopioiWinTka_Click"), [&] {
        if (!korvataanko(QStringLiteral("Tilikartta on jo olemassa. Korvataanko uudella?"))) return;
        // A false result ends the command here, and the grid keeps its present binding.
        if (!KopioiWindowsTilikartta(istunto_)) return;
        sido(kNumerojarjestys, true);
        gridTilikartta->SetCol(1);
    });
}

void formTilikartta::menuTiedostoLueMallitilikartta_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuTiedostoLueMallitilikartta_Click"), [&] {
        if (!korvataanko(QStringLiteral("Tilikartta on jo olemassa. Korvataanko uudella?"))) return;
        if (!LueMallitilikartta(istunto_)) return;
        // The plain table name is used as the query, so the rows appear without a sort order of
        // their own. menuTiedTulPaperille_Click has to allow for this value of kysely_.
        sido(QStringLiteral("Tilikartta"), false);
        gridTilikartta->SetCol(1);
    });
}

void formTilikartta::menuTiedostoTallennaDOS_Click()
{
    gridTilikartta->Update();
    TallennaDOStilikartaksi(istunto_);
}

void formTilikartta::menuTiedTulPaperille_Click()
{
    gridTilikartta->Update();
    // After a model chart has been read, kysely_ is only the table name. It is written out as a
    // SELECT here, since printing is given a full query.
    TulTkaPap(istunto_.db(), kysely_ == QStringLiteral("Tilikartta") ? QStringLiteral("SELECT * FROM Tilikartta") : kysely_);
}

void formTilikartta::menuTiedTulLeikeTab_Click()
{
    Suojaa(0, QString(), QStringLiteral("menuTiedTulLeikeTab_Click"), [&] {
        gridTilikartta->Update();
        // The copy reads its own snapshot with the same query, so going through the rows does not
        // move the user's place in the grid.
        Tietue kopio(istunto_.db(), kysely_, TietueTyyppi::Snapshot);
        se_RsLeikepoydalle(kopio);
    });
}

// Finds the next or previous account whose VAT code contains "10" and goes round at the end of the
// chart. If 1910 and 3010 have such codes, the next one after 3010 is 1910.
void formTilikartta::etsi10(bool seuraava)
{
    Suojaa(0, QString(), seuraava ? QStringLiteral("mnuEtsiSeuraavaALV10_Click") : QStringLiteral("mnuEtsiEdellinenALV10_Click"),
           [&] {
               gridTilikartta->Update();
               const QString ehto = QStringLiteral("ALVtunnus like '*10*'");
               const bool riviOn = rs_->EditMode() == MuokkausTila::Ei && !rs_->Eof() && !rs_->Bof();
               const Kirjanmerkki vanha = riviOn ? rs_->Bookmark() : -1;
               // The relative search needs a current record to start from. On the new row or
               // outside the records it is skipped, and the search begins at the first or last
               // match.
               if (riviOn) seuraava ? rs_->FindNext(ehto) : rs_->FindPrevious(ehto);
               if (!riviOn || rs_->NoMatch()) seuraava ? rs_->FindFirst(ehto) : rs_->FindLast(ehto);
               // No account matched even from the end of the chart, so the earlier row is made
               // current again.
               if (rs_->NoMatch() && vanha >= 0) rs_->SetBookmark(vanha);
               gridTilikartta->Refresh();
           });
}

void formTilikartta::mnuEtsiSeuraavaALV10_Click() { etsi10(true); }
void formTilikartta::mnuEtsiEdellinenALV10_Click() { etsi10(false); }

void formTilikartta::mnuKopioiLeikepALV10_Click()
{
    Suojaa(0, QString(), QStringLiteral("mnuKopioiLeikepALV10_Click"), [&] {
        gridTilikartta->Update();
        Tietue kopio(istunto_.db(), kysely_, TietueTyyppi::Snapshot);
        // With an empty chart neither the file nor the clipboard is touched.
        if (kopio.RecordCount() == 0) return;
        QString teksti = QStringLiteral("Tilikartta: ") + lablTilikausi->text() + QStringLiteral("\r\n") +
                         QStringLiteral("Tilit, joiden ALV-koodissa esiintyy 10:\r\n\r\n");
        for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
            const QString koodi = kopio.Arvo(1).toString();
            // The same test as in etsi10: "10" anywhere in the code is enough.
            if (!koodi.contains(QStringLiteral("10"))) continue;
            teksti += va(kopio.Arvo(0).toString(), 10) + va(koodi, 10) + kopio.Arvo(2).toString() + QStringLiteral("\r\n");
        }
        se_NaytaTekstiTyotiedostona(YritysKansioPolku(), QStringLiteral("~ALV10tilit.txt"), teksti);
        AsetaLeikepoytaTeksti(teksti);
    });
}

// Switches the window between its use as a step of the wizard and its normal use. While the button
// for going on is shown, the work-phase menu is hidden, so the user cannot leave the sequence
// through it. The menu is found by object name, because its caption depends on the language.
void formTilikartta::AsetaJatkotila(bool paalla)
{
    cmndJatka->setVisible(paalla);
    menuJatka->setVisible(paalla);
    for (QAction* a : Valikkorivi()->actions())
        if (a->menu() && a->menu()->objectName() == QStringLiteral("menuTyovaihe")) a->setVisible(!paalla);
}

// Appends the clipboard's rows (TAB-separated fields in the chart's field
// order) as new accounts after the paste routine's question; the last
// account becomes current. Numeric columns the text left empty get 0, as a
// keyed account has, in the same transaction.
void formTilikartta::mnuMuokkaaLiita_Click()
{
    Suojaa(0, QString(), QStringLiteral("mnuMuokkaaLiita_Click"), [&] {
        gridTilikartta->CancelEdit();
        // The grid lets go of its recordset before rows are added through another one; sido binds
        // it again afterwards.
        gridTilikartta->AsetaTietue(nullptr);
        bool liitetty = false;
        {
            IstunnonTapahtuma t(istunto_);
            Tietue rs(istunto_.db(), kysely_);
            // A false result skips both the filling of zeros and Vahvista, so the transaction is
            // confirmed only for a paste that took place.
            liitetty = se_RsLeikepoydaltaKortistoon(rs);
            if (liitetty) {
                const std::vector<Kentta> k = istunto_.db().Kentat(QStringLiteral("Tilikartta"));
                // The limit is the same as in sido. The condition covers the whole table, but
                // values already there stay, since only empty ones are changed.
                for (size_t i = 6; i < k.size(); ++i)
                    istunto_.db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0 WHERE %1 IS NULL").arg(Lainaa(k[i].nimi)));
                t.Ilmoita({Muutos::Rivit, QStringLiteral("Tilikartta"), {}});
                t.Vahvista();
            }
        }
        // Done whether or not anything was pasted, because the grid was detached above and would
        // otherwise stay empty.
        sido(kysely_, false);
        // Row indexes start from 0: with 120 accounts the last is row 119.
        if (liitetty && rs_->RecordCount() > 0) gridTilikartta->SiirryRiville(rs_->RecordCount() - 1, 0);
    });
}

// The chart of the simple ledger program: the rows are appended as above,
// then VAT codes are derived from the names and rows without a number go,
// also when the paste question was answered No. Numbers that now occur
// twice are named (the paste does not check them).
void formTilikartta::mnuLiitaLeikepoydaltaKolvari_Click()
{
    Suojaa(0, QString(), QStringLiteral("mnuLiitaLeikepoydaltaKolvari_Click"), [&] {
        gridTilikartta->CancelEdit();
        gridTilikartta->AsetaTietue(nullptr);
        QStringList tuplat;
        {
            IstunnonTapahtuma t(istunto_);
            {
                Tietue rs(istunto_.db(), kysely_);
                // The result is ignored on purpose of the steps below, which run in either case.
                // The inner block closes this recordset before they change the same table.
                se_RsLeikepoydaltaKortistoon(rs);
            }
            const std::vector<Kentta> k = istunto_.db().Kentat(QStringLiteral("Tilikartta"));
            for (size_t i = 6; i < k.size(); ++i)
                istunto_.db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0 WHERE %1 IS NULL").arg(Lainaa(k[i].nimi)));
            // Runs after the rows are in the table and inside the same transaction, so the pasted
            // rows and their derived codes are confirmed together.
            tuplat = KolvarinAlvKoodit(istunto_.db(), false);
            t.Ilmoita({Muutos::Rivit, QStringLiteral("Tilikartta"), {}});
            t.Vahvista();
        }
        sido(kysely_, false);
        // Shown after the transaction has ended and the grid is bound again, so nothing is held
        // open while the user reads the list.
        if (!tuplat.isEmpty())
            MsgBox(KielelleRuu(QStringLiteral("Liitetyssä tilikartassa on sama tilinumero useammin kuin kerran:")) +
                       QLatin1Char('\n') + tuplat.join(QStringLiteral(", ")),
                   vbExclamation);
    });
}

// Goes on to the next step of the wizard only when the chart has at least one account. Otherwise
// it tells how to get a chart and stays in this window.
void formTilikartta::menuJatka_Click()
{
    gridTilikartta->Update();
    if (rs_->RecordCount() == 0) {
        MsgBox(QStringLiteral("Ennen kuin jatkat, määritä tilikartta. Käytä esimerkiksi toimintoja Tiedosto|Lue "
                              "mallitilikartta tai Tiedosto|Kopioi toisesta tilkaudesta."));
        return;
    }
    // The wizard's next step, the choice of the opening-balance method, shown modeless.
    SuoritaToiminto(QStringLiteral("formVelhoTava"));
}

void formTilikartta::cmndVinkkiTaseErittelyyn_Click() { NaytaVinkkiTaseErittelyyn(); }

// Shared by the printing entries that have no routine of their own: to the screen, evenly spaced
// to the clipboard, and the three that write to disk.
void formTilikartta::EiOle()
{
    MsgBox(QStringLiteral("Toimintoa ei ole\nsisällytetty tähän versioon."), vbInformation);
}

formVinkkiTaseErittelyyn::formVinkkiTaseErittelyyn(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVinkkiTaseErittelyyn"));
    setWindowTitle(QStringLiteral("Vinkki tase-erittelyn määrittelyyn"));
    auto* asettelu = new QVBoxLayout(this);
    const QStringList rivit = {
        QStringLiteral("Syötä Tase-erittely-sarakkeeseen jokin merkeistä S, T, 2 tai Y tai jätä se tyhjäksi:"),
        QStringLiteral("S = vain loppusaldot"),
        QStringLiteral("T = koko tilikauden kaikki tapahtumat ja loppusaldo"),
        QStringLiteral("2 = kahden viimeisen päiväkirjan tapahtumat ja loppusaldo"),
        QStringLiteral("Y = tilinavaussaldo, lisäykset yhtenä rivinä, vähennykset yhtenä rivinä ja loppusaldo"),
        QStringLiteral("tyhjä = ei tulosteta (yksitellen-erittelyyn)")};
    for (int i = 0; i < rivit.size(); ++i) {
        auto* l = new QLabel(rivit[i], this);
        // The object names run from Label1 to Label6, while the list starts from 0.
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        asettelu->addWidget(l);
    }
    KielelleFormi(this);
}

void NaytaVinkkiTaseErittelyyn()
{
    formVinkkiTaseErittelyyn* v = Lataa<formVinkkiTaseErittelyyn>();
    // Places the hint a little right of the middle of the active window and keeps its own height
    // position. For a window at x 100 and 1000 wide, x becomes 650. Without an active window it is
    // not moved.
    if (QWidget* ylin = QApplication::activeWindow()) v->move(ylin->x() + int(0.55 * ylin->width()), v->y());
    v->Show(vbModeless);
}

// Arranges the open windows of the work phase: the chart takes the left half of the area, and on
// the right the VAT rates go on top with the account frame below. Windows that are not loaded are
// left out and their places stay empty.
void TkaIkkunatSuositusasetelmaan()
{
    Suojaa(222, QString(), QStringLiteral("TkaIkkunatSuositusasetelmaan"), [] {
        QWidget* kartta = nullptr;
        QMdiArea* alue = nullptr;
        for (QWidget* w : LadatutIkkunat())
            if (w->objectName() == QStringLiteral("formTilikartta")) kartta = w;
        // Without a chart window inside an area there is nothing to measure by, so no window is
        // moved.
        if (!kartta) return;
        for (QWidget* w = kartta->parentWidget(); w; w = w->parentWidget())
            if ((alue = qobject_cast<QMdiArea*>(w))) break;
        if (!alue) return;
        // The size is taken from the viewport, the part of the area where its windows lie. With a
        // width of 1200, each half is 600.
        const int W = alue->viewport()->width(), H = alue->viewport()->height();
        const int korkeus = TwipeistaPikseleiksi(1900);
        auto aseta = [](QWidget* ikkuna, QRect r) {
            // The geometry is set on the frame window that surrounds the form, since a form inside
            // the area fills its frame.
            QWidget* k = Kehysikkuna(ikkuna);
            AsetaIkkunanTila(ikkuna, 0);
            k->setGeometry(r);
            k->show();
        };
        for (QWidget* w : LadatutIkkunat()) {
            if (w->objectName() == QStringLiteral("formAlvPros")) aseta(w, QRect(W / 2, 0, W / 2, korkeus));
            // The top edge equals the height of the window above and the height is what remains,
            // so the two meet without a gap and end at the bottom of the area.
            if (w->objectName() == QStringLiteral("formTilirunko")) aseta(w, QRect(W / 2, korkeus, W / 2, H - korkeus));
        }
        // The chart is placed and shown last, after the windows beside it.
        aseta(kartta, QRect(0, 0, W / 2, H));
    });
}
