/*
 * Edits a model chart of accounts in a grid over the Tilikartta table of a work database, and
 * reads and writes it as a chart file. The constructor builds the widgets and menus and then runs
 * Form_Load, which opens the database; sido binds a query to the grid. That query, kysely_, is
 * reused by searches, reports, printing and pasting, so they follow the order on screen. Commands
 * call the grid's Update or CancelEdit before they touch the data. gTilikarttaMuutettu carries the
 * unsaved state from edits to saakoKorvata, which asks before the chart is replaced or closed.
 */
#include "chart/formTilikartta2.h"

#include "chart/alvkoodi.h"
#include "chart/alvkoodivalikko.h"
#include "chart/dostilikartta.h"
#include "chart/formEtsiTilikartasta.h"
#include "chart/mallikartta.h"
#include "chart/ristiintarkistus.h"
#include "chart/tilikartta.h"
#include "chart/tilikarttatied.h"
#include "chart/tilinumero.h"
#include "chart/tilityokalut.h"
#include "chart/tkatulosteet.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "company/ulkoasu.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/tietuemuokkaus.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// 0 means no unsaved edits, -1 means the chart has changed. Grid edits set it through AfterUpdate;
// commands that change the table past the grid must set it themselves, or saakoKorvata lets their
// changes go without asking.
int gTilikarttaMuutettu = 0;

namespace {
// Serves as the window's object name, as the module name given to Suojaa, and as the title suffix
// in debug mode.
const QString kModuuli = QStringLiteral("formTilikartta2");
// The order used after loading, clearing or replacing the chart. The duplicate check also returns
// to it, which brings equal numbers next to each other.
const QString kNumerojarjestys = QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero");

// The menu owns the action; the returned pointer is for connecting it or changing it later.
QAction* kohta(QMenu* m, const QString& nimi, const QString& otsikko)
{
    QAction* a = m->addAction(otsikko);
    a->setObjectName(nimi);
    return a;
}

QPushButton* nappi(QWidget* isa, const char* nimi, const QString& otsikko)
{
    auto* b = new QPushButton(otsikko, isa);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
}

// The installation's web addresses of the editor's web entries.
QString osoite(const QString& avain, const QString& oletus)
{
    // A missing setting and an empty one give the same result, the built-in default, so an
    // installation can redirect a page but cannot blank it out.
    const QString s = LuePerustieto(QStringLiteral("yleinen"), avain);
    return s.isEmpty() ? oletus : s;
}

void avaaNettisivu(const QString& url)
{
    if (!AvaaOletusohjelmalla(url)) MsgBox(QStringLiteral("Nettisivua ei voitu avata:\n") + url, vbExclamation);
}
}  // namespace

