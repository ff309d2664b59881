/*
 * Shows a statement of what a company owes to and has paid into its tax account, as five tables
 * with balances. Form_Load settles the file paths, restores the kept settings, replaces folders
 * that may not be read and runs the first Paivita. Paivita writes pending edits, lets go of the
 * database, has VerotiliDb_Alusta work on it with the inputs from Syotteet, and binds the grids
 * again through Sido. The grids only borrow the records owned by the window, so Irrota has to
 * detach them before the records or the connection go away. The output buttons and the payment
 * slip work from the same database.
 */
#include "taxaccount/frmVerotili.h"

#include "common/globals.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "company/yhteisomistajat.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "output/rstiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/frmVerotiliMaksulappu.h"
#include "taxaccount/palkkatiedot.h"
#include "taxaccount/verotilidb.h"
#include "vatreturn/yhteiskansio.h"
#include "platform/system/tyotiedostot.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// True when `kp` (every link followed) is the open company's folder or the
// folder of one of the owners recorded for the shared folder `yhteiskansio`.
bool OnOmistajanKansio(const QString& yhteiskansio, const QString& kp)
{
    // canonicalFilePath gives an empty string for a path that does not exist. Such a folder is
    // refused here, as otherwise it would match any recorded owner whose own folder is missing,
    // both being empty.
    const QString kohde = kp.trimmed().isEmpty() ? QString() : QFileInfo(kp.trimmed()).canonicalFilePath();
    if (kohde.isEmpty()) return false;
    // The open company is in the list from the start, so its folder is accepted even if the record
    // is missing or cannot be read.
    QStringList omistajat{gYritysKansio};
    try {
        QStringList kirjatut;
        if (LueOmistajaluettelo(yhteiskansio, kirjatut)) omistajat << kirjatut;
    } catch (const Virhe&) {
        // An unreadable record names no owner beside this company.
    }
    for (const QString& o : omistajat)
        if (QFileInfo(o).canonicalFilePath() == kohde) return true;
    return false;
}

// The five tables of the window, in the order of their output rows.
enum Taulu { Alv, Tas, Vt, Itse, Veroh };

// What the output buttons of one table need. `leveydet` and `muodot` are lists separated by
// semicolons and have the same number of parts within a row.
struct Tulostetiedot {
    // Becomes part of the button names: "Alv" gives cmdAlvPaperille, cmdAlvExceliin and
    // cmdAlvClipille.
    const char* etuliite;
    const char* otsikko;
    const char* leveydet;
    const char* muodot;
    const char* tiedosto;
};
// Indexed by Taulu, so the rows must keep its order: Itse is 3 and picks the fourth row. A row out
// of place would give a table the title and formats of another.
const Tulostetiedot kTulosteet[] = {
    {"Alv", "Verotilin alv Tamlorsta", "0;0;3;8", "v;v;v;0.00", "~vtalv.tmp"},
    {"Tas", "Verotilin työnantajasuoritukset Tamlorsta", "0;0;3;8;3", "v;v;v;v;0.00##", "~vttas.tmp"},
    {"Vt", "Verotilin tilanne Tamlorsta", "3;8;3;3;0", "v;v;0.00;0.00;v", "~vt.tmp"},
    {"Itse", "Omat maksut Verotilille (Tamlor)", "3;5", "v;0.00", "~vtitse.tmp"},
    {"Veroh", "Verohallinnon määräämät korot yms. Verotilille (Tamlor)", "3;8;5", "v;v;0.00", "~vtveroh.tmp"},
};

// The width that the factor of `sarake` multiplies: 0.8 gives 1152 and 1.5 gives 2160.
constexpr double kOletusleveys = 1440;

QPushButton* nappi(QWidget* isanta, const QString& nimi, const QString& teksti)
{
    auto* b = new QPushButton(teksti, isanta);
    b->setObjectName(nimi);
    return b;
}

QLineEdit* laatikko(QWidget* isanta, const char* nimi)
{
    auto* e = new QLineEdit(isanta);
    e->setObjectName(QString::fromLatin1(nimi));
    return e;
}

// The caption is decoded as UTF-8 because it may hold letters such as the ä of "Neljännesvuosi";
// the object name is plain ASCII, for which Latin-1 is enough.
QRadioButton* valinta(QWidget* isanta, const char* nimi, const char* teksti)
{
    auto* b = new QRadioButton(QString::fromUtf8(teksti), isanta);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
}

