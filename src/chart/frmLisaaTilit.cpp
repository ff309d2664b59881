/*
 * Lets the user choose accounts and VAT rates and the period databases whose charts are to receive
 * them, then hands both to AjaTilienLisays. TilienLisaysIkkuna holds the choice of target and the
 * remembered settings; its two derived windows supply the source, either a database shown in two
 * grids or a pair of csv files. Each derived constructor creates its own fields and layout before
 * it calls lataaAsetukset, so that saved values have fields to land in. On start the input is
 * checked, the settings are saved and the source is read into a Lisayslahde; the run follows, and
 * then the window closes.
 */
#include "chart/frmLisaaTilit.h"

#include "company/yritysovi.h"
#include "chart/tilienlisays.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/kielto.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/tilikausitietokanta.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/tietuemuokkaus.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The new widget is owned by isa. For a QLineEdit the text argument is passed over, so an edit
// field starts empty whatever teksti holds.
template <class T>
T* tee(QWidget* isa, const char* nimi, const QString& teksti = QString())
{
    auto* w = new T(isa);
    w->setObjectName(QString::fromLatin1(nimi));
    if constexpr (!std::is_same_v<T, QLineEdit>) w->setText(teksti);
    return w;
}

const QString kKansionOtsikko = QStringLiteral("Mene kansioon, jonka alla oleviin lisätään tilit, ja paina Avaa");
const QString kKptSuodatin = QStringLiteral("Tilinlisäystietokannat (*.kpt)|*.kpt||");
}  // namespace

