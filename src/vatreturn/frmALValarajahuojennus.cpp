/*
 * Edits the yearly relief figures straight in a database table shown in a grid. The constructor
 * builds the controls, opens the database in the company's folder, puts a record set on its table
 * and binds the grid to that. After an edit of column 1 or 2 the relief is recalculated into
 * column 3, provided automatic calculation is chosen. The grid uses the record set and the record
 * set uses the database, so they are taken apart in the reverse order.
 */
#include "vatreturn/frmALValarajahuojennus.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "tyviasetukset.h"
#include "vatreturn/alarajahuojennus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// One text serves as object name, debug suffix of the title and module name in error reports, so
// the three stay equal.
const QString kModuuli = QStringLiteral("frmALValarajahuojennus");
}

frmALValarajahuojennus::frmALValarajahuojennus(QWidget* parent) : Lomake(parent)
{
    setObjectName(kModuuli);
    setWindowTitle(QStringLiteral("ALV-alarajahuojennus"));
    auto* asettelu = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Syötä vuosittain alarajahuojennukseen oikeuttava liikevaihto ja vero. "
                                       "Kausiveroilmoitus ottaa vuoden ensimmäisen rivin."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    asettelu->addWidget(Label1);
    grd = new DataGrid(this);
    grd->setObjectName(QStringLiteral("grd"));
    asettelu->addWidget(grd, 1);
    auto* kehys = new QGroupBox(QStringLiteral("Laskenta "), this);
    auto* k = new QVBoxLayout(kehys);
    optLaske = new QRadioButton(QStringLiteral("Ohjelma laskee alarajahuojennuksen määrän. Tilikauden tulee olla 12 kk mittainen"), kehys);
    optLaske->setObjectName(QStringLiteral("optLaske"));
    optKasin = new QRadioButton(QStringLiteral("Ei lasketa automaattisesti. Käyttäjä syöttää alarajahuojennuksen määrän "
                                               "(tilikausi ei ole 12 kk mittainen, sovelletaan suhteutettua liikevaihtoa)"), kehys);
    optKasin->setObjectName(QStringLiteral("optKasin"));
    k->addWidget(optLaske);
    k->addWidget(optKasin);
    optLaske->setChecked(true);
    asettelu->addWidget(kehys);
    auto* napit = new QHBoxLayout;
    // Creates a button and, when an address is given, makes it open that page. A null address, as
    // for cmdOK, leaves the button unconnected here; an empty address greys it.
    auto nappi = [&](QPushButton*& b, const char* nimi, const QString& teksti, const char* osoite) {
        b = new QPushButton(teksti, this);
        b->setObjectName(QString::fromLatin1(nimi));
        napit->addWidget(b);
        const QString url = QString::fromUtf8(osoite);
        if (osoite) {
            b->setEnabled(!url.isEmpty());
            // The address is captured by value because the click comes long after this constructor
            // has returned.
            connect(b, &QPushButton::clicked, this, [url] { se_AvaaUrlSelaimella(url); });
        }
    };
    nappi(cmdVerohOhje, "cmdVerohOhje", QStringLiteral("Verohallinnon ohje "), TAMLOR_HUOJENNUS_OHJE);
    nappi(cmdLaskuri, "cmdLaskuri", QStringLiteral("Verohallinnon laskuri "), TAMLOR_HUOJENNUS_LASKURI);
    nappi(cmdOhjesivu, "cmdOhjesivu", QStringLiteral("Ohjesivu netissä"), TAMLOR_HUOJENNUS_OHJESIVU);
    nappi(cmdOK, "cmdOK", QStringLiteral("&OK"), nullptr);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmALValarajahuojennus::cmdOk_Click);
    connect(grd, &DataGrid::AfterColEdit, this, &frmALValarajahuojennus::grd_AfterColEdit);
    resize(760, 420);

    Suojaa(9901, kModuuli, QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + kModuuli);
        // The database comes first, since the record set is built on a reference to it. If opening
        // fails, both pointers stay empty and the grid is left unbound.
        db_ = AvaaAlarajahuojennus(YritysKansioPolku());
        dat_ = std::make_unique<Tietue>(*db_, db_->TaulunNimi(AlarajahuojennusTaulu()));
        grd->AsetaTietue(dat_.get());
        // Columns 1 to 3 hold numbers shown with two decimals; column 0 keeps its own format.
        for (int i = 1; i <= 3; ++i) {
            grd->Columns(i).SetAlignment(dbgRight);
            grd->Columns(i).SetNumberFormat(QStringLiteral("0.00"));
        }
    });
}

frmALValarajahuojennus::~frmALValarajahuojennus()
{
    // The members are destroyed right after this body, but the grid, a child widget, lives until
    // the base class destructor. Without the unbinding it would hold a pointer to a deleted record
    // set in between.
    grd->AsetaTietue(nullptr);
}

void frmALValarajahuojennus::grd_AfterColEdit(int sarake)
{
    // Column 3 is not a trigger, so a relief keyed by hand stands until column 1 or 2 is edited
    // again, and writing the result below cannot start another round.
    if (!optLaske->isChecked() || (sarake != 1 && sarake != 2)) return;
    Suojaa(2110, kModuuli, QStringLiteral("grd_AfterColEdit"), [&] {
        bool yli = false;
        const auto r = LaskeAlarajahuojennus(grd->Columns(0).Text(), grd->Columns(1).Value(), grd->Columns(2).Value(), &yli);
        if (yli)
            MsgBox(QStringLiteral("Ilmoitit liikevaihdoksi yli 30.000 euroa. Ei ehkä oikeutta alv-alarajahuojennukseen. "
                                  "Tarkista verohallinnon lähteistä."),
                   vbCritical, QStringLiteral("Yli 30.000 euron liikevaihto"));
        // The warning does not stop the calculation: a result is written also for a turnover over
        // the limit. Without a result column 3 keeps its old value.
        if (r) grd->Columns(3).SetValue(*r);
    });
}

void frmALValarajahuojennus::cmdOk_Click() { Unload(this); }