// The order matters at the end: the grid, its columns and lblRivi must exist before Form_Load,
// because sido binds the recordset to the grid and paivitaRivi writes the label. The signals are
// connected earlier still, so handlers may run during loading; paivitaRivi therefore tolerates a
// missing recordset.
formTilikartta2::formTilikartta2(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(kModuuli);
    setWindowTitle(QStringLiteral("Tilikartan muokkaus"));
    lablTilikausi = new QLabel(QStringLiteral("Nimetön"), this);
    lablTilikausi->setObjectName(QStringLiteral("lablTilikausi"));
    lblRivi = new QLabel(this);
    lblRivi->setObjectName(QStringLiteral("lblRivi"));
    // Stays hidden until a Kolvari paste shows it; paivitaRivi keeps its text current meanwhile.
    lblRivi->setVisible(false);
    txtetsi = new QLineEdit(this);
    txtetsi->setObjectName(QStringLiteral("txtetsi"));
    cmdEdellinen = nappi(this, "cmdEdellinen", QStringLiteral("<< e&d"));
    cmdSeuraava = nappi(this, "cmdSeuraava", QStringLiteral("&seur >>"));
    cmdTulosjoukko = nappi(this, "cmdTulosjoukko", QStringLiteral("Tulos&joukko"));
    cmdRaportoiALV1014 = nappi(this, "cmdRaportoiALV1014", QStringLiteral("Raportoi ALV 10%"));
    cmdTutki = nappi(this, "cmdTutki", QStringLiteral("t&utki"));
    cmdEtsiEdellinenALV10 = nappi(this, "cmdEtsiEdellinenALV10", QStringLiteral("<< 1&0%"));
    cmdEtsiSeuraavaALV10 = nappi(this, "cmdEtsiSeuraavaALV10", QStringLiteral("&10% >>"));
    cmdEnd = nappi(this, "cmdEnd", QStringLiteral("End"));
    // Form_Load brings these back: the 10% and tutki buttons in debug mode, End in developer mode.
    for (QPushButton* b : {cmdTutki, cmdEtsiEdellinenALV10, cmdEtsiSeuraavaALV10, cmdEnd}) b->setVisible(false);
    gridTilikartta = new DataGrid(this);
    gridTilikartta->setObjectName(QStringLiteral("gridTilikartta"));
    // The order of these calls fixes the column numbers used elsewhere: sarakkeenTarkistus tests 0
    // for the number, 1 for the VAT code and 2 for the name, and the VAT menu writes to column 1.
    // Inserting a column means changing those numbers too.
    gridTilikartta->LisaaSarake(QStringLiteral("Tilinumero"), QStringLiteral("Tilinumero"), 960);
    gridTilikartta->LisaaSarake(QStringLiteral("ALV-koodi"), QStringLiteral("ALVtunnus"), 1320);
    gridTilikartta->LisaaSarake(QStringLiteral("Tilin nimi"), QStringLiteral("Tilinnimi"), 3570);
    gridTilikartta->LisaaSarake(QStringLiteral("Tase-erittely"), QStringLiteral("Oletusdebet"), 1140);
    gridTilikartta->LisaaSarake(QStringLiteral("Selitepakko"), QStringLiteral("Selitepakko"), 1230);
    gridTilikartta->SetAllowAddNew(true);
    gridTilikartta->SetAllowUpdate(true);
    // Rows are deleted through menuMuokkaaPoista_Click instead, which also moves the cursor off
    // the deleted row and marks the chart changed.
    gridTilikartta->SetAllowDelete(false);

    auto* ylarivi = new QHBoxLayout;
    ylarivi->addWidget(lablTilikausi);
    ylarivi->addStretch();
    ylarivi->addWidget(lblRivi);
    auto* haku = new QHBoxLayout;
    haku->addWidget(txtetsi, 1);
    for (QPushButton* b : {cmdEdellinen, cmdSeuraava, cmdTulosjoukko, cmdRaportoiALV1014, cmdTutki,
                           cmdEtsiEdellinenALV10, cmdEtsiSeuraavaALV10, cmdEnd})
        haku->addWidget(b);
    auto* a = new QVBoxLayout(this);
    a->addLayout(ylarivi);
    a->addLayout(haku);
    a->addWidget(gridTilikartta, 1);

    rakennaValikot();
    connect(cmdEdellinen, &QPushButton::clicked, this, &formTilikartta2::cmdEdellinen_Click);
    connect(cmdSeuraava, &QPushButton::clicked, this, &formTilikartta2::cmdSeuraava_Click);
    connect(cmdTulosjoukko, &QPushButton::clicked, this, &formTilikartta2::cmdTulosjoukko_Click);
    connect(cmdRaportoiALV1014, &QPushButton::clicked, this, &formTilikartta2::cmdRaportoiALV1014_Click);
    connect(cmdTutki, &QPushButton::clicked, this, &formTilikartta2::cmdTutki_Click);
    SidoToimintoon(cmdEnd, QStringLiteral("Lopeta"));
    // sarakkeenTarkistus sets peru to 1 to refuse the edit and leaves it untouched to accept it.
    connect(gridTilikartta, &DataGrid::BeforeColUpdate, this,
            [this](int c, const QVariant& v, int& peru) { sarakkeenTarkistus(c, v, peru); });
    connect(gridTilikartta, &DataGrid::AfterUpdate, this, [] { gTilikarttaMuutettu = -1; });
    connect(gridTilikartta, &DataGrid::RowColChange, this, [this] { paivitaRivi(); });
    // Lets code outside the window release its recordset. The grid holds only a raw pointer to
    // rs_, so it is detached before rs_ is destroyed; a half-finished edit is dropped first
    // because it would have no record to go to.
    AsetaTkaLahteidenSulkija(QStringLiteral("tka2"), [this] {
        gridTilikartta->CancelEdit();
        gridTilikartta->AsetaTietue(nullptr);
        rs_.reset();
    });
    AsetaTilikarttaKohde(QStringLiteral("tka2"), this);
    Form_Load();
}

formTilikartta2::~formTilikartta2()
{
    AsetaTkaLahteidenSulkija(QStringLiteral("tka2"), nullptr);
    // Cleared only while the registration still points here, so closing this window does not
    // remove another window that has since registered under the same key.
    if (Tilikarttakohde(QStringLiteral("tka2")) == this) AsetaTilikarttaKohde(QStringLiteral("tka2"), nullptr);
    // The grid is a child widget and is deleted by the base class destructor, after the member rs_
    // is already gone. Detaching it here keeps it from holding a dangling pointer in between.
    gridTilikartta->AsetaTietue(nullptr);
}

