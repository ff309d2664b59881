/*
 * Runs two dialogs: an editable grid bound straight to the Kustannuspaikat table, and a single
 * check box whose state is kept in a form file. In the first, Sido opens the register database and
 * hands the grid a record set; the buttons that change the table behind the grid call Sido again
 * so that the grid shows the result. The grid reads from dat_ and dat_ from db_, so they are let
 * go in that order: grid detached, record set dropped, database replaced. The button handlers pass
 * their work to Suojaa with a number and their own name.
 */
#include "statements/frmKustp.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "company/perustiedot.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "statements/kustprekisteri.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kModuuli = QStringLiteral("frmKustpPerustaminen");
}

// Controls and connections come first and the data last, so the duplicate check is already in
// place when the first row becomes editable. Until Sido has opened the register dat_ is null,
// which is why the check tests it.
frmKustpPerustaminen::frmKustpPerustaminen(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKustpPerustaminen"));
    setWindowTitle(QStringLiteral("Kustannuspaikkojen perustaminen"));
    auto* a = new QVBoxLayout(this);
    grd = LuoKontrolli<DataGrid>(this, QStringLiteral("grd"));
    a->addWidget(grd);
    auto* napit = new QHBoxLayout;
    // Stores the new button in the member passed by reference and appends it to the row, so the
    // order of the calls below is the order on the screen.
    auto nappi = [&](QPushButton*& b, const char* nimi, const QString& teksti) {
        b = LuoKontrolli<QPushButton>(this, QString::fromLatin1(nimi));
        b->setText(teksti);
        napit->addWidget(b);
    };
    nappi(cmdLisaaKaytetyt, "cmdLisaaKaytetyt", QStringLiteral("&Lisää käytetyt..."));
    nappi(cmdClipille, "cmdClipille", QStringLiteral("&Leikepöydälle"));
    nappi(cmdClipilta, "cmdClipilta", QStringLiteral("L&eikepöydältä..."));
    nappi(cmdPaperille, "cmdPaperille", QStringLiteral("P&aperille"));
    nappi(cmdTyhjenna, "cmdTyhjenna", QStringLiteral("&Tyhjennä..."));
    nappi(cmdPoistu, "cmdPoistu", QStringLiteral("&Poistu"));
    a->addLayout(napit);
    connect(cmdLisaaKaytetyt, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdLisaaKaytetyt_Click);
    connect(cmdClipille, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdClipille_Click);
    connect(cmdClipilta, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdClipilta_Click);
    connect(cmdPaperille, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdPaperille_Click);
    connect(cmdTyhjenna, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdTyhjenna_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &frmKustpPerustaminen::cmdPoistu_Click);
    // A code is in the register once.
    connect(grd, &DataGrid::BeforeColUpdate, this, [this](int sarake, const QVariant&, int& peru) {
        // Only column 0, the code, must be unique; edits of the other columns pass unchecked.
        if (sarake != 0 || !dat_) return;
        const QString uusi = grd->Columns(0).Text();
        qint64 oma = -1;  // a new row is none of the stored ones
        if (dat_->EditMode() != MuokkausTila::Lisataan) {
            // The bookmark is the row's own rowid in the comparison below. If it cannot be read,
            // oma stays -1 and a stored row with the same code counts as a duplicate.
            try {
                oma = dat_->Bookmark();
            } catch (const Virhe&) {
            }
        }
        // COLLATE BINARY compares exactly, so codes that differ only in case are separate codes.
        // Example: giving row 5 a code held by row 3 finds rowid 3, which is not 5, and is
        // refused; writing row 5's own code again finds 5 and passes.
        auto rivi = db_->Rivit(QStringLiteral("SELECT rowid FROM Kustannuspaikat WHERE Tunnus = ? COLLATE BINARY"), {uusi});
        for (const QVariantList& r : rivi)
            if (r[0].toLongLong() != oma) {
                MsgBox(KustpOnJoViesti(uusi), vbExclamation);
                // The flag goes back to the grid by reference and refuses the new value.
                peru = -1;
                return;
            }
    });
    Suojaa(7263, kModuuli, QStringLiteral("Form_Load"), [&] {
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - frmKustpPerustaminen"));
        Sido();
    });
    resize(760, 420);
}

// The members are destroyed before the base class deletes its child widgets, so without this the
// grid would outlive dat_ while still pointing to it.
frmKustpPerustaminen::~frmKustpPerustaminen()
{
    grd->AsetaTietue(nullptr);
}

// Opens the register anew and binds the grid to it; also used to reload after a change made
// outside the grid. The old record set must go before db_ is assigned, because the assignment
// closes the database it reads from.
void frmKustpPerustaminen::Sido()
{
    grd->AsetaTietue(nullptr);
    dat_.reset();
    db_ = AvaaKustpRekisteri();
    dat_ = std::make_unique<Tietue>(*db_, QStringLiteral("Kustannuspaikat"), TietueTyyppi::Dynaset);
    grd->PoistaSarakkeet();
    grd->SetAllowAddNew(true);
    grd->SetAllowUpdate(true);
    grd->SetAllowDelete(true);
    grd->AsetaTietue(dat_.get());
}

