/*
 * Shows a chart of accounts and a financial statement frame for browsing, and hands the chosen
 * paths back through its two path labels. The setters and the open buttons take the same route:
 * the path is written to the label, then the label's change routine loads the file. A chart goes
 * to a grid over a database query or to a list of text lines, by the file's ending; a frame goes
 * to a list. One exit button leaves the labels filled, the other empties them before closing, so
 * the labels alone carry the choice.
 */
#include "chart/frmTilikarttojenKatselu.h"

#include "common/tiedostot.h"
#include "company/yritysovi.h"
#include "chart/puitekatselu.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/tasalevea.h"
#include "platform/forms/vieritys.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kModuuli = QStringLiteral("frmTilikarttojenKatselu");

QByteArray tiedosto(const QString& polku)
{
    return LueTiedostonTavut(polku, QStringLiteral("Tiedostoa ei voi lukea: ") + polku);
}

QPushButton* nappi(QWidget* isa, const char* nimi, const QString& otsikko)
{
    auto* b = new QPushButton(otsikko, isa);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
}
}  // namespace

frmTilikarttojenKatselu::frmTilikarttojenKatselu(QWidget* parent) : Lomake(parent)
{
    setObjectName(kModuuli);
    setWindowTitle(QStringLiteral("Tilipuitteistojen katselu"));
    lblTilikartta = new QLabel(this);
    lblTilikartta->setObjectName(QStringLiteral("lblTilikartta"));
    lblRunko = new QLabel(this);
    lblRunko->setObjectName(QStringLiteral("lblRunko"));
    // The lines come padded with blanks to fixed columns, which line up only in a fixed-width
    // font.
    const QFont kiintea = TasaleveaFontti();
    lstTka = new QListWidget(this);
    lstTka->setObjectName(QStringLiteral("lstTka"));
    lstTka->setFont(kiintea);
    pnlQop = new QWidget(this);
    pnlQop->setObjectName(QStringLiteral("pnlQop"));
    grdQop = new DataGrid(pnlQop);
    grdQop->setObjectName(QStringLiteral("grdQop"));
    grdQop->SetAllowAddNew(false);
    grdQop->SetAllowUpdate(false);
    grdQop->SetAllowDelete(false);
    (new QVBoxLayout(pnlQop))->addWidget(grdQop);
    pnlQop->setVisible(false);
    lstRunko = new QListWidget(this);
    lstRunko->setObjectName(QStringLiteral("lstRunko"));
    lstRunko->setFont(kiintea);
    cmdAvaaKartta = nappi(this, "cmdAvaaKartta", QStringLiteral("Avaa &kartta..."));
    cmdAvaaRunko = nappi(this, "cmdAvaaRunko", QStringLiteral("Avaa &runko..."));
    cmdPoistuOtaKayttoon = nappi(this, "cmdPoistuOtaKayttoon", QStringLiteral("&Poistu, ota pohjaksi"));
    cmdPoistuEiKayttoon = nappi(this, "cmdPoistuEiKayttoon", QStringLiteral("Poistu, &älä ota pohjaksi"));

    auto* ruudukko = new QGridLayout;
    auto* lk = new QLabel(QStringLiteral("Tilikartta"), this);
    lk->setObjectName(QStringLiteral("Label1"));
    auto* lr = new QLabel(QStringLiteral("Tilinpäätösrunko"), this);
    lr->setObjectName(QStringLiteral("Label2"));
    ruudukko->addWidget(lk, 0, 0);
    ruudukko->addWidget(lr, 0, 1);
    ruudukko->addWidget(lblTilikartta, 1, 0);
    ruudukko->addWidget(lblRunko, 1, 1);
    // The list and the grid panel share one cell of the layout and one of them is kept hidden, so
    // the visible one gets the whole cell.
    auto* kartta = new QVBoxLayout;
    kartta->addWidget(lstTka);
    kartta->addWidget(pnlQop);
    ruudukko->addLayout(kartta, 2, 0);
    ruudukko->addWidget(lstRunko, 2, 1);
    ruudukko->addWidget(cmdAvaaKartta, 3, 0);
    ruudukko->addWidget(cmdAvaaRunko, 3, 1);
    auto* alas = new QHBoxLayout;
    alas->addStretch();
    alas->addWidget(cmdPoistuOtaKayttoon);
    alas->addWidget(cmdPoistuEiKayttoon);
    auto* a = new QVBoxLayout(this);
    a->addLayout(ruudukko, 1);
    a->addLayout(alas);
    resize(NaytolleMahtuva(this, {1100, 650}));

    connect(cmdAvaaKartta, &QPushButton::clicked, this, &frmTilikarttojenKatselu::cmdAvaaKartta_Click);
    connect(cmdAvaaRunko, &QPushButton::clicked, this, &frmTilikarttojenKatselu::cmdAvaaRunko_Click);
    connect(cmdPoistuOtaKayttoon, &QPushButton::clicked, this, &frmTilikarttojenKatselu::cmdPoistuOtaKayttoon_Click);
    connect(cmdPoistuEiKayttoon, &QPushButton::clicked, this, &frmTilikarttojenKatselu::cmdPoistuEiKayttoon_Click);
    // Runs when all the widgets exist, and before the debug suffix is added, which keeps the
    // module name out of the title that is translated.
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + kModuuli);
}