void formTilikartta2::rakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(t, QStringLiteral("menuTiedostoUusi"), QStringLiteral("&Uusi...")), &QAction::triggered, this,
            &formTilikartta2::menuTiedostoUusi_Click);
    connect(kohta(t, QStringLiteral("menuTiedostoKopioiWinTka"), QStringLiteral("&Pohjaksi tilikausitietokannan tilikartta...")),
            &QAction::triggered, this, &formTilikartta2::menuTiedostoKopioiWinTka_Click);
    connect(kohta(t, QStringLiteral("menuTiedostoLueMallitilikartta"), QStringLiteral("Avaa &mallitilikartta...")),
            &QAction::triggered, this, &formTilikartta2::menuTiedostoLueMallitilikartta_Click);
    connect(kohta(t, QStringLiteral("mnuTiedostoTallenna"), QStringLiteral("&Tallenna")), &QAction::triggered, this,
            &formTilikartta2::mnuTiedostoTallenna_Click);
    connect(kohta(t, QStringLiteral("menuTiedostoTallennaDOS"), QStringLiteral("Tallenna &nimellä...")),
            &QAction::triggered, this, &formTilikartta2::menuTiedostoTallennaDOS_Click);
    QMenu* tulosta = t->addMenu(QStringLiteral("Tu&losta"));
    tulosta->setObjectName(QStringLiteral("menuTiedostoTulosta"));
    connect(kohta(tulosta, QStringLiteral("menuTiedTulPaperille"), QStringLiteral("&Paperille")), &QAction::triggered,
            this, [this] {
                // Printing reads the table through kysely_, not the grid, so a pending edit must
                // be written first to appear on paper.
                gridTilikartta->Update();
                TulTkaPap2(*db_, kysely_, lablTilikausi->text());
            });
    connect(kohta(tulosta, QStringLiteral("menuTiedTulLeikeTab"), QStringLiteral("L&eikepöydälle (tab)")),
            &QAction::triggered, this, [this] {
                gridTilikartta->Update();
                // A recordset of its own, so reading the rows for the clipboard leaves the
                // position of rs_, and with it the user's current row, alone.
                Tietue kopio(*db_, kysely_, TietueTyyppi::Snapshot);
                se_RsLeikepoydalle(kopio);
            });
    t->addSeparator();
    connect(kohta(t, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Sulje muokkaustila")), &QAction::triggered,
            this, &formTilikartta2::menuTiedostoLopeta_Click);
    QAction* end = kohta(t, QStringLiteral("mnuEnd"), QStringLiteral("&End"));
    SidoToimintoon(end, QStringLiteral("Lopeta"));
    end->setVisible(gKehittajaTila);

    QMenu* m = mb->addMenu(QStringLiteral("&Muokkaa"));
    m->setObjectName(QStringLiteral("menuMuokkaa"));
    connect(kohta(m, QStringLiteral("menuMuokkaaLisaa"), QStringLiteral("&Lisää...")), &QAction::triggered, this,
            &formTilikartta2::menuMuokkaaLisaa_Click);
    connect(kohta(m, QStringLiteral("menuMuokkaaPoista"), QStringLiteral("&Poista")), &QAction::triggered, this,
            &formTilikartta2::menuMuokkaaPoista_Click);
    m->addSeparator();
    connect(kohta(m, QStringLiteral("mnuMuokkaaKopioi"), QStringLiteral("&Kopioi leikepöydälle")), &QAction::triggered,
            this, [this] {
                gridTilikartta->Update();
                Tietue kopio(*db_, kysely_, TietueTyyppi::Snapshot);
                se_RsLeikepoydalle(kopio);
            });
    connect(kohta(m, QStringLiteral("mnuMuokkaaLiita"), QStringLiteral("Liit&ä leikepöydältä")), &QAction::triggered,
            this, &formTilikartta2::mnuMuokkaaLiita_Click);
    connect(kohta(m, QStringLiteral("mnuLiitaLeikepoydaltaKolvari"), QStringLiteral("Liitä leikepöydältä Kolvari")),
            &QAction::triggered, this, &formTilikartta2::mnuLiitaLeikepoydaltaKolvari_Click);
    m->addSeparator();
    connect(kohta(m, QStringLiteral("menuMuokkaaEtsi"), QStringLiteral("&Etsi...")), &QAction::triggered, this,
            [] { Lataa<formEtsiTilikartasta>()->Show(vbModeless); });
    connect(kohta(m, QStringLiteral("menuMuokkaaLajittele"), QStringLiteral("&Järjestä...")), &QAction::triggered, this,
            [] { Lataa<formLajitteleTilikartta>()->Show(vbModeless); });
    connect(kohta(m, QStringLiteral("mnuPoista5NumeroisetTilinumerot"), QStringLiteral("Poista 5-numeroiset tilinumero")),
            &QAction::triggered, this, &formTilikartta2::mnuPoista5NumeroisetTilinumerot_Click);
    connect(kohta(m, QStringLiteral("menuMuokkaaVertaa"), QStringLiteral("Tarkista tuplanumerot")), &QAction::triggered,
            this, &formTilikartta2::menuMuokkaaVertaa_Click);
    connect(kohta(m, QStringLiteral("menuMuokkaaRistiintarkistus"), QStringLiteral("&Tarkista kartta ja runko")),
            &QAction::triggered, this, [this] {
                gridTilikartta->Update();
                RistiintarkistaKarttaJaRunko2(lablTilikausi->text());
            });
    menuMuokkaaLihavointi = kohta(m, QStringLiteral("menuMuokkaaLihavointi"), QStringLiteral("L&ihavoi teksti"));
    connect(menuMuokkaaLihavointi, &QAction::triggered, this, [this] {
        QFont f = gridTilikartta->font();
        f.setBold(!f.bold());
        gridTilikartta->setFont(f);
        // The caption names what the next click will do: once the font is bold it offers to remove
        // the bold.
        menuMuokkaaLihavointi->setText(KielelleRuu(f.bold() ? QStringLiteral("Poista l&ihavointi")
                                                            : QStringLiteral("L&ihavoi teksti")));
    });
    connect(kohta(m, QStringLiteral("mnuRaportoiALV1014"), QStringLiteral("Raportoi Muistioon ALV 10% -> 14% tilit")),
            &QAction::triggered, this, &formTilikartta2::cmdRaportoiALV1014_Click);

    menuALVkoodit = mb->addMenu(QStringLiteral("&ALV-koodit"));
    // A chosen code goes into the VAT column of the current row, whichever column the cursor was
    // in.
    RakennaALVkoodiValikko(menuALVkoodit, AlvValikonMuoto::Mallikartta, [this](const QString& k) {
        gridTilikartta->SetCol(1);
        gridTilikartta->Columns(1).SetText(k);
    });
    const QString alvSivu = QStringLiteral("https://www.tamlor.fi/alv-koodit-ja-niiden-kohdistuminen-oma-aloitteiselle-veroilmoitukselle/");
    connect(kohta(menuALVkoodit, QStringLiteral("mnuNettiSivuAlvKoodeista"), QStringLiteral("Nettisivu ALV-koodeista")),
            &QAction::triggered, this, [alvSivu] { avaaNettisivu(osoite(QStringLiteral("AlvKoodienKohdistuminenOsoite"), alvSivu)); });
    // Shares its setting with the entry above, so changing that one address redirects both.
    connect(kohta(menuALVkoodit, QStringLiteral("mmnuALVkooditNetissa"),
                  QStringLiteral("Nettisivu ALV koodeista ja kohdistuminen oma-aloitteisten verojen veroilmoitukselle")),
            &QAction::triggered, this, [alvSivu] { avaaNettisivu(osoite(QStringLiteral("AlvKoodienKohdistuminenOsoite"), alvSivu)); });

    QMenu* o = mb->addMenu(QStringLiteral("&Ohje"));
    o->setObjectName(QStringLiteral("menuOhje"));
    connect(kohta(o, QStringLiteral("mnuTilikartatNetissa"), QStringLiteral("Nettisivu, jolla tilikarttojen pdf-esikatselutulosteet")),
            &QAction::triggered, this, [] {
                avaaNettisivu(osoite(QStringLiteral("TilikartatNetissaOsoite"),
                                     QStringLiteral("https://www.tamlor.fi/kayttajalle/tilikartat/")));
            });
    // Each row gives object name, caption, action name and action argument. The strings are read
    // as UTF-8 because the captions contain Finnish letters.
    struct Ohje {
        const char *nimi, *otsikko, *toiminto, *argumentti;
    };
    for (const Ohje& h : {Ohje{"mnuOhjeRizaziv", "&Etätuki", "Etatuki", "1"},
                          Ohje{"mnuAvaaOhjekirja", "Avaa &ohjekirja", "se_AvaaNettipalvelu", "3"},
                          Ohje{"mnuTukisivutNetissa", "Tukisivut &netissä", "se_AvaaNettipalvelu", "0"},
                          Ohje{"mnuPaivitaOhjelmaNetista", "&Päivitä ohjelma netistä", "se_AvaaNettipalvelu", "1"},
                          Ohje{"menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta...", "formTietoja", ""}})
        SidoToimintoon(kohta(o, QString::fromUtf8(h.nimi), QString::fromUtf8(h.otsikko)), QString::fromUtf8(h.toiminto),
                       QString::fromUtf8(h.argumentti));
}