// LisaaKaytetytKustp writes to the register itself, past the grid's record set, so the rows appear
// only after Sido. The No button is the default, so a bare Enter changes nothing.
void frmKustpPerustaminen::cmdLisaaKaytetyt_Click()
{
    Suojaa(7266, kModuuli, QStringLiteral("cmdLisaaKaytetyt_Click"), [&] {
        if (MsgBox(QStringLiteral("Katsotaan kaikista päiväkirjoista käytetyt kustannuspaikat ja lisätään ne "
                                  "kustannuspaikkojen luetteloon."),
                   vbYesNo + vbDefaultButton2, QStringLiteral("Lisää käytetyt kustannuspaikat")) != vbYes)
            return;
        LisaaKaytetytKustp(gTilikausiTietokanta);
        Sido();
    });
}

void frmKustpPerustaminen::cmdClipille_Click()
{
    Suojaa(7264, kModuuli, QStringLiteral("cmdClipille_Click"), [&] { se_RsLeikepoydalle(*dat_); });
}

// The grid is bound again only when the paste reports more than zero; otherwise the present record
// set and the user's place in it are kept.
void frmKustpPerustaminen::cmdClipilta_Click()
{
    Suojaa(7265, kModuuli, QStringLiteral("cmdClipilta_Click"), [&] {
        if (LiitaKustpTekstista(LeikepoytaTeksti()) > 0) Sido();
    });
}

void frmKustpPerustaminen::cmdPaperille_Click()
{
    Suojaa(7267, kModuuli, QStringLiteral("cmdPaperille_Click"), [&] {
        if (!fe_AloitaTulostus()) return;
        // One width per column, separated by semicolons: six given widths hold 5 separators and
        // the 18 added ones make 23, so the list has 24 entries, the last 18 of them empty.
        QString leveydet = QStringLiteral("2;3;4;5;2;2") + QString(18, QLatin1Char(';')), koodit;
        se_RsPaperilleYksinkertainen(*dat_, QStringLiteral("Kustannuspaikat"), YrNimiRuudulla(), QString(), QString(),
                                     leveydet, koodit, QString(), 0, QString());
    });
}

// Asks twice, both times with No as the default, because the whole register with its basic data is
// lost. Either refusal leaves everything untouched.
void frmKustpPerustaminen::cmdTyhjenna_Click()
{
    Suojaa(7269, kModuuli, QStringLiteral("cmdTyhjenna_Click"), [&] {
        const int tyyli = vbYesNo + vbDefaultButton2 + vbCritical;
        if (MsgBox(QStringLiteral("Tyhjennetäänkö kustannuspaikkojen luettelo?"), tyyli,
                   QStringLiteral("Tyhjennä luettelo")) != vbYes)
            return;
        if (MsgBox(QStringLiteral("Kustannuspaikkojen kaikki perustiedot poistuvat. Sopiiko?"), tyyli,
                   QStringLiteral("Tyhjennä luettelo")) != vbYes)
            return;
        // Grid and record set let go of the table before it is emptied, so neither holds a row
        // that no longer exists; Sido then binds them to the empty table.
        grd->AsetaTietue(nullptr);
        dat_.reset();
        TyhjennaKustp();
        Sido();
    });
}

void frmKustpPerustaminen::cmdPoistu_Click()
{
    Suojaa(7268, kModuuli, QStringLiteral("cmdPoistu_Click"), [&] { Peru(); });
}

// The check box is created and named before se_LueFormi restores its state from the file; the
// window itself does not act on the setting, it only stores it.
frmKustpPakko::frmKustpPakko(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKustpPakko"));
    setWindowTitle(QStringLiteral("Määritä kustannuspaikan perustamispakko"));
    auto* a = new QVBoxLayout(this);
    chkPakko = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkPakko"));
    chkPakko->setText(QStringLiteral("Huomauta, jos yritetään kirjata tositetta kustannuspaikalle, jota ei ole perustettu "));
    a->addWidget(chkPakko);
    auto* napit = new QHBoxLayout;
    cmOK = LuoKontrolli<QPushButton>(this, QStringLiteral("cmOK"));
    cmOK->setText(QStringLiteral("&OK"));
    cmdPeruuta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    napit->addStretch();
    napit->addWidget(cmOK);
    napit->addWidget(cmdPeruuta);
    a->addLayout(napit);
    connect(cmOK, &QPushButton::clicked, this, &frmKustpPakko::cmOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmKustpPakko::cmdPeruuta_Click);
    Suojaa(7272, QStringLiteral("frmKustpPakko"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - frmKustpPakko"));
        se_LueFormi(KustpPakkoTiedosto(), this);
    });
}

void frmKustpPakko::cmOK_Click()
{
    Suojaa(7271, QStringLiteral("frmKustpPakko"), QStringLiteral("cmdOK_Click"), [&] {
        // The window closes only when the save succeeded; if it returns false the dialog stays
        // open with the user's choice.
        if (se_TallennaFormi(KustpPakkoTiedosto(), this)) Hyvaksy();
    });
}

void frmKustpPakko::cmdPeruuta_Click()
{
    Suojaa(7270, QStringLiteral("frmKustpPakko"), QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
}
