/*
 * Edits a company's facts: one-line fields, multi-line fields and a check box, filled from
 * LuePerustiedot and gathered by Tiedot() for saving, printing, the clipboard and the IBAN button.
 * The reference numbers take another path: grdViite works on the table Viitteet of a separate
 * database through datViite_, and Viitteet() reads them back with a query. The grid therefore gets
 * an Update() before its rows are read and before OK saves. The Tag property tells from where the
 * form was opened and decides what OK refreshes.
 */
#include "company/frmYrityksenPerustiedot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/jarjestelma.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Characters a one-line fact shows without scrolling.
constexpr int kTiedonMerkkeja = 40;
}  // namespace

frmYrityksenPerustiedot::frmYrityksenPerustiedot(const QString& tag, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmYrityksenPerustiedot"));
    setProperty("Tag", tag);
    QString otsikko = QStringLiteral("Yrityksen perustiedot");
    if (gDebugTila)
        otsikko += QStringLiteral(" - frmYrityksenPerustiedot");
    setWindowTitle(otsikko);
    auto* paa = new QHBoxLayout(this);
    auto* g = new QGridLayout;
    paa->addLayout(g, 3);
    // The index is the fact's number throughout: the heading, the control, tieto[i] and the layout
    // row share it, so a field cannot be moved by changing one of them alone.
    for (int i = 0; i < 20; ++i) {
        lblOtsikko[i] = LuoKontrolli<QLabel>(this, QStringLiteral("lblOtsikko"), i);
        lblOtsikko[i]->setText(KielelleRuu(PerusOtsikko(i)));
        txtTieto[i] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtTieto"), i);
        g->addWidget(lblOtsikko[i], i, 0);
        g->addWidget(txtTieto[i], i, 1);
        // Room for a company's name, an address or an e-mail address whole.
        txtTieto[i]->setMinimumWidth(txtTieto[i]->fontMetrics().averageCharWidth() * kTiedonMerkkeja);
    }
    g->setColumnStretch(1, 1);
    cmdIBANiksi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdIBANiksi"));
    cmdIBANiksi->setText(QStringLiteral("->"));
    cmdIBANiksi->setAutoDefault(false);
    // The button stands beside field 10, but its results go to fields 17 and 18.
    g->addWidget(cmdIBANiksi, 10, 2);
    cmdIBANiksi->setEnabled(OnIbanKoukut());
    connect(cmdIBANiksi, &QPushButton::clicked, this, &frmYrityksenPerustiedot::cmdIBANiksi_Click);

    auto* oikea = new QVBoxLayout;
    paa->addLayout(oikea, 2);
    for (int i = 0; i < 5; ++i) {
        lblMultiOtsikko[i] = LuoKontrolli<QLabel>(this, QStringLiteral("lblMultiOtsikko"), i);
        lblMultiOtsikko[i]->setText(KielelleRuu(PerusMultiOtsikko(i)));
        txtMultiTieto[i] = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtMultiTieto"), i);
        txtMultiTieto[i]->setMaximumHeight(60);
        oikea->addWidget(lblMultiOtsikko[i]);
        oikea->addWidget(txtMultiTieto[i]);
    }
    chkTulostaYtunnus = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkTulostaYtunnus"));
    chkTulostaYtunnus->setText(QStringLiteral("Tulosta Y-tunnus paperitulosteisiin"));
    oikea->addWidget(chkTulostaYtunnus);
    grdViite = LuoKontrolli<DataGrid>(this, QStringLiteral("grdViite"));
    grdViite->setMinimumHeight(90);
    oikea->addWidget(grdViite);
    auto* napit = new QHBoxLayout;
    cmdPaperille = RivinNappi(this, napit, QStringLiteral("cmdPaperille"), QStringLiteral("P&aperille"));
    cmdLeikepoydalle = RivinNappi(this, napit, QStringLiteral("cmdLeikepoydalle"), QStringLiteral("&Leikepöydälle"));
    napit->addStretch();
    cmdOK = RivinNappi(this, napit, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdPeruuta = RivinNappi(this, napit, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"));
    cmdOK->setDefault(true);
    oikea->addLayout(napit);
    cmdPaperille->setEnabled(OnTulostuskoukut());
    // This tag hides the cancel button; the button is still created, so cmdPeruuta can be used
    // whatever the tag.
    cmdPeruuta->setVisible(tag != QLatin1String("yrityksen perustaminen"));
    connect(cmdOK, &QPushButton::clicked, this, &frmYrityksenPerustiedot::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdPaperille, &QPushButton::clicked, this, &frmYrityksenPerustiedot::cmdPaperille_Click);
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, &frmYrityksenPerustiedot::cmdLeikepoydalle_Click);

    Suojaa(0, QStringLiteral("frmYrityksenPerustiedot"), QStringLiteral("Form_Load"), [&] {
        const Perustiedot p = LuePerustiedot(gYritysKansio);
        for (int i = 0; i < 20; ++i)
            txtTieto[i]->setText(p.tieto[i]);
        // The edit box works with bare line feeds, while the stored text has CR LF. Tiedot()
        // reverses this, so "a\r\nb" is shown as "a\nb" and saved as "a\r\nb" again.
        for (int i = 0; i < 5; ++i)
            txtMultiTieto[i]->setPlainText(QString(p.multi[i]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        chkTulostaYtunnus->setChecked(p.tulostaYtunnus);
        const QString viite = ViiteTiedosto(gYritysKansio);
        // A company without a reference file gets one here; it has to exist before Avaa opens it.
        if (!QFileInfo::exists(viite))
            se_LuoViitetietokanta(viite);
        viiteKanta_ = Tietokanta::Avaa(viite);
        // Built on the open database, so the order of these two lines is fixed.
        datViite_ = std::make_unique<Tietue>(*viiteKanta_, QStringLiteral("Viitteet"));
        grdViite->SetAllowAddNew(true);
        grdViite->SetAllowDelete(true);
        // An empty table has no last row to move to.
        if (datViite_->RecordCount() > 0)
            datViite_->MoveLast();
        grdViite->AsetaTietue(datViite_.get());
    });
    KielelleFormi(this);
}

frmYrityksenPerustiedot::~frmYrityksenPerustiedot()
{
    // The grid was given a bare pointer to datViite_. As a child widget it is destroyed by the
    // base class, after the members of this class, so it is detached while the record set still
    // exists.
    grdViite->AsetaTietue(nullptr);
}

Perustiedot frmYrityksenPerustiedot::Tiedot() const
{
    Perustiedot p;
    for (int i = 0; i < 20; ++i)
        p.tieto[i] = txtTieto[i]->text();
    for (int i = 0; i < 5; ++i)
        p.multi[i] = txtMultiTieto[i]->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    p.tulostaYtunnus = chkTulostaYtunnus->isChecked();
    return p;
}

QList<ViiteRivi> frmYrityksenPerustiedot::Viitteet() const
{
    QList<ViiteRivi> rivit;
    // The database is missing if the loading stopped before Avaa; the caller then gets an empty
    // list.
    if (!viiteKanta_)
        return rivit;
    // The query below reads the database and not the grid, so the grid is updated first.
    grdViite->Update();
    for (const QVariantList& r : viiteKanta_->Rivit(QStringLiteral("SELECT Vuosi, Viitenumero FROM Viitteet "
                                                                    "ORDER BY Rivijarjestys")))
        rivit << ViiteRivi{r.value(0).toString(), r.value(1).toString()};
    return rivit;
}

void frmYrityksenPerustiedot::cmdOK_Click()
{
    Suojaa(0, QStringLiteral("frmYrityksenPerustiedot"), QStringLiteral("cmdOK_Click"), [&] {
        grdViite->Update();
        TallennaPerustiedot(gYritysKansio, Tiedot());
        // From the periods window the company name there is refreshed, and with an empty tag the
        // main window's title. Any other tag, such as "yrityksen perustaminen", does neither, but
        // the task list is updated in each case.
        const QString tag = property("Tag").toString();
        if (tag == QLatin1String("tilikaudet-ikkunasta"))
            SuoritaToiminto(QStringLiteral("PaivitaTilikausienYritysnimi"), YrNimiRuudulla());
        else if (tag.isEmpty())
            SuoritaToiminto(QStringLiteral("AsetaPaaikkunanOtsikko"), PaaikkunanOtsikko());
        PaivitaTehtavaLuettelo(gTilikausiTietokanta);
        // Comes last, so an exception from the save or a refresh leaves the form unaccepted.
        Hyvaksy();
    });
}

void frmYrityksenPerustiedot::cmdPaperille_Click()
{
    // Declared outside the guarded call, so it lasts until Suojaa has returned.
    Tiimalasi t;
    Suojaa(0, QStringLiteral("frmYrityksenPerustiedot"), QStringLiteral("cmdPaperille_Click"),
           [&] { TulostaPerustiedot(Tiedot(), Viitteet()); });
}

void frmYrityksenPerustiedot::cmdLeikepoydalle_Click()
{
    Suojaa(0, QStringLiteral("frmYrityksenPerustiedot"), QStringLiteral("cmdLeikepoydalle_Click"), [&] {
        TyhjennaLeikepoyta();
        // Tiedot() reads the controls, so the text includes changes that OK has not yet saved;
        // printing works the same way.
        AsetaLeikepoytaTeksti(PerustiedotTekstina(Tiedot(), Viitteet()));
    });
}

void frmYrityksenPerustiedot::cmdIBANiksi_Click()
{
    // A copy of the whole form goes to TaytaIbanJaBic, but only two fields are copied back, so
    // other changes made to p would not show. Nothing is stored until OK.
    Perustiedot p = Tiedot();
    TaytaIbanJaBic(p);
    txtTieto[17]->setText(p.tieto[17]);
    txtTieto[18]->setText(p.tieto[18]);
}