// AloitaUusiTilikartta2 gets the path before the same database is opened, and db_ must be set
// before sido, which dereferences it. The change flag is cleared last, so a freshly loaded window
// starts as unmodified.
void formTilikartta2::Form_Load()
{
    Suojaa(0, kModuuli, QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) {
            setWindowTitle(windowTitle() + QStringLiteral(" - ") + kModuuli);
            for (QPushButton* b : {cmdEtsiEdellinenALV10, cmdEtsiSeuraavaALV10, cmdTutki}) b->setVisible(true);
        }
        if (gKehittajaTila) cmdEnd->setVisible(true);
        AsetaRuudukkojenUlkoasu(this);
        AloitaUusiTilikartta2(TkaEditTietokanta());
        db_ = Tietokanta::Avaa(TkaEditTietokanta());
        sido(kNumerojarjestys);
        gTilikarttaMuutettu = 0;
    });
}

// Rebinds the grid to a new query. The grid is detached first because assigning rs_ destroys the
// old recordset the grid points to. Callers may pass kysely_ itself to reload in the current
// order; assigning it to itself is harmless. An empty result skips MoveFirst and leaves the grid
// with no rows.
void formTilikartta2::sido(const QString& kysely)
{
    gridTilikartta->AsetaTietue(nullptr);
    kysely_ = kysely;
    rs_ = std::make_unique<Tietue>(*db_, kysely_);
    if (rs_->RecordCount() > 0) rs_->MoveFirst();
    gridTilikartta->AsetaTietue(rs_.get());
    paivitaRivi();
}