// The asetukset argument is a bare file name, joined here to the folder that
// fe_AikaleimaTyontekijakansio() gives. The shared fields are created but not laid out: a derived
// constructor places the target fields through kohdeKehys() and must add cmdAloita and cmdPeruuta
// to its own layout.
TilienLisaysIkkuna::TilienLisaysIkkuna(const QString& nimi, const QString& otsikko, const QString& asetukset,
                                       QWidget* parent)
    : Lomake(parent), asetukset_(fe_AikaleimaTyontekijakansio() + asetukset)
{
    setObjectName(nimi);
    setWindowTitle(otsikko);
    optYhteen = tee<QRadioButton>(this, "optYhteen", QStringLiteral("vain tietokantaan"));
    optKaikkiin = tee<QRadioButton>(this, "optKaikkiin", QStringLiteral("kaikkiin kansiossa"));
    optTeksti = tee<QRadioButton>(this, "optTeksti", QStringLiteral("kaikkiin kansiossa"));
    // Gives kohde() a checked button even when no settings have been read. The three buttons share
    // one parent, so Qt keeps them mutually exclusive.
    optYhteen->setChecked(true);
    txtYhteenQop = tee<QLineEdit>(this, "txtYhteenQop");
    txtKaikkiinHakemisto = tee<QLineEdit>(this, "txtKaikkiinHakemisto");
    txtTekstiHakemisto = tee<QLineEdit>(this, "txtTekstiHakemisto");
    txtTekstiTeksti = tee<QLineEdit>(this, "txtTekstiTeksti");
    cmdSelaaYhteenQop = tee<QPushButton>(this, "cmdSelaaYhteenQop", QStringLiteral("&Selaa..."));
    cmdSelaaKaikkiin = tee<QPushButton>(this, "cmdSelaaKaikkiin", QStringLiteral("Selaa..."));
    cmdSelaaTeksti = tee<QPushButton>(this, "cmdSelaaTeksti", QStringLiteral("Selaa..."));
    cmdAloita = tee<QPushButton>(this, "cmdAloita", QStringLiteral("&Aloita !"));
    cmdPeruuta = tee<QPushButton>(this, "cmdPeruuta", QStringLiteral("&Peruuta"));
    connect(cmdSelaaYhteenQop, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtYhteenQop, gJuurenPolku, KielelleRuu(QStringLiteral("Mihin qop-tietokantaan tilit lisätään?")),
                           KielelleRuu(QStringLiteral("Tilikausitietokannat")), QStringLiteral("qop"));
    });
    connect(cmdSelaaKaikkiin, &QPushButton::clicked, this,
            [this] { se_ValitseHakemisto(txtKaikkiinHakemisto, gJuurenPolku, KielelleRuu(kKansionOtsikko)); });
    connect(cmdSelaaTeksti, &QPushButton::clicked, this,
            [this] { se_ValitseHakemisto(txtTekstiHakemisto, gJuurenPolku, KielelleRuu(kKansionOtsikko)); });
    // The call is made at click time, when the object is fully built, so it reaches the derived
    // window's cmdAloita_Click. The derived classes therefore make no connection of their own for
    // this button.
    connect(cmdAloita, &QPushButton::clicked, this, [this] { cmdAloita_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
}

// Builds the target group for a derived window to put in its layout. Adding the widgets to the
// grid layout moves them from the window to the group box; all three radio buttons move together,
// which keeps them excluding one another.
QWidget* TilienLisaysIkkuna::kohdeKehys()
{
    auto* kehys = new QGroupBox(QStringLiteral("Minkä tilikausitietokantojen tilikarttoihin em. tilit lisätään?"), this);
    kehys->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(kehys);
    g->addWidget(optYhteen, 0, 0);
    g->addWidget(txtYhteenQop, 0, 1);
    g->addWidget(cmdSelaaYhteenQop, 0, 2);
    g->addWidget(optKaikkiin, 1, 0);
    g->addWidget(txtKaikkiinHakemisto, 1, 1);
    g->addWidget(cmdSelaaKaikkiin, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ja sen alikansioissa oleviin qop-tietokantoihin"), kehys), 2, 1);
    g->addWidget(optTeksti, 3, 0);
    g->addWidget(txtTekstiHakemisto, 3, 1);
    g->addWidget(cmdSelaaTeksti, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("ja sen alikansioissa oleviin qop-tietokantoihin, joiden nimessä on teksti"), kehys), 4, 1);
    g->addWidget(txtTekstiTeksti, 5, 1);
    return kehys;
}

// To be called last in a derived constructor, once the fields that se_LueFormi fills exist. It may
// also set off their change signals, so whatever those slots use must be ready too.
void TilienLisaysIkkuna::lataaAsetukset()
{
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    se_LueFormi(asetukset_, this);
    // Fills in the root folder where the settings left a folder field empty, so a saved folder is
    // kept.
    if (txtKaikkiinHakemisto->text().isEmpty()) txtKaikkiinHakemisto->setText(gJuurenPolku);
    if (txtTekstiHakemisto->text().isEmpty()) txtTekstiHakemisto->setText(gJuurenPolku);
}

// Gathers the target from the fields without checking it; the callers test that a single database
// exists. The search text is deliberately taken as typed, so leading and trailing spaces count,
// while the paths are trimmed.
Lisayskohde TilienLisaysIkkuna::kohde() const
{
    Lisayskohde k;
    k.tapa = optYhteen->isChecked() ? Kohdetapa::Yksi : optKaikkiin->isChecked() ? Kohdetapa::Kaikki : Kohdetapa::Teksti;
    k.tietokanta = txtYhteenQop->text().trimmed();
    // The folder comes from the text-search row only in Teksti mode. In Yksi mode it still gets
    // the value of txtKaikkiinHakemisto, so a reader of the result has to look at tapa first.
    k.kansio = (k.tapa == Kohdetapa::Teksti ? txtTekstiHakemisto : txtKaikkiinHakemisto)->text().trimmed();
    k.teksti = txtTekstiTeksti->text();
    return k;
}

// ------------------------------------------------------------------ database

frmLisaaTilitTietokannasta::frmLisaaTilitTietokannasta(QWidget* parent)
    : TilienLisaysIkkuna(QStringLiteral("frmLisaaTilitTietokannasta"), QStringLiteral("Lisää tilejä tietokannasta"),
                         QStringLiteral("tilejadb.oma"), parent)
{
    txtDb = tee<QLineEdit>(this, "txtDb");
    cmdAvaaDb = tee<QPushButton>(this, "cmdAvaaDb", QStringLiteral("&Avaa..."));
    cmdLuoDb = tee<QPushButton>(this, "cmdLuoDb", QStringLiteral("Luo uusi..."));
    cmdTallennaDb = tee<QPushButton>(this, "cmdTallennaDb", QStringLiteral("Tallenna nimellä..."));
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Lisättävät tilit ja alv-kannat ovat tietokannassa"), this));
    auto* lahde = new QHBoxLayout;
    lahde->addWidget(txtDb, 1);
    lahde->addWidget(cmdAvaaDb);
    lahde->addWidget(cmdLuoDb);
    lahde->addWidget(cmdTallennaDb);
    a->addLayout(lahde);
    auto* ruudut = new QHBoxLayout;
    // Each call fills the grid and button members through reference parameters. They hold nothing
    // usable before this, so code that touches grdTilit or grdAlv has to come after these two
    // calls.
    rakennaRuudukko(grdTilit, QStringLiteral("Tili"), cmdEteenTili, cmdPoistaTili, cmdKopioiTili, cmdLiitaTili, ruudut);
    rakennaRuudukko(grdAlv, QStringLiteral("Alv"), cmdEteenAlv, cmdPoistaAlv, cmdKopioiAlv, cmdLiitaAlv, ruudut);
    grdTilit->setObjectName(QStringLiteral("grdTilit"));
    grdAlv->setObjectName(QStringLiteral("grdAlv"));
    a->addLayout(ruudut, 1);
    auto* vinkki = new QLabel(
        QStringLiteral("VINKKI: Tilejä tai alv-kantoja voit poistaa taulukosta monta riviä kerrallaan: mustaa haluamasi "
                       "rivit ja paina Poista. Mustaaminen/mustanpoisto tapahtuu näpäyttämällä hiirellä taulukon "
                       "vasemmanpuoleisinta saraa. Pitämällä CTRL-näppäin pohjassa aiemmat valinnat säilyvät. Monta "
                       "peräkkäistä riviä saat mustattua napsauttamalla ensimmäisellä poistettavalla rivillä "
                       "vasemmanpuoleisinta saraa ja sitten SHIFT pohjassa viimeisen poistettavan rivin jotakin "
                       "tavallista tekstisaraa."),
        this);
    vinkki->setObjectName(QStringLiteral("lblVinkki"));
    vinkki->setWordWrap(true);
    a->addWidget(vinkki);
    a->addWidget(kohdeKehys());
    auto* alas = new QHBoxLayout;
    alas->addStretch();
    alas->addWidget(cmdAloita);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    resize(900, 700);

    connect(cmdAvaaDb, &QPushButton::clicked, this, &frmLisaaTilitTietokannasta::cmdAvaaDb_Click);
    connect(cmdLuoDb, &QPushButton::clicked, this, &frmLisaaTilitTietokannasta::cmdLuoDb_Click);
    connect(cmdTallennaDb, &QPushButton::clicked, this, &frmLisaaTilitTietokannasta::cmdTallennaDb_Click);
    // Connected after the grids are built, because the slot works on both of them, and before the
    // settings are loaded, so that a path read from the settings opens its source.
    connect(txtDb, &QLineEdit::textChanged, this, &frmLisaaTilitTietokannasta::txtDb_Change);
    KielelleFormi(this);
    Suojaa(9111, objectName(), QStringLiteral("Form_Load"), [&] {
        lataaAsetukset();
        const QString db = txtDb->text().trimmed();
        // An empty field, or a path whose file name is 12_alv.kpt in any letter case, is replaced
        // with the path LuoVerotiliKpt() returns. Any other saved path is left as it is.
        if (db.isEmpty() || fe_PaljasTiedosto(db).compare(QStringLiteral("12_alv.kpt"), Qt::CaseInsensitive) == 0)
            txtDb->setText(LuoVerotiliKpt());
        // Covers the case where the text did not change and no signal came. If the signal has
        // already opened this path, the call returns at once because the path equals lahde_.
        txtDb_Change();
    });
}

// The grids are child widgets, which Qt destroys after this class's own members. Without this call
// they would outlive the record sets they point to.
frmLisaaTilitTietokannasta::~frmLisaaTilitTietokannasta() { sulje(); }

// Builds one grid with its four buttons and wires them up. The nimi argument ends the object names
// of the buttons, and it also sets the share of the width: "Tili" gets stretch 2 and the other
// grid 1.
void frmLisaaTilitTietokannasta::rakennaRuudukko(DataGrid*& grid, const QString& nimi, QPushButton*& eteen,
                                                 QPushButton*& poista, QPushButton*& kopioi, QPushButton*& liita,
                                                 QBoxLayout* asettelu)
{
    grid = new DataGrid(this);
    // Joins the prefix and the grid's name, so "cmdEteen" and "Tili" give "cmdEteenTili". The
    // returned byte array is a temporary that lasts to the end of the full expression, long enough
    // for tee to copy the name.
    const auto n = [&](const char* etu) { return (QString::fromLatin1(etu) + nimi).toLatin1(); };
    eteen = tee<QPushButton>(this, n("cmdEteen").constData(), QStringLiteral("Lisää eteen"));
    poista = tee<QPushButton>(this, n("cmdPoista").constData(), QStringLiteral("Poista"));
    kopioi = tee<QPushButton>(this, n("cmdKopioi").constData(), QStringLiteral("Kopioi"));
    liita = tee<QPushButton>(this, n("cmdLiita").constData(), QStringLiteral("Liitä"));
    auto* p = new QVBoxLayout;
    p->addWidget(grid, 1);
    auto* n4 = new QHBoxLayout;
    for (QPushButton* b : {eteen, poista, kopioi, liita}) n4->addWidget(b);
    p->addLayout(n4);
    asettelu->addLayout(p, nimi == QStringLiteral("Tili") ? 2 : 1);
    DataGrid* g = grid;
    connect(eteen, &QPushButton::clicked, this, [this, g] {
        Suojaa(9111, objectName(), QStringLiteral("cmdEteen_Click"), [&] {
            // No record set means no source is open. The vainLuku_ test repeats what the disabled
            // buttons already enforce for a period database.
            if (!g->tietue() || vainLuku_) return;
            // Writes a pending edit first, so that the row count and the position tested next
            // include it.
            g->Update();
            // Inserting ahead needs an existing current row; an empty table and the blank adding
            // row have none, and the click then does nothing.
            if (g->tietue()->RecordCount() == 0 || g->OllaanLisaysrivilla()) return;
            se_RsLisaaEteen(*g->tietue());
            g->Refresh();
        });
    });
    connect(poista, &QPushButton::clicked, this, [this, g] { Poista(g); });
    connect(kopioi, &QPushButton::clicked, this, [this, g] {
        Suojaa(9111, objectName(), QStringLiteral("cmdKopioi_Click"), [&] {
            // Copying has no vainLuku_ test: it does not change the source, so rows can be copied
            // from a period database as well.
            if (!g->tietue()) return;
            g->Update();
            se_RsLeikepoydalle(*g->tietue());
        });
    });
    connect(liita, &QPushButton::clicked, this, [this, g] {
        Suojaa(9111, objectName(), QStringLiteral("cmdLiita_Click"), [&] {
            if (!g->tietue() || vainLuku_) return;
            g->Update();
            se_RsLeikepoydalta(*g->tietue());
            g->Refresh();
        });
    });
    // Range selection: a row marked by its selector is the anchor; a click
    // with Shift held then marks every row from the anchor to the new row.
    auto ankkuri = std::make_shared<qint64>(-1);
    // The three handlers below share these two values, which live as long as a handler holds them.
    // Each call of rakennaRuudukko makes its own pair, so an anchor set in the account grid does
    // not affect the VAT grid.
    auto vireilla = std::make_shared<bool>(false);
    connect(g, &DataGrid::SelChange, this, [g, ankkuri](int&) {
        if (g->tietue() && g->tietue()->AbsolutePosition() >= 0) *ankkuri = g->tietue()->AbsolutePosition();
    });
    // A click without Shift clears the flag again, so a later move with the keyboard does not
    // extend the selection.
    connect(g, &DataGrid::Click, this, [vireilla] { *vireilla = QApplication::keyboardModifiers() & Qt::ShiftModifier; });
    connect(g, &DataGrid::RowColChange, this, [g, ankkuri, vireilla](const QVariant&, int) {
        // Goes on only when a Shift click is pending and an anchor has been set; -1 means that no
        // row has been marked yet. The flag is then lowered so that one click extends the range
        // once.
        if (!*vireilla || *ankkuri < 0 || !g->tietue()) return;
        *vireilla = false;
        Tietue& rs = *g->tietue();
        const qint64 nyt = rs.AbsolutePosition();
        // The loop moves the record set's own position to read each bookmark, so the row the user
        // went to is remembered here and restored afterwards.
        const Kirjanmerkki takaisin = rs.Bookmark();
        // Works in either direction: anchor 5 and new row 2 mark rows 2, 3, 4 and 5, as do anchor
        // 2 and new row 5. Rows already marked are passed over, so none is listed twice.
        for (qint64 i = qMin(nyt, *ankkuri); i <= qMax(nyt, *ankkuri); ++i) {
            rs.SetAbsolutePosition(i);
            if (!g->SelBookmarks().Contains(rs.Bookmark())) g->SelBookmarks().Add(rs.Bookmark());
        }
        rs.SetBookmark(takaisin);
    });
}

// Deletes the marked rows after a confirmation, or the current row without asking when none is
// marked. Rows are found by bookmark rather than position, since positions shift as rows
// disappear.
void frmLisaaTilitTietokannasta::Poista(DataGrid* g)
{
    Suojaa(9111, objectName(), QStringLiteral("cmdPoista_Click"), [&] {
        if (!g->tietue() || vainLuku_) return;
        Tietue& rs = *g->tietue();
        // Drops an unfinished edit instead of saving it, as the row being edited may be the one
        // about to go.
        g->CancelEdit();
        DataGridValinnat& valitut = g->SelBookmarks();
        if (valitut.Count() == 0) {
            if (g->OllaanLisaysrivilla() || rs.AbsolutePosition() < 0) return;
            rs.Delete();
        } else {
            if (MsgBox(QStringLiteral("Olet valinnut ") + QString::number(valitut.Count()) +
                           QStringLiteral(" riviä. Poistetaanko ne kaikki?"),
                       vbYesNo) != vbYes)
                return;
            // All the marked rows are deleted within one transaction, which is confirmed only
            // after the last of them. An error midway skips the confirmation.
            Tapahtuma t(*db_);
            for (int i = 0; i < valitut.Count(); ++i) {
                rs.SetBookmark(valitut.Item(i).toLongLong());
                rs.Delete();
            }
            t.Vahvista();
            // The marks refer to rows that are now gone; left in place, they would be counted and
            // looked up at the next deletion.
            valitut.Clear();
        }
        // Steps off the deleted row to the next one. If the last of five rows was deleted, this
        // runs past the end and the fourth becomes current; an emptied table is left without a
        // current row.
        rs.MoveNext();
        if (rs.Eof() && rs.RecordCount() > 0) rs.MoveLast();
        g->Refresh();
    });
}

// Releases in order of dependence: the grids let go of the record sets, the record sets go before
// the database they were opened on. Clearing lahde_ lets txtDb_Change open the same path again.
// Calling this with nothing open is harmless.
void frmLisaaTilitTietokannasta::sulje()
{
    grdTilit->AsetaTietue(nullptr);
    grdAlv->AsetaTietue(nullptr);
    datTilit.reset();
    datAlv.reset();
    db_.reset();
    lahde_.clear();
}

// Shows the source only for an existing ".kpt" or ".qop"; other texts leave
// the grids as they are. A period database is shown read only: its grids
// would otherwise edit a live chart without the chart's checks.
void frmLisaaTilitTietokannasta::txtDb_Change()
{
    Suojaa(9111, objectName(), QStringLiteral("txtDb_Change"), [&] {
        const QString polku = txtDb->text().trimmed();
        const bool kpt = polku.endsWith(QStringLiteral(".kpt"), Qt::CaseInsensitive);
        const bool qop = polku.endsWith(QStringLiteral(".qop"), Qt::CaseInsensitive);
        // The slot runs at every change of the text, so half-typed paths end here. So does the
        // path already open, which allows callers to set the text and then call the slot without
        // opening the source twice.
        if (!(kpt || qop) || !QFileInfo(polku).isFile() || polku == lahde_) return;
        sulje();
        db_ = Tietokanta::Avaa(polku, qop);
        vainLuku_ = qop;
        datTilit = std::make_unique<Tietue>(*db_, QStringLiteral("Tilikartta"), TietueTyyppi::Dynaset);
        datAlv = std::make_unique<Tietue>(*db_, QStringLiteral("ALVkannat"), TietueTyyppi::Dynaset);
        for (DataGrid* g : {grdTilit, grdAlv}) {
            // Removes the previous source's columns before the new record set is attached. A .kpt
            // shown after a .qop also gets its editing rights back here.
            g->PoistaSarakkeet();
            g->SetAllowAddNew(!qop);
            g->SetAllowUpdate(!qop);
            g->SetAllowDelete(!qop);
        }
        grdTilit->AsetaTietue(datTilit.get());
        grdAlv->AsetaTietue(datAlv.get());
        // Narrows the first two columns and doubles the third: widths of 100, 100 and 100 become
        // 60, 60 and 200. The column count is tested too, so a table with fewer columns is not
        // read past its end.
        for (int i = 0; i < grdTilit->ColumnCount() && i < 3; ++i)
            grdTilit->Columns(i).SetWidth(grdTilit->Columns(i).Width() * (i < 2 ? 0.6 : 2));
        // The two copy buttons are left out, because they stay usable with a read-only source.
        for (QPushButton* b : {cmdEteenTili, cmdPoistaTili, cmdLiitaTili, cmdEteenAlv, cmdPoistaAlv, cmdLiitaAlv})
            b->setEnabled(!qop);
        // Set last: if opening fails above, lahde_ stays empty from sulje() and the same path can
        // be tried again.
        lahde_ = polku;
    });
}

void frmLisaaTilitTietokannasta::cmdAvaaDb_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdAvaaDb_Click"), [&] {
        const QString polku =
            UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Missä tietokannassa lisättävät tilit ja alv-kannat on lueteltu?")),
                              gJuurenPolku,
                              QStringLiteral("Tilinlisäystietokannat (*.kpt)|*.kpt|Tilikausitietokannat (*.qop)|*.qop||"));
        // Setting the text is enough, since its change signal runs txtDb_Change and that opens the
        // source. A cancelled dialog gives an empty path and leaves everything as it was.
        if (!polku.isEmpty()) txtDb->setText(polku);
    });
}