// The members rs_ and db_ are destroyed before the child widgets, which go with the QWidget base.
// The grid must therefore let go of the record set here, or it would hold a dead pointer until its
// own turn.
frmTilikarttojenKatselu::~frmTilikarttojenKatselu() { grdQop->AsetaTietue(nullptr); }

// A QLabel sends no signal when its text changes, so the change routine is called by hand; a text
// set straight into the label loads no file.
void frmTilikarttojenKatselu::AsetaTilikartta(const QString& polku)
{
    lblTilikartta->setText(polku);
    lblTilikartta_Change();
}

void frmTilikarttojenKatselu::AsetaRunko(const QString& polku)
{
    lblRunko->setText(polku);
    lblRunko_Change();
}

QString frmTilikarttojenKatselu::Tilikartta() const { return lblTilikartta->text(); }
QString frmTilikarttojenKatselu::Runko() const { return lblRunko->text(); }

void frmTilikarttojenKatselu::lblTilikartta_Change()
{
    Suojaa(7278, kModuuli, QStringLiteral("lblTilikartta_Change"), [&] {
        const QString polku = lblTilikartta->text();
        // An empty path, a missing file, a folder or a refused company file stops here, before the
        // views are touched.
        if (!QFileInfo(polku).isFile() || !SaakoAvataYrityksenTiedoston(polku)) return;
        if (polku.endsWith(QStringLiteral("qop"), Qt::CaseInsensitive)) {
            // Taken down from the user to the used: the grid points at the record set, and the
            // record set was built on the database, so replacing db_ first would leave both on a
            // closed connection. The new ones are built in the opposite order.
            grdQop->AsetaTietue(nullptr);
            rs_.reset();
            db_ = Tietokanta::Avaa(polku, true);
            rs_ = std::make_unique<Tietue>(*db_, QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"),
                                           TietueTyyppi::Snapshot);
            grdQop->PoistaSarakkeet();
            grdQop->AsetaTietue(rs_.get());
            // The views are swapped last: if opening the database or the query fails, the one that
            // was visible stays.
            lstTka->setVisible(false);
            pnlQop->setVisible(true);
        } else if (polku.endsWith(QStringLiteral("tka"), Qt::CaseInsensitive)) {
            // Cleared before the read, so a file that cannot be read leaves an empty list and not
            // the lines of the previous chart.
            lstTka->clear();
            const Katselurivit k = TkaKatselurivit(tiedosto(polku));
            lstTka->addItems(k.rivit);
            pnlQop->setVisible(false);
            lstTka->setVisible(true);
            // Thrown after the lines are in place. A file with a first line and seven more shows
            // two whole accounts and then reports the incomplete third.
            if (k.kesken)
                throw Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Tilikarttatiedoston viimeisen tilin tiedot eivät ole kolmella rivillä: ") +
                                    polku);
        }
    });
}

void frmTilikarttojenKatselu::lblRunko_Change()
{
    Suojaa(7277, kModuuli, QStringLiteral("lblRunko_Change"), [&] {
        const QString polku = lblRunko->text();
        if (!QFileInfo(polku).isFile() || !SaakoAvataYrityksenTiedoston(polku)) return;
        lstRunko->clear();
        const Katselurivit k = WtrKatselurivit(tiedosto(polku));
        lstRunko->addItems(k.rivit);
        if (k.kesken)
            throw Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Tilinpäätösrungon viimeinen rivi ei ole neljällä rivillä: ") + polku);
    });
}

void frmTilikarttojenKatselu::cmdAvaaKartta_Click()
{
    Suojaa(7273, kModuuli, QStringLiteral("cmdAvaaKartta_Click"), [&] {
        const QString polku = fe_AvaaTiedosto(gYritysKansio, KielelleRuu(QStringLiteral("Avaa tilikartta katseltavaksi")),
                                              KielelleRuu(QStringLiteral("Tilikartat")), QStringLiteral("qop;*.tka"));
        if (!polku.isEmpty()) AsetaTilikartta(polku);
    });
}

void frmTilikarttojenKatselu::cmdAvaaRunko_Click()
{
    Suojaa(7274, kModuuli, QStringLiteral("cmdAvaaRunko_Click"), [&] {
        const QString polku = fe_AvaaTiedosto(gYritysKansio, KielelleRuu(QStringLiteral("Avaa tilinpäätösrunko katseltavaksi")),
                                              KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
        if (!polku.isEmpty()) AsetaRunko(polku);
    });
}

void frmTilikarttojenKatselu::cmdPoistuOtaKayttoon_Click()
{
    // The labels stay as they are, so Tilikartta() and Runko() still give the paths after closing.
    Suojaa(7276, kModuuli, QStringLiteral("cmdPoistuOtaKayttoon_Click"), [&] { Hyvaksy(); });
}

void frmTilikarttojenKatselu::cmdPoistuEiKayttoon_Click()
{
    Suojaa(7275, kModuuli, QStringLiteral("cmdPoistuEiKayttoon_Click"), [&] {
        // Emptied before Peru(), so the caller finds no paths once the window has closed. The
        // change routines are not called, as nothing more needs to be shown.
        lblTilikartta->clear();
        lblRunko->clear();
        Peru();
    });
}