void formTilikartta2::paivitaRivi()
{
    // rs_ is null after the source closer has run and while menuTiedostoUusi_Click empties the
    // tables, and a RowColChange may still arrive then.
    if (!rs_) return;
    const qint64 paikka = rs_->AbsolutePosition();
    // Positions count from zero, so the first of 120 rows shows as 1/120; with no current row the
    // position is -1 and the label reads 0/120.
    lblRivi->setText(QString::number(paikka + 1) + QStringLiteral("/") + QString::number(rs_->RecordCount()));
}

// Checks and normalises one cell before the grid accepts it. The text is trimmed first, and paths
// that neither refuse nor rewrite it fall through to the last line, which stores the trimmed form.
// Columns past the name get only the trimming.
void formTilikartta2::sarakkeenTarkistus(int sarake, const QVariant& vanha, int& peru)
{
    DataGrid& g = *gridTilikartta;
    const QString teksti = g.Text().trimmed();
    // An unchanged number is not checked, since it would be found in the table as its own row and
    // be refused as already in use.
    if (sarake == 0 && teksti != vanha.toString()) {
        const Tilinumerotulos t = TarkistaTilinumero(*db_, teksti);
        if (t != Tilinumerotulos::Kelpaa) {
            MsgBox(t == Tilinumerotulos::EiLuku ? TilinumeroEiLukuViesti() : TilinumeroKaytossaViesti(), vbExclamation);
            peru = 1;
            return;
        }
    } else if (sarake == 1) {
        const QString koodi = teksti.toUpper();
        // Stored in capitals before the check, so the text in the cell is the same one
        // ALVkoodinVirheet judged.
        g.SetText(koodi);
        const QString v = ALVkoodinVirheet(*db_, koodi);
        if (!v.isEmpty()) {
            MsgBox(v);
            peru = 1;
            return;
        }
        // Must leave here: the last line of the method would put back the text as typed, so "ab"
        // would replace the "AB" just written.
        return;
    } else if (sarake == 2 && teksti.size() > 30) {
        MsgBox(QStringLiteral("Tilinnimeen mahtuu enintään 30 merkkiä, katkaisen tilinnimen."));
        g.SetText(teksti.left(30));
        return;
    }
    g.SetText(teksti);
}

// Writes the chart to a file and returns true only if a path came back. An empty path leaves both
// the label and the change flag alone, so the chart still counts as unsaved. On success the label
// takes the new path, which the next plain save passes on as the current name.
bool formTilikartta2::tallenna(const QString& nykyinen)
{
    gridTilikartta->Update();
    const QString polku = TallennaDOStilikartaksi2(*db_, nykyinen);
    if (polku.isEmpty()) return false;
    lablTilikausi->setText(polku);
    gTilikarttaMuutettu = 0;
    return true;
}