void frmLisaaTilitTietokannasta::cmdLuoDb_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdLuoDb_Click"), [&] {
        const QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Luo uusi tilinlisäystietokanta")),
                                                    fe_HakemistoOsa(txtDb->text()), KielelleRuu(kKptSuodatin));
        if (polku.isEmpty()) return;
        // The ending is added when missing: "uudet" becomes "uudet.kpt", while "uudet.KPT" is
        // kept. This comes before the permission check, so the name checked is the name written.
        const QString uusi = polku.endsWith(QStringLiteral(".kpt"), Qt::CaseInsensitive) ? polku : polku + QStringLiteral(".kpt");
        if (!SaakoAvataYrityksenTiedoston(uusi)) return;
        // When the file to be replaced is the one on show, the window's own hold on it must be
        // released first. This also empties lahde_, without which txtDb_Change would take the new
        // file for the one already open.
        if (uusi == lahde_) sulje();
        // The dialog asked before replacing: the new file is made complete
        // beside it and renamed over it, the old one kept in "korvatut/".
        LuoTilinlisaysTietokanta(uusi);
        txtDb->setText(uusi);
        // Needed when the new file has the same path as the old one: the text then does not change
        // and no signal is sent.
        txtDb_Change();
    });
}

// Copies the source to a new name and goes on with the copy. An existing
// file or a failed copy is told, and the old source stays in the grids.
void frmLisaaTilitTietokannasta::cmdTallennaDb_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdTallennaDb_Click"), [&] {
        const QString lahde = txtDb->text().trimmed();
        const QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Tallenna tilinlisäystietokannaksi")),
                                                    fe_HakemistoOsa(lahde), KielelleRuu(kKptSuodatin));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        // Writes edits still open in the grids to the source, so that the copy below includes
        // them.
        grdTilit->Update();
        grdAlv->Update();
        try {
            KopioiTiedostoksi(lahde, polku, Olemassaoleva::Virhe);
        } catch (const Kielto&) {
            // Passed on unchanged to Suojaa, so a refusal is not reported below as a failed copy.
            throw;
        } catch (const Virhe& v) {
            MsgBox(v.numero == virhe::TiedostoOnJo
                       ? QStringLiteral("Tiedosto ") + polku +
                             QStringLiteral(" on jo olemassa, joten en kopioinut sen päälle. Valitse toinen nimi.")
                       : QStringLiteral("Tietokannan kopiointi tiedostoksi ") + polku + QStringLiteral(" epäonnistui: ") + v.viesti,
                   vbExclamation);
            return;
        }
        txtDb->setText(polku);
        txtDb_Change();
    });
}