DataGrid* ruudukko(QWidget* isanta, const char* nimi)
{
    auto* g = new DataGrid(isanta);
    g->setObjectName(QString::fromLatin1(nimi));
    return g;
}

// Finds the column by its field name without regard to case, so the order of the fields in the
// table does not matter. A name that matches no column changes nothing and raises no error, so a
// misspelt field shows only as a column with its default look.
void sarake(DataGrid* g, const char* kentta, bool nakyva, double kerroin = 1.0, bool oikealle = false)
{
    for (int i = 0; i < g->ColumnCount(); ++i) {
        DataGridSarake& s = g->Columns(i);
        if (s.DataField().compare(QString::fromUtf8(kentta), Qt::CaseInsensitive) != 0) continue;
        s.SetVisible(nakyva);
        s.SetWidth(kerroin * kOletusleveys);
        if (oikealle) s.SetAlignment(dbgRight);
    }
}

// The grid is at least as wide as its visible columns, so none is cut at
// its right edge.
void KokoSarakkeet(DataGrid* g)
{
    // Starts from what surrounds the columns: the frame on both sides, the row header and a scroll
    // bar, for which room is kept even when none is showing. Widths and hidden columns must be set
    // before the call, since the sum is taken from their state at that moment.
    int leveys = 2 * g->frameWidth() + g->verticalHeader()->sizeHint().width() +
                 g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    for (int i = 0; i < g->model()->columnCount(); ++i)
        if (!g->isColumnHidden(i)) leveys += g->columnWidth(i);
    g->setMinimumWidth(leveys);
}

}  // namespace