// Yes saves through the file dialog (a cancelled dialog cancels the
// action), No goes on, Cancel keeps the chart as it is.
bool formTilikartta2::saakoKorvata()
{
    // Comes before the flag is tested: the flag is raised by the grid's AfterUpdate, so an edit
    // still open in a cell would otherwise be missed and lost without a question.
    gridTilikartta->Update();
    if (!gTilikarttaMuutettu) return true;
    const int v = MsgBox(KielelleRuu(QStringLiteral("Tilikarttaa on muokattu. Tallennetaanko muutokset?")),
                         vbYesNoCancel + vbQuestion);
    if (v == vbCancel) return false;
    if (v == vbYes) return tallenna(QString());
    return true;
}

void formTilikartta2::menuTiedostoUusi_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuTiedostoUusi_Click"), [&] {
        if (!saakoKorvata()) return;
        gridTilikartta->CancelEdit();
        // The grid lets go first, then the recordset is closed, so that the rows are not deleted
        // underneath an open recordset. sido reopens it on the emptied table.
        gridTilikartta->AsetaTietue(nullptr);
        rs_.reset();
        db_->Suorita(QStringLiteral("DELETE FROM Tilikartta"));
        // The VAT rates belong to the chart being discarded and go with it.
        db_->Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        sido(kNumerojarjestys);
        gTilikarttaMuutettu = 0;
        lablTilikausi->setText(QStringLiteral("Nimetön"));
    });
}

void formTilikartta2::menuTiedostoKopioiWinTka_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuTiedostoKopioiWinTka_Click"), [&] {
        if (!saakoKorvata()) return;
        if (KopioiWindowsTilikartta2(*db_)) {
            lablTilikausi->setText(QStringLiteral("Nimetön"));
            // Marked changed although nothing was typed: the copied chart has no chart file of its
            // own yet, so leaving it must raise the save question. A chart read from a file gets 0
            // instead, and its path as the label.
            gTilikarttaMuutettu = -1;
        }
        sido(kNumerojarjestys);
    });
}

void formTilikartta2::menuTiedostoLueMallitilikartta_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuTiedostoLueMallitilikartta_Click"), [&] {
        if (!saakoKorvata()) return;
        const QString polku = LueMallitilikartta2(*db_);
        if (!polku.isEmpty()) {
            lablTilikausi->setText(polku);
            gTilikarttaMuutettu = 0;
        }
        // Runs even when no file was read, so a cancelled choice also returns the grid to number
        // order.
        sido(kNumerojarjestys);
    });
}

// The label doubles as the current file name: it holds the path of the last load or save, or
// "Nimetön" for a chart that has none. Save As passes an empty name instead.
void formTilikartta2::mnuTiedostoTallenna_Click() { tallenna(lablTilikausi->text()); }
void formTilikartta2::menuTiedostoTallennaDOS_Click() { tallenna(QString()); }

void formTilikartta2::menuTiedostoLopeta_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuTiedostoLopeta_Click"), [&] {
        if (!saakoKorvata()) return;
        // Only after saakoKorvata, because saving still reads the chart through db_.
        SuljeTkaTprTietokannat2();
        SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
    });
}

void formTilikartta2::menuMuokkaaLisaa_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuMuokkaaLisaa_Click"), [&] {
        gridTilikartta->Update();
        // Tested after Update, since that may have just written the first row. Inserting needs a
        // current record, so an empty chart or a missing position ends here.
        if (rs_->RecordCount() == 0 || rs_->AbsolutePosition() < 0) return;
        se_RsLisaaEteen(*rs_);
        // The row goes in through the recordset and not through a grid edit, so the flag is set by
        // hand.
        gTilikarttaMuutettu = -1;
        gridTilikartta->Refresh();
    });
}

void formTilikartta2::menuMuokkaaPoista_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuMuokkaaPoista_Click"), [&] {
        DataGrid& g = *gridTilikartta;
        if (g.OllaanLisaysrivilla() || g.Bookmark().isNull() || rs_->RecordCount() == 0) return;
        // Taken before CancelEdit, so that the row the user was on is the one deleted even if
        // cancelling moves the cursor.
        const QVariant kirjanmerkki = g.Bookmark();
        g.CancelEdit();
        rs_->SetBookmark(kirjanmerkki.toLongLong());
        rs_->Delete();
        // Steps off the deleted record. If it was the third of three, this reaches the end and
        // MoveLast goes to the second; if it was the only one, the count is 0 and no further move
        // is tried.
        rs_->MoveNext();
        if (rs_->Eof() && rs_->RecordCount() > 0) rs_->MoveLast();
        gTilikarttaMuutettu = -1;
        g.Refresh();
    });
}