void frmLisaaTilitTietokannasta::cmdAloita_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdAloita_Click"), [&] {
        const QString polku = txtDb->text().trimmed();
        if (!(polku.endsWith(QStringLiteral(".qop"), Qt::CaseInsensitive) ||
              polku.endsWith(QStringLiteral(".kpt"), Qt::CaseInsensitive)) ||
            !QFileInfo(polku).isFile()) {
            // The message and the return come before anything is saved or closed, so the user can
            // correct the path and start again.
            MsgBox(KielelleRuu(QStringLiteral("Lisättäviä tilejä ja alv-kantoja ei ole määritelty.")), vbOKOnly);
            txtDb->setFocus();
            return;
        }
        const Lisayskohde k = kohde();
        // Only the single-database choice is checked here; for the two folder choices the values
        // go on to AjaTilienLisays as they are.
        if (k.tapa == Kohdetapa::Yksi && !QFileInfo(k.tietokanta).isFile()) {
            MsgBox(QStringLiteral("Tiedostoa ") + k.tietokanta + QStringLiteral(" ei ole olemassa."), vbOKOnly);
            txtYhteenQop->setFocus();
            return;
        }
        // LueLisayslahde is given the path, not the grids, so unfinished edits have to be in the
        // file before it reads.
        grdTilit->Update();
        grdAlv->Update();
        se_TallennaFormi(asetukset_, this);
        // The source is read into lahde while it is still open on screen. The grids and the
        // database are then released before the run, which works from lahde.
        const Lisayslahde lahde = LueLisayslahde(polku);
        sulje();
        AjaTilienLisays(Lisayslaji::Tietokannasta, lahde, k);
        Hyvaksy();
    });
}