// Builds the controls and connects them, but opens no database: the grids stay without records
// until Form_Load reaches Sido. The object names are set as the controls are made, before
// Form_Load restores the kept settings into the window.
frmVerotili::frmVerotili(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVerotili"));
    setWindowTitle(QStringLiteral("Laskelma Tamlor Kirjanpidon ja Tamlor Palkanmaksun tuottamista maksuista Verotilille - "
                                  "TESTIKÄYTÖSSÄ !!!"));
    auto* asettelu = new QVBoxLayout(this);

    auto* yla = new QGridLayout;
    asettelu->addLayout(yla);
    yla->addWidget(new QLabel(QStringLiteral("Laskelman aloituspäivä (esim. 1.1.2010)"), this), 0, 0);
    txtAlkupaiva = laatikko(this, "txtAlkupaiva");
    yla->addWidget(txtAlkupaiva, 0, 1);
    yla->addWidget(new QLabel(QStringLiteral("Yrityksen kirjanpitoaineistot ovat kansiossa"), this), 1, 0);
    txtKPkansio = laatikko(this, "txtKPkansio");
    yla->addWidget(txtKPkansio, 1, 1);
    cmdSelaaKPkansio = nappi(this, QStringLiteral("cmdSelaaKPkansio"), QStringLiteral("Selaa..."));
    yla->addWidget(cmdSelaaKPkansio, 1, 2);
    yla->addWidget(new QLabel(QStringLiteral("Yrityksen palkka-aineistot ovat kansiossa"), this), 2, 0);
    txtPLkansio = laatikko(this, "txtPLkansio");
    yla->addWidget(txtPLkansio, 2, 1);
    cmdSelaaPLkansio = nappi(this, QStringLiteral("cmdSelaaPLkansio"), QStringLiteral("Selaa..."));
    yla->addWidget(cmdSelaaPLkansio, 2, 2);

    auto* jaksot = new QHBoxLayout;
    asettelu->addLayout(jaksot);
    // Radio buttons exclude each other within one parent. The two group boxes therefore keep the
    // VAT period and the employer period as independent choices.
    auto* frame1 = new QGroupBox(QStringLiteral("Arvonlisäveron ilmoitusjakso"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(frame1);
    optAlvKuukausi = valinta(frame1, "optAlvKuukausi", "Kuukausi");
    optAlvNeljannesvuosi = valinta(frame1, "optAlvNeljannesvuosi", "Neljännesvuosi");
    optAlvVuosi = valinta(frame1, "optAlvVuosi", "Vuosi");
    for (QRadioButton* b : {optAlvKuukausi, optAlvNeljannesvuosi, optAlvVuosi}) f1->addWidget(b);
    // A default for the case that no choice has been kept, so that one button of the group is on
    // from the start.
    optAlvKuukausi->setChecked(true);
    auto* frame2 = new QGroupBox(QStringLiteral("Työnantajasuoritusten ilmoitusjakso"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QHBoxLayout(frame2);
    optTasKuukausi = valinta(frame2, "optTasKuukausi", "Kuukausi");
    optTasNeljannesvuosi = valinta(frame2, "optTasNeljannesvuosi", "Neljännesvuosi");
    f2->addWidget(optTasKuukausi);
    f2->addWidget(optTasNeljannesvuosi);
    optTasKuukausi->setChecked(true);
    jaksot->addWidget(frame1);
    jaksot->addWidget(frame2);
    cmdPaivita = nappi(this, QStringLiteral("cmdPaivita"), QStringLiteral("PÄIVITÄ VEROTILI !!!"));
    jaksot->addWidget(cmdPaivita);

    auto* taulut = new QGridLayout;
    asettelu->addLayout(taulut, 1);
    grd = ruudukko(this, "grd");
    grdAlv = ruudukko(this, "grdAlv");
    grdTas = ruudukko(this, "grdTas");
    grdItseMaksetut = ruudukko(this, "grdItseMaksetut");
    grdVerohallinnonMaaraamat = ruudukko(this, "grdVerohallinnonMaaraamat");
    // Must follow the order of Taulu, because the index `i` is passed on to Tulosteet as the table
    // number. With two rows swapped, the buttons below a grid would print the records of another.
    const std::pair<DataGrid*, const char*> otsikot[] = {{grdAlv, "Arvonlisävero"},
                                                         {grdTas, "Työnantajasuoritukset"},
                                                         {grd, "Vertaa tätä verotiliotteeseesi"},
                                                         {grdItseMaksetut, "Itse maksetut"},
                                                         {grdVerohallinnonMaaraamat, "Verohallinnon määräämät"}};
    for (int i = 0; i < 5; ++i) {
        // This local name hides the function `sarake` inside the loop.
        auto* sarake = new QVBoxLayout;
        sarake->addWidget(new QLabel(QString::fromUtf8(otsikot[i].second), this));
        sarake->addWidget(otsikot[i].first, 1);
        auto* napit = new QGridLayout;
        sarake->addLayout(napit);
        // The grids must exist by now: for the two hand-kept tables Tulosteet stores the grid
        // pointer in the handler of the paste button.
        Tulosteet(this, napit, 0, i);
        // Two rows, so that every table shows its columns whole on a
        // 1024 x 768 screen: VAT, employer payments and own payments above,
        // the charges and the statement, the widest, below.
        static const int kPaikat[5][3] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {0, 2, 1}, {1, 0, 1}};
        // Each entry is row, column and number of columns taken. The statement, i = 2, has 1, 1,
        // 2: it lies on the lower row and covers columns 1 and 2, below the employer payments and
        // the own payments.
        taulut->addLayout(sarake, kPaikat[i][0], kPaikat[i][1], 1, kPaikat[i][2]);
    }
    grd->SetAllowAddNew(false);
    grd->SetAllowDelete(false);
    for (DataGrid* g : {grdAlv, grdTas}) {
        g->SetAllowAddNew(false);
        g->SetAllowDelete(false);
        g->SetAllowUpdate(false);
    }
    // These two hold the rows the user keeps by hand, so they alone are opened here for adding,
    // deleting and editing. Paivita writes an unfinished edit in them before it lets go of the
    // database.
    for (DataGrid* g : {grdItseMaksetut, grdVerohallinnonMaaraamat}) {
        g->SetAllowAddNew(true);
        g->SetAllowDelete(true);
        g->SetAllowUpdate(true);
    }

    auto* ala = new QHBoxLayout;
    asettelu->addLayout(ala);
    ala->addWidget(new QLabel(QStringLiteral("Loppusaldo"), this));
    pnlLoppusaldo = new SSPanel(this);
    pnlLoppusaldo->setObjectName(QStringLiteral("pnlLoppusaldo"));
    pnlLoppusaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ala->addWidget(pnlLoppusaldo);
    ala->addWidget(new QLabel(QStringLiteral("Saldo päivänä:"), this));
    txtSaldoPaiva = laatikko(this, "txtSaldoPaiva");
    ala->addWidget(txtSaldoPaiva);
    pnlPaivaSaldo = new SSPanel(this);
    pnlPaivaSaldo->setObjectName(QStringLiteral("pnlPaivaSaldo"));
    pnlPaivaSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ala->addWidget(pnlPaivaSaldo);
    // The balances and the day are read whole whatever their length: a panel
    // takes no width from a caption set after the layout was made.
    const QFontMetrics fm(font());
    constexpr int kReunat = 16;  // the frame and the margins on both sides
    for (SSPanel* p : {pnlLoppusaldo, pnlPaivaSaldo})
        p->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("-999 999 999,99")) + kReunat);
    txtSaldoPaiva->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("30.12.2000")) + kReunat);
    ala->addStretch();
    cmdMaksulappu = nappi(this, QStringLiteral("cmdMaksulappu"), QStringLiteral("Tulosta maksulappu"));
    cmdSulje = nappi(this, QStringLiteral("cmdSulje"), QStringLiteral("Sulje"));
    ala->addWidget(cmdMaksulappu);
    ala->addWidget(cmdSulje);

    connect(cmdPaivita, &QPushButton::clicked, this, &frmVerotili::cmdPaivita_Click);
    connect(cmdSulje, &QPushButton::clicked, this, &frmVerotili::cmdSulje_Click);
    connect(cmdMaksulappu, &QPushButton::clicked, this, &frmVerotili::cmdMaksulappu_Click);
    connect(cmdSelaaKPkansio, &QPushButton::clicked, this, [this] {
        se_ValitseHakemisto(txtKPkansio, txtKPkansio->text(),
                            QStringLiteral("Mene kansioon, jossa on yrityksen kirjanpitoaineisto, ja paina Avaa"));
    });
    connect(cmdSelaaPLkansio, &QPushButton::clicked, this, [this] {
        se_ValitseHakemisto(txtPLkansio, txtPLkansio->text(),
                            QStringLiteral("Mene kansioon, jossa on yrityksen palkka-aineisto, ja paina Avaa"));
    });
    resize(NaytolleMahtuva(this, {1200, 700}));
}