// Puts the chart in number order, dropping the user's sorting, and stops on the second row of the
// first number that occurs twice. Only one pair is reported at a time, so the check is repeated
// after each correction.
void formTilikartta2::menuMuokkaaVertaa_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("menuMuokkaaVertaa_Click"), [&] {
        gridTilikartta->Update();
        sido(kNumerojarjestys);
        if (rs_->RecordCount() == 0) return;
        const QString tupla = EnsimmainenTuplanumero(*db_);
        if (tupla.isEmpty()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei virheitä.")), vbInformation);
            return;
        }
        int nahty = 0;
        // With rows 1690, 1700, 1700 and the duplicate 1700, nahty becomes 1 on the second row and
        // 2 on the third, where the loop breaks and leaves the cursor. Field 0 is the first field
        // of SELECT *, so this relies on the account number being the table's first field.
        for (rs_->MoveFirst(); !rs_->Eof(); rs_->MoveNext())
            if (rs_->Arvo(0).toString() == tupla && ++nahty == 2) break;
        gridTilikartta->Refresh();
        MsgBox(TuplanumeroViesti(tupla), vbExclamation);
    });
}

void formTilikartta2::mnuMuokkaaLiita_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("mnuMuokkaaLiita_Click"), [&] {
        gridTilikartta->CancelEdit();
        gridTilikartta->AsetaTietue(nullptr);
        {
            // Paste and clean-up share one transaction, and Vahvista is reached only if both ran
            // through. The block ends before sido, so the temporary recordset and the transaction
            // are gone when the grid is bound again.
            Tapahtuma t(*db_);
            Tietue rs(*db_, kysely_);
            if (se_RsLeikepoydaltaKortistoon(rs)) {
                // Pasted rows can lack the opening amounts; both updates turn such nulls into
                // zeros across the whole table.
                db_->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0 WHERE Tilinavausdebet IS NULL"));
                db_->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0 WHERE Tilinavauskredit IS NULL"));
                gTilikarttaMuutettu = -1;
            }
            t.Vahvista();
        }
        sido(kysely_);
    });
}

// Pastes like mnuMuokkaaLiita_Click, but also converts the VAT codes inside the same transaction,
// so the rows and their codes are confirmed together. Repeated account numbers are only reported,
// after the grid is bound again; the message waits outside the block, so the transaction is not
// held open while the user reads it.
void formTilikartta2::mnuLiitaLeikepoydaltaKolvari_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("mnuLiitaLeikepoydaltaKolvari_Click"), [&] {
        gridTilikartta->CancelEdit();
        gridTilikartta->AsetaTietue(nullptr);
        QStringList tuplat;
        {
            Tapahtuma t(*db_);
            Tietue rs(*db_, kysely_);
            se_RsLeikepoydaltaKortistoon(rs);
            Tiimalasi tiimalasi;
            tuplat = KolvarinAlvKoodit(*db_, true);
            t.Vahvista();
        }
        gTilikarttaMuutettu = -1;
        sido(kysely_);
        lblRivi->setVisible(true);
        if (!tuplat.isEmpty())
            MsgBox(KielelleRuu(QStringLiteral("Liitetyssä tilikartassa on sama tilinumero useammin kuin kerran:")) +
                       QLatin1Char('\n') + tuplat.join(QStringLiteral(", ")),
                   vbExclamation);
    });
}

void formTilikartta2::mnuPoista5NumeroisetTilinumerot_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("mnuPoista5NumeroisetTilinumerot_Click"), [&] {
        gridTilikartta->Update();
        const QList<MallikartanTili> tilit = MallikartanTilit(*db_, kysely_);
        if (tilit.isEmpty()) return;
        // Shown before the question, so the user can look at the list while deciding. Answering
        // anything but yes leaves the grid bound as it was.
        se_NaytaTekstiTyotiedostona(gJuurenPolku, QStringLiteral("~5nroisettilit.txt"),
                                    ViisinumeroisetTeksti(tilit, lablTilikausi->text()));
        if (MsgBox(KielelleRuu(QStringLiteral("Poistetaanko 5-numeroiset tilinumerot?")), vbYesNo + vbQuestion,
                   KielelleRuu(QStringLiteral("POISTETAAN 5 NUMEROISET TILINUMEROT"))) != vbYes)
            return;
        gridTilikartta->AsetaTietue(nullptr);
        if (PoistaViisinumeroiset(*db_) > 0) gTilikarttaMuutettu = -1;
        sido(kysely_);
    });
}