// ----------------------------------------------------------------------- CSV

frmLisaaTilitCsvToQop::frmLisaaTilitCsvToQop(QWidget* parent)
    : TilienLisaysIkkuna(QStringLiteral("frmLisaaTilitCsvToQop"), QStringLiteral("Lisää tilejä csv-tiedostosta"),
                         QStringLiteral("tilejcsv.oma"), parent)
{
    txtCsv = tee<QLineEdit>(this, "txtCsv");
    txtCsvAlvKannat = tee<QLineEdit>(this, "txtCsvAlvKannat");
    cmdSelaaCsv = tee<QPushButton>(this, "cmdSelaaCsv", QStringLiteral("Selaa..."));
    cmdSelaaCsvAlvKannat = tee<QPushButton>(this, "cmdSelaaCsvAlvKannat", QStringLiteral("Selaa..."));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Lisättävät tilit ovat csv-tiedostossa"), this), 0, 0);
    g->addWidget(txtCsv, 1, 0);
    g->addWidget(cmdSelaaCsv, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Lisättävät alv-kannat ovat csv-tiedostossa"), this), 2, 0);
    g->addWidget(txtCsvAlvKannat, 3, 0);
    g->addWidget(cmdSelaaCsvAlvKannat, 3, 1);
    a->addLayout(g);
    a->addWidget(kohdeKehys());
    auto* alas = new QHBoxLayout;
    alas->addStretch();
    alas->addWidget(cmdAloita);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    // The browse buttons only fill in the field; the csv files are first checked and read when the
    // run is started.
    connect(cmdSelaaCsv, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtCsv, gJuurenPolku, KielelleRuu(QStringLiteral("Missä csv-tiedostossa lisättävät tilit on lueteltu?")),
                           KielelleRuu(QStringLiteral("CSV-tiedostot")), QStringLiteral("csv"));
    });
    connect(cmdSelaaCsvAlvKannat, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtCsvAlvKannat, gJuurenPolku,
                           KielelleRuu(QStringLiteral("Missä csv-tiedostossa lisättävät alv-kannat on lueteltu?")),
                           KielelleRuu(QStringLiteral("CSV-tiedostot")), QStringLiteral("csv"));
    });
    KielelleFormi(this);
    Suojaa(9111, objectName(), QStringLiteral("Form_Load"), [&] { lataaAsetukset(); });
}