// The record members are destroyed before the base class deletes the child widgets. Without this
// call the grids would for a while point to records that no longer exist.
frmVerotili::~frmVerotili() { Irrota(); }

// Adds the output buttons of one table to `asettelu`, on the rows `rivi` and `rivi` + 1. The
// handlers take the texts from the table's row in kTulosteet and fetch the record at the click; a
// hand-kept table also gets a paste button.
void frmVerotili::Tulosteet(QWidget* isanta, QGridLayout* asettelu, int rivi, int taulu)
{
    const Tulostetiedot& t = kTulosteet[taulu];
    const QString e = QString::fromLatin1(t.etuliite);
    // Looks the record up at each click instead of keeping a pointer, because Sido makes new
    // records after every update and a kept pointer would be left dangling. The array must follow
    // the order of Taulu. While nothing is bound the result is null, and the handlers do nothing.
    const auto rs = [this, taulu]() -> Tietue* {
        Tietue* const l[] = {datAlv_.get(), datTas_.get(), dat_.get(), datItseMaksetut_.get(),
                             datVerohallinnonMaaraamat_.get()};
        return l[taulu];
    };
    QPushButton* paperille = nappi(isanta, QStringLiteral("cmd%1Paperille").arg(e), QStringLiteral("Paperille"));
    QPushButton* exceliin = nappi(isanta, QStringLiteral("cmd%1Exceliin").arg(e), QStringLiteral("Exceliin"));
    const bool kasin = taulu == Itse || taulu == Veroh;
    QPushButton* clipille = nappi(isanta, QStringLiteral("cmd%1Clipille").arg(e),
                                  kasin ? QStringLiteral("Kopioi") : QStringLiteral("Leikepöydälle"));
    asettelu->addWidget(paperille, rivi, 0);
    asettelu->addWidget(exceliin, rivi, 1);
    asettelu->addWidget(clipille, rivi + 1, 0);
    connect(paperille, &QPushButton::clicked, this, [rs, t] {
        if (Tietue* r = rs()) {
            // Made afresh for each click, so whatever the print call does to these strings cannot
            // reach the next printing.
            QString leveydet = QString::fromLatin1(t.leveydet), muodot = QString::fromLatin1(t.muodot);
            se_RsPaperilleYksinkertainen(*r, QString::fromUtf8(t.otsikko), QString(), QString(), QString(), leveydet, muodot,
                                         QString(), 0, QString());
        }
    });
    connect(exceliin, &QPushButton::clicked, this, [rs, t] {
        if (Tietue* r = rs()) {
            // The file object stays with this handler until the rows have been written, and is
            // handed over to PidaTyotiedosto only then. If the writing throws, the handover does
            // not take place.
            OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QString::fromLatin1(t.tiedosto));
            se_RsRuudulleMuistioonTab(*r, tyo.Polku(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                      QStringLiteral("EXCEL"));
            PidaTyotiedosto(std::move(tyo));
        }
    });
    connect(clipille, &QPushButton::clicked, this, [rs] {
        if (Tietue* r = rs()) se_RsLeikepoydalle(*r);
    });
    if (kasin) {
        QPushButton* clipilta = nappi(isanta, QStringLiteral("cmd%1Clipilta").arg(e), QStringLiteral("Liitä"));
        asettelu->addWidget(clipilta, rivi + 1, 1);
        DataGrid* g = taulu == Itse ? grdItseMaksetut : grdVerohallinnonMaaraamat;
        connect(clipilta, &QPushButton::clicked, this, [rs, g] {
            Tietue* r = rs();
            if (!r) return;
            // An edit still open in the grid is written first, so that it is not mixed up with the
            // pasted rows or lost when the record is queried again.
            g->Update();
            if (se_RsLeikepoydalta(*r)) {
                r->Requery();
                g->Refresh();
            }
        });
    }
}

