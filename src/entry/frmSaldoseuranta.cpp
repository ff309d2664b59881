/*
 * Keeps a grid bound to a recordset over the follow-up database. Alusta opens the database, binds
 * the table through sido and fills it through Paivita; edits, new rows and pastes lead back to
 * Paivita, and a click on a column head binds a re-sorted source instead. The source in use is
 * remembered in lahde_, because the next sort is derived from it. Closing only minimises the
 * window, so its database and recordset stay open for later refreshes.
 */
#include "entry/frmSaldoseuranta.h"

#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/pulma.h"
#include "company/ulkoasu.h"
#include "entry/kirjausglobaalit.h"
#include "entry/saldoseuranta.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "output/leikepoydalta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/tiimalasi.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

namespace {
const QString kSuunnitteluleveys = QStringLiteral("Suunnitteluleveys");
}

frmSaldoseuranta::frmSaldoseuranta(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("frmSaldoseuranta"));
    setWindowTitle(QStringLiteral("Saldoseuranta"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    pnl = new QFrame(this);
    pnl->setObjectName(QStringLiteral("pnl"));
    grdSaldoseuranta = new DataGrid(pnl);
    grdSaldoseuranta->setObjectName(QStringLiteral("grdSaldoseuranta"));
    QMenu* m = Valikkorivi()->addMenu(QStringLiteral("&Muokkaa"));
    m->setObjectName(QStringLiteral("menuMuokkaa"));
    auto kohta = [&](const char* nimi, const QString& teksti, void (frmSaldoseuranta::*f)()) {
        QAction* a = m->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        connect(a, &QAction::triggered, this, f);
    };
    kohta("mnuLisaaEteen", QStringLiteral("Lisää &eteen"), &frmSaldoseuranta::LisaaEteen);
    kohta("mnuPoistaRivi", QStringLiteral("&Poista rivi"), &frmSaldoseuranta::PoistaRivi);
    kohta("mnuKopioi", QStringLiteral("&Kopioi leikepöydälle"), &frmSaldoseuranta::KopioiLeikepoydalle);
    kohta("mnuLiita", QStringLiteral("&Liitä leikepöydältä"), &frmSaldoseuranta::LiitaLeikepoydalta);

    // Only the account number may be keyed. muotoile leaves all three columns unlocked, so this
    // refusal is what keeps the name and the balance from being edited.
    connect(grdSaldoseuranta, &DataGrid::BeforeColEdit, this, [](int sarake, int, int& peru) {
        if (sarake != 0) peru = 1;
    });
    // A non-empty message means the account number is not accepted: it is shown, and peru = 1
    // cancels the update of the cell.
    connect(grdSaldoseuranta, &DataGrid::BeforeColUpdate, this, [this](int sarake, const QVariant&, int& peru) {
        if (sarake != 0) return;
        const QString virhe = SaldoseurannanTilinumeroVirhe(grdSaldoseuranta->Columns(0).Text());
        if (!virhe.isEmpty()) {
            UI().MsgBox(virhe);
            peru = 1;
        }
    });
    connect(grdSaldoseuranta, &DataGrid::AfterUpdate, this, [this] {
        // Taken before Paivita, whose requery can lose the current row. If the list has shrunk,
        // the cursor goes to the top: index 4 with 4 rows left becomes 0.
        const int paikka = grdSaldoseuranta->RiviIndeksi();
        Paivita();
        grdSaldoseuranta->SiirryRiville(paikka < 0 || !rs_ || paikka >= rs_->RecordCount() ? 0 : paikka);
    });
    connect(grdSaldoseuranta, &DataGrid::AfterInsert, this, [this] {
        Paivita();
        // Moves to the last row, where the new one is expected: with 6 records that is index 5.
        if (rs_ && rs_->RecordCount() > 0) grdSaldoseuranta->SiirryRiville(int(rs_->RecordCount() - 1));
    });
    connect(grdSaldoseuranta, &DataGrid::HeadClick, this, &frmSaldoseuranta::Lajittele);
    AsetaRuudukkojenUlkoasu(this);
}

// The grid is deleted as a child widget only after the members are gone, so it must let go of rs_
// first.
frmSaldoseuranta::~frmSaldoseuranta() { grdSaldoseuranta->AsetaTietue(nullptr); }

void frmSaldoseuranta::sido(const QString& lahde)
{
    // The grid is detached before its recordset is destroyed, and the old recordset is gone before
    // the new one is opened. The columns are dropped as well, so muotoile has to run after each
    // binding.
    grdSaldoseuranta->AsetaTietue(nullptr);
    rs_.reset();
    lahde_ = lahde;
    rs_ = std::make_unique<Tietue>(*db_, lahde);
    grdSaldoseuranta->PoistaSarakkeet();
    grdSaldoseuranta->AsetaTietue(rs_.get());
    muotoile();
}

void frmSaldoseuranta::muotoile()
{
    // The widths start from the set-up widths at every re-sort, so the
    // columns do not narrow with each click.
    grdSaldoseuranta->Columns(0).SetLocked(false);
    grdSaldoseuranta->Columns(1).SetLocked(false);
    grdSaldoseuranta->Columns(2).SetLocked(false);
    grdSaldoseuranta->Columns(2).SetNumberFormat(QStringLiteral("### ### ### ### ##0.00"));
    grdSaldoseuranta->Columns(2).SetAlignment(dbgRight);
    grdSaldoseuranta->Columns(0).SetWidth(1440 / 2.0);
    grdSaldoseuranta->Columns(1).SetWidth(1440);
    grdSaldoseuranta->Columns(2).SetWidth(1440 * 0.8);
    // Saved widths are read last so that they override the defaults above, which are 720, 1440 and
    // 1152.
    const QString lev = gJuurenPolku + QStringLiteral("levsldse.oma");
    if (QFileInfo::exists(lev)) se_LueGridLeveydet(this, lev);
}

void frmSaldoseuranta::Alusta()
{
    Suojaa(3921, QString(), QStringLiteral("AlustaSaldoseuranta"), [&] {
        // The database is opened once and kept. A repeated call still binds the plain table again,
        // which drops any sorting.
        if (!db_) db_ = AvaaSaldoseuranta();
        sido(QStringLiteral("Saldoseuranta"));
        Paivita();
        Show();
    });
}

void frmSaldoseuranta::Paivita()
{
    Suojaa(3922, QString(), QStringLiteral("PaivitaSaldoseuranta"), [&] {
        if (!db_ || !rs_ || !AvoinIstunto()) return;
        // Nothing is reread when the update reports false.
        if (!PaivitaSaldoseurantaTiedot(*db_, Istunto())) return;
        // The new figures are already written here, but an unfinished edit in the grid holds back
        // the reread; a later call shows them.
        if (grdSaldoseuranta->DataChanged()) return;
        rs_->Requery();
        grdSaldoseuranta->Refresh();
    });
}

void frmSaldoseuranta::LisaaEteen()
{
    Suojaa(160, QString(), QStringLiteral("mnuLisaaEteen_Click"), [&] {
        if (!rs_ || rs_->Eof() || rs_->Bof()) return;
        Tiimalasi t;
        // The row is added to the table behind the recordset's back, hence the requery. The
        // position is noted first and set again afterwards, because rereading does not keep it.
        const qint64 paikka = rs_->AbsolutePosition();
        db_->LisaaRivit(QStringLiteral("Saldoseuranta"), paikka, 1);
        rs_->Requery();
        rs_->SetAbsolutePosition(paikka);
        grdSaldoseuranta->Refresh();
    });
}

void frmSaldoseuranta::PoistaRivi()
{
    try {
        if (!rs_ || rs_->Eof() || rs_->Bof()) return;
        rs_->Delete();
        // Steps off the deleted row. If it was the last one, the step ends past the end and
        // MoveLast returns to the new last row; an emptied list stays at the end.
        rs_->MoveNext();
        if (rs_->Eof() && rs_->RecordCount() > 0) rs_->MoveLast();
        grdSaldoseuranta->Refresh();
    } catch (...) {
    }
}

void frmSaldoseuranta::KopioiLeikepoydalle()
{
    if (!rs_) return;
    // Copying works on a clone, so any record moves it makes are not made on the grid's own
    // recordset.
    auto kopio = rs_->Clone();
    se_RsLeikepoydalle(*kopio);
}

void frmSaldoseuranta::LiitaLeikepoydalta()
{
    if (!rs_) return;
    se_RsLeikepoydalta(*rs_);
    Paivita();
}

void frmSaldoseuranta::Lajittele(int sarake)
{
    if (!rs_ || sarake < 0 || sarake > 2) return;
    // Indexed by grid column, so the order must follow the columns: 2 gives "saldo". The check
    // above keeps the index within the array.
    static const char* kentat[] = {"tilinumero", "tilinnimi", "saldo"};
    sido(SaldoseurannanLajittelu(lahde_, QString::fromLatin1(kentat[sarake])));
}

void frmSaldoseuranta::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    pnl->setGeometry(0, 0, width(), height());
    grdSaldoseuranta->setGeometry(0, 0, width(), height());
}

void frmSaldoseuranta::closeEvent(QCloseEvent* e)
{
    // Refusing the event keeps the window loaded, so LadattuIkkuna can still find it.
    e->ignore();
    AsetaIkkunanTila(this, vbMinimized);
}

void AlustaSaldoseuranta() { Lataa<frmSaldoseuranta>()->Alusta(); }

void PaivitaSaldoseuranta()
{
    // Refreshes the window only if it is already loaded; unlike AlustaSaldoseuranta, this does not
    // create it.
    if (auto* w = dynamic_cast<frmSaldoseuranta*>(LadattuIkkuna(QStringLiteral("frmSaldoseuranta")))) w->Paivita();
}