// Looks for the next or previous row matching the search text, wrapping around the ends. The list
// is read with the grid's own query, so a list index is also a grid row. If nothing matches, the
// cursor stays where it is, and an empty chart skips the loop and its division by n.
void formTilikartta2::etsi(bool seuraava)
{
    Suojaa(0, kModuuli, seuraava ? QStringLiteral("cmdSeuraava_Click") : QStringLiteral("cmdEdellinen_Click"), [&] {
        gridTilikartta->Update();
        const QList<MallikartanTili> tilit = MallikartanTilit(*db_, kysely_);
        const qint64 nyt = rs_->AbsolutePosition();
        const QString haku = txtetsi->text();
        const qint64 n = tilit.size();
        for (qint64 k = 1; k <= n; ++k) {
            // With n = 5 and the cursor on row 3, forward visits 4, 0, 1, 2, 3 and backward 2, 1,
            // 0, 4, 3, so the current row is tried last. Adding 2n keeps the backward sum from
            // going negative. Without a current row, nyt = -1 makes forward start at row 0, while
            // backward counts from row 0 and starts at the last row.
            const qint64 i = seuraava ? (nyt + k) % n : ((nyt < 0 ? 0 : nyt) - k + 2 * n) % n;
            if (OsuukoHakuun(tilit[i], haku)) {
                gridTilikartta->SiirryRiville(int(i));
                paivitaRivi();
                return;
            }
        }
    });
}

void formTilikartta2::cmdSeuraava_Click() { etsi(true); }
void formTilikartta2::cmdEdellinen_Click() { etsi(false); }

// Writes the matches to a text file in grid order instead of moving the cursor. An empty chart
// ends silently, while a search without matches gets a message.
void formTilikartta2::cmdTulosjoukko_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("cmdTulosjoukko_Click"), [&] {
        gridTilikartta->Update();
        const QList<MallikartanTili> tilit = MallikartanTilit(*db_, kysely_);
        if (tilit.isEmpty()) return;
        const QString haku = txtetsi->text();
        const QString teksti = HakutulosTeksti(tilit, lablTilikausi->text(), haku);
        if (teksti.isEmpty()) {
            MsgBox(QStringLiteral("Ehdon '") + haku + QStringLiteral("' täyttäviä ei löytynyt"), vbExclamation,
                   QStringLiteral("EI LÖYTYNYT HAKUSANALLA ") + haku);
            return;
        }
        se_NaytaTekstiTyotiedostona(MallikartanTyokansio(), QStringLiteral("~tulosjoukko.txt"), teksti);
    });
}

void formTilikartta2::cmdRaportoiALV1014_Click()
{
    Suojaa(20241206, kModuuli, QStringLiteral("cmdRaportoiALV1014_Click"), [&] {
        gridTilikartta->Update();
        const QString teksti = Alv1014Raportti(*db_, kysely_, lablTilikausi->text());
        if (teksti.isEmpty()) return;
        se_NaytaTekstiTyotiedostona(MallikartanTyokansio(), QStringLiteral("~ALV10tilit.txt"), teksti);
        // The same text goes to the clipboard as well as the file, replacing what was there; an
        // empty report touches neither.
        se_TekstiLeikepoydalle(teksti);
    });
}

void formTilikartta2::cmdTutki_Click()
{
    Suojaa(0, kModuuli, QStringLiteral("cmdTutki_Click"), [&] {
        gridTilikartta->Update();
        const int i = TutkiTili(MallikartanTilit(*db_, kysely_));
        // A negative result means no row to go to, and control passes to the five-digit clean-up,
        // which asks before deleting. Otherwise the index is a grid row, as the list was read with
        // the grid's query.
        if (i < 0) {
            mnuPoista5NumeroisetTilinumerot_Click();
            return;
        }
        gridTilikartta->SiirryRiville(i);
        paivitaRivi();
    });
}

// Returns true with the grid on the first row whose field matches the pattern, searching from the
// top and not from the cursor. An unknown field or an empty chart gives false without moving. rivi
// is counted along with the recordset because the grid is moved by row number.
bool formTilikartta2::EtsiEnsimmainen(const QString& kentta, const QString& kuvio)
{
    gridTilikartta->Update();
    const int i = rs_->KentanIndeksi(kentta);
    if (i < 0 || rs_->RecordCount() == 0) return false;
    int rivi = 0;
    for (rs_->MoveFirst(); !rs_->Eof(); rs_->MoveNext(), ++rivi)
        if (JetLike(rs_->Arvo(i).toString(), kuvio)) {
            gridTilikartta->SiirryRiville(rivi);
            return true;
        }
    // The failed search ran past the last record, so the cursor is brought back to a real row.
    rs_->MoveFirst();
    gridTilikartta->Refresh();
    return false;
}

void formTilikartta2::Lajittele(const QString& kysely)
{
    // An unfinished edit is dropped here, not saved, before sido replaces the recordset. The new
    // query stays in kysely_, so later reports, searches and pastes follow this order too.
    gridTilikartta->CancelEdit();
    sido(kysely);
}