// Returns true only if the whole load went through. `ok` turns false on the two refusals noticed
// here, a missing Y-tunnus and an update that was blocked; `ladattu` is false when Suojaa stopped
// on an error.
bool frmVerotili::Form_Load()
{
    bool ok = true;
    // A failure or a refusal shown while loading ends the load: the window
    // does not open on what it could not read.
    const bool ladattu = Suojaa(8434, QStringLiteral("frmVerotili"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - frmVerotili"));
        // Tested before any path is set: `polku_` and `asetukset_` are still empty, so no database
        // is touched and closing saves no settings.
        if (YtunnuksenNumerot().isEmpty()) {
            MsgBox(QStringLiteral("Yrityksen perustiedoista puuttuu Y-tunnus."), vbExclamation);
            ok = false;
            return;
        }
        Tiimalasi tiimalasi;
        const QString kansio = fe_YtunnuksenYhteiskansio();
        polku_ = kansio + kVerotiliTiedosto;
        asetukset_ = kansio + QStringLiteral("verotili.oma");
        // Fills the fields with the kept values, so the checks that follow judge what came from
        // the file and not the defaults of the constructor. They have to stay after this call.
        se_LueFormi(asetukset_, this);
        // The bookkeeping folder is kept in the shared folder, which the
        // users of each of its owners may write: only this company's folder
        // or another owner's is read; anything else becomes this company's.
        if (!OnOmistajanKansio(kansio, txtKPkansio->text())) txtKPkansio->clear();
        if (!alvvelka::PaivaysTekstista(txtAlkupaiva->text()).isValid()) txtAlkupaiva->setText(QStringLiteral("1.1.2010"));
        // The bookkeeping folder must be final before the payroll folder is looked at, as both the
        // check and the default of the latter are worked out from it.
        if (txtKPkansio->text().isEmpty()) txtKPkansio->setText(gTyoKansio);
        // So is the payroll folder: one kept there is read only when it is
        // the payroll of the company whose books the statement reads, as a
        // named user of that company may have stored it; anything else
        // gives way to that company's own payroll folder.
        if (!PalkkakansionEste(txtPLkansio->text(), txtKPkansio->text()).isEmpty()) txtPLkansio->clear();
        if (txtPLkansio->text().isEmpty()) txtPLkansio->setText(OletusPalkkakansio(txtKPkansio->text()));
        // Comes before Paivita, which works on the database at the same path.
        VerotiliDb_Luo(polku_);
        if (!Paivita()) {
            // Nothing more is read or written: closing the window keeps
            // no settings either.
            polku_.clear();
            asetukset_.clear();
            ok = false;
            return;
        }
        // Reached only after a successful first update. Just the one word is replaced, so a form
        // name added to the title in debug mode stays.
        setWindowTitle(windowTitle().replace(QStringLiteral("Verotilille"), QStringLiteral("Verohallinnolle")));
        cmdPaivita->setText(QStringLiteral("PÄIVITÄ LASKELMA!!!"));
    });
    return ok && ladattu;
}