void frmLisaaTilitCsvToQop::cmdAloita_Click()
{
    Suojaa(9111, objectName(), QStringLiteral("cmdAloita_Click"), [&] {
        // Either field may be left empty: the ending and existence checks below let an empty path
        // through, and LueLisaysCsv receives it as such.
        const QString tilit = txtCsv->text().trimmed(), kannat = txtCsvAlvKannat->text().trimmed();
        // Compares the last four characters without regard to case: "tilit.CSV" is accepted and
        // "tilit.txt" is not.
        const auto eiCsv = [](const QString& s) {
            return !s.isEmpty() && s.right(4).compare(QStringLiteral(".csv"), Qt::CaseInsensitive) != 0;
        };
        // Returns true when there is no error. Otherwise it shows the message, moves the focus to
        // the field at fault and returns false.
        const auto tarkista = [&](bool virhe, const QString& viesti, QLineEdit* kentta) {
            if (!virhe) return true;
            MsgBox(KielelleRuu(viesti), vbOKOnly);
            kentta->setFocus();
            return false;
        };
        // The || chain stops at the first failed check, so the user sees one message at a time.
        // Endings are checked before existence, and accounts before VAT rates.
        if (!tarkista(eiCsv(tilit), QStringLiteral("Lisättävien tilien on oltava csv-tarkenteisessa tiedostossa"), txtCsv) ||
            !tarkista(eiCsv(kannat), QStringLiteral("Lisättävien alv-kantojen on oltava csv-tarkenteisessa tiedostossa"),
                      txtCsvAlvKannat) ||
            !tarkista(!tilit.isEmpty() && !QFileInfo::exists(tilit),
                      QStringLiteral("Tiedostoa ") + tilit + QStringLiteral(" ei ole olemassa."), txtCsv) ||
            !tarkista(!kannat.isEmpty() && !QFileInfo::exists(kannat),
                      QStringLiteral("Tiedostoa ") + kannat + QStringLiteral(" ei ole olemassa."), txtCsvAlvKannat))
            return;
        const Lisayskohde k = kohde();
        if (!tarkista(k.tapa == Kohdetapa::Yksi && !QFileInfo(k.tietokanta).isFile(),
                      QStringLiteral("Tiedostoa ") + k.tietokanta + QStringLiteral(" ei ole olemassa."), txtYhteenQop))
            return;
        se_TallennaFormi(asetukset_, this);
        // Clears a cancellation left over from earlier work, so that the reading and the run start
        // with the flag down.
        gPeruttu = 0;
        Lisayslahde lahde;
        // When the reading does not succeed, nothing is added to any database. The window still
        // closes through Hyvaksy(), and gPeruttu at -1 is what tells this ending from a completed
        // run.
        if (!LueLisaysCsv(tilit, kannat, lahde)) {
            gPeruttu = -1;
            Hyvaksy();
            return;
        }
        // Unlike the database window, this one also passes the path of the account file, which is
        // empty when only VAT rates were given.
        AjaTilienLisays(Lisayslaji::Csvsta, lahde, k, tilit);
        Hyvaksy();
    });
}