// Collects the inputs as they stand in the window. The folders and dates are passed on as typed,
// unchecked, so a caller has to look at the result of VerotiliDb_Alusta for refusals.
VerotiliSyotteet frmVerotili::Syotteet() const
{
    VerotiliSyotteet s;
    s.kpKansio = txtKPkansio->text();
    s.plKansio = txtPLkansio->text();
    s.alkupaiva = txtAlkupaiva->text();
    // The year is what remains when neither of the other two is chosen. For the employer period
    // below a single truth value is enough: false means a quarter.
    s.alv = optAlvKuukausi->isChecked()         ? Ilmoitusjakso::Kuukausi
            : optAlvNeljannesvuosi->isChecked() ? Ilmoitusjakso::Neljannesvuosi
                                                : Ilmoitusjakso::Vuosi;
    s.tasKuukausi = optTasKuukausi->isChecked();
    s.saldoPaiva = txtSaldoPaiva->text();
    return s;
}

// Releases everything in the order of dependence: first the grids drop their pointers, then the
// records go, and last the connection they were opened on. It may be called when nothing is bound,
// since resetting an empty pointer does nothing; Sido and the destructor rely on this.
void frmVerotili::Irrota()
{
    for (DataGrid* g : {grd, grdAlv, grdTas, grdItseMaksetut, grdVerohallinnonMaaraamat}) g->AsetaTietue(nullptr);
    dat_.reset();
    datAlv_.reset();
    datTas_.reset();
    datItseMaksetut_.reset();
    datVerohallinnonMaaraamat_.reset();
    vt_.reset();
}

void frmVerotili::Sido()
{
    Irrota();
    // Without a database file the grids are left empty and unbound; the output buttons then find
    // no record.
    if (!QFileInfo::exists(polku_)) return;
    vt_ = Tietokanta::Avaa(polku_);
    datAlv_ = std::make_unique<Tietue>(*vt_, QStringLiteral("ALV"));
    datTas_ = std::make_unique<Tietue>(*vt_, QStringLiteral("TAS"));
    // Newest posting day first, and within a day by ascending order number. Rows 12.2. with 1,
    // 12.3. with 2 and 12.3. with 1 are shown as 12.3. with 1, 12.3. with 2, 12.2. with 1.
    dat_ = std::make_unique<Tietue>(*vt_, QStringLiteral("SELECT * FROM Verotililaskelma ORDER BY %1 DESC, %2")
                                              .arg(Lainaa(QStringLiteral("Kirjauspäivä")), Lainaa(QStringLiteral("Järjestys"))));
    datItseMaksetut_ = std::make_unique<Tietue>(*vt_, QStringLiteral("Itse maksetut"));
    datVerohallinnonMaaraamat_ = std::make_unique<Tietue>(*vt_, QStringLiteral("Verohallinnon määräämät"));
    grdAlv->AsetaTietue(datAlv_.get());
    // The columns are set only after the grid has its record, as `sarake` searches them by the
    // field they are bound to. A hidden field is still in the record that the output buttons use.
    sarake(grdAlv, "Tiedosto", false);
    sarake(grdAlv, "Taulukko", false);
    sarake(grdAlv, "ALV", true, 1.0, true);
    grdTas->AsetaTietue(datTas_.get());
    sarake(grdTas, "Tiedosto", false);
    sarake(grdTas, "Taulukko", false);
    sarake(grdTas, "Päiväys", true, 0.8);
    sarake(grdTas, "Selite", true, 1.5);
    sarake(grdTas, "Määrä", true, 0.7, true);
    grd->AsetaTietue(dat_.get());
    sarake(grd, "Selite", true, 1.5);
    sarake(grd, "Määrä", true, 1.0, true);
    sarake(grd, "Järjestys", false);
    grdItseMaksetut->AsetaTietue(datItseMaksetut_.get());
    sarake(grdItseMaksetut, "Määrä", true, 1.0, true);
    grdVerohallinnonMaaraamat->AsetaTietue(datVerohallinnonMaaraamat_.get());
    sarake(grdVerohallinnonMaaraamat, "Selite", true, 1.5);
    sarake(grdVerohallinnonMaaraamat, "Määrä", true, 1.0, true);
    sarake(grd, "Maksamatta", true, 1.0, true);
    // Comes last, when the widths and hidden columns of all five grids are settled.
    for (DataGrid* g : {grdAlv, grdTas, grd, grdItseMaksetut, grdVerohallinnonMaaraamat}) KokoSarakkeet(g);
}

// Returns false only when the update was blocked, and then the grids are left unbound. The caller
// decides what follows: Form_Load gives up opening, while cmdPaivita_Click binds the old statement
// again.
bool frmVerotili::Paivita()
{
    for (DataGrid* g : {grdItseMaksetut, grdVerohallinnonMaaraamat})
        if (g->tietue()) g->Update();
    // The window's own records and connection are closed before VerotiliDb_Alusta works on the
    // same file, and Sido opens them again afterwards.
    Irrota();
    const VerotiliTulos t = VerotiliDb_Alusta(polku_, Syotteet());
    if (t.estetty) return false;
    // A bad starting day does not block the update: the focus moves to the field for correction,
    // and the tables are bound all the same.
    if (t.alkupaivaVirheellinen) txtAlkupaiva->setFocus();
    if (t.ok) {
        pnlLoppusaldo->setCaption(t.loppusaldo);
        // The balance of the day is optional and may be read only when it is there.
        if (t.paivaSaldo) pnlPaivaSaldo->setCaption(*t.paivaSaldo);
    }
    Sido();
    return true;
}

void frmVerotili::cmdPaivita_Click()
{
    Suojaa(8439, QStringLiteral("frmVerotili"), QStringLiteral("cmdPaivita_Click"), [&] {
        Tiimalasi tiimalasi;
        // A folder typed into the window was refused: the statement stays.
        if (!Paivita()) Sido();
    });
}

void frmVerotili::cmdSulje_Click()
{
    // A hand-kept row the table refuses has been told; the window stays open
    // with the row for correction (Esc drops it).
    if (!KirjoitaIkkunanRuudukot(this, true)) return;
    // The path is empty when the load was given up, and then there are no settings to keep. The
    // saving comes after the grids have been written, so a refused row stops the closing before
    // anything else is done.
    if (!asetukset_.isEmpty()) se_TallennaFormi(asetukset_, this);
    Unload(this);
}

// Applies the check of cmdSulje_Click to a dismissal that comes through reject, so that a row not
// yet written in a hand-kept table is not dropped without notice.
void frmVerotili::reject()
{
    if (!KirjoitaIkkunanRuudukot(this, true)) return;
    Lomake::reject();
}

// Asks for the payment day, calculates the figures for it from the database and shows them on the
// slip. The day of the balance field is offered as the answer. Every test that fails ends the
// method before the slip is made.
void frmVerotili::cmdMaksulappu_Click()
{
    const QString vastaus = InputBox(QStringLiteral("Miltä maksupäivältä tulostetaan maksuerittelylappu?"),
                                     QStringLiteral("Verotilille maksettavan summan erittelytuloste"), txtSaldoPaiva->text());
    const QDate paiva = alvvelka::PaivaysTekstista(vastaus);
    if (!paiva.isValid()) {
        MsgBox(vastaus + QStringLiteral(" ei ole kelvollista päivämäärämuotoa."), vbOKOnly);
        return;
    }
    if (!QFileInfo::exists(polku_)) return;
    // Declared outside the guarded block, so that the figures are still there when the slip is
    // filled.
    MaksulapunLuvut l;
    const bool ok = Suojaa(0, QStringLiteral("frmVerotili"), QStringLiteral("cmdMaksulappu_Click"), [&] {
        // Uses a connection of its own, which closes at the end of the block, before the modal
        // slip opens. The grids and their connection `vt_` are not touched.
        auto vt = Tietokanta::Avaa(polku_, true);
        l = LaskeMaksulapunLuvut(*vt, paiva);
    });
    // After an error `l` may be unfilled, so no slip is shown from it.
    if (!ok) return;
    auto* w = new frmVerotiliMaksulappu;
    // The place in this array is the number given to Summa, so the order must match the fields of
    // the slip: 0 is `ennen`, 1 is `alv` and 6 is `veroh`.
    const QString arvot[7] = {l.ennen, l.alv, l.ep, l.lahde, l.sotu, l.omat, l.veroh};
    for (int i = 0; i < 7; ++i) w->Summa(i)->setText(arvot[i]);
    // The slip carries the day as the user typed it, while the figures were calculated from the
    // parsed date.
    w->pnlMaksupaiva->setCaption(vastaus);
    w->Show(vbModal);
}
