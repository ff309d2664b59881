#include "taxaccount/alvkannatikkuna.h"

#include "chart/formTilikartta2.h"
#include "chart/tilikarttatied.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/yleisval.h"
#include "company/ulkoasu.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvkannat.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace {
const QString kTaulu = QStringLiteral("ALVkannat");
}

QString AlvKoodiSolusta(const QString& teksti)
{
    const double luku = yleisVal(teksti);
    if (luku == 0) return QString();
    return QString::number(static_cast<qint64>(std::trunc(luku)));
}

QString AlvProsenttiSolusta(const QString& teksti) { return LukuDesimaalein(yleisVal(teksti), 2, 2); }

std::optional<QRectF> AlvIkkunanPalautus(double korkeus, double pvkLeveys, double paaLeveys)
{
    if (korkeus >= 410) return std::nullopt;
    double vasen = 100;
    if (pvkLeveys > 6000) {
        vasen = pvkLeveys - 400;
        if (vasen > paaLeveys - 400) vasen = 100;
    }
    return QRectF(vasen, 100, 6960, 6765);
}

formAlvPros::formAlvPros(bool malli, QWidget* parent) : Tyoikkuna(parent), malli_(malli)
{
    setObjectName(malli ? QStringLiteral("formAlvPros2") : QStringLiteral("formAlvPros"));
    setWindowTitle(QStringLiteral("Arvonlisäverokannat"));
    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::StyledPanel);
    gridAlvPros = new DataGrid(Panel3D1);
    gridAlvPros->setObjectName(QStringLiteral("gridAlvPros"));
    RakennaValikot();

    Suojaa(785, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        Tietokanta* db = nullptr;
        if (malli_) {
            omaDb_ = Tietokanta::Avaa(TkaEditTietokanta());
            db = omaDb_.get();
        } else {
            istunto_ = AvoinIstunto();
            if (!istunto_) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tilikausi ei ole auki"));
            AlustaALVkantojenTaulu(*istunto_);
            db = &istunto_->db();
        }
        rs_ = std::make_unique<Tietue>(*db, db->TaulunNimi(kTaulu));
        gridAlvPros->LisaaSarake(QStringLiteral("Koodi"), QStringLiteral("Koodi"), 1000);
        gridAlvPros->LisaaSarake(QStringLiteral("Prosentti"), QStringLiteral("Prosentti"), 1200).SetAlignment(dbgRight);
        gridAlvPros->SetAllowAddNew(true);
        gridAlvPros->SetAllowUpdate(true);
        gridAlvPros->SetAllowDelete(true);
        gridAlvPros->AsetaTietue(rs_.get());
        AsetaRuudukkojenUlkoasu(this);
    });

    // The per cent is stored as a number whichever decimal mark was typed.
    connect(gridAlvPros, &DataGrid::DataValidate, this, [this](int&) {
        const QVariant p = rs_->Arvo(QStringLiteral("Prosentti"));
        if (!p.isNull()) rs_->AsetaArvo(QStringLiteral("Prosentti"), fe_yleisval(p.toString()));
    });
    connect(gridAlvPros, &DataGrid::AfterUpdate, this, [this] { Ilmoita(); });
    connect(gridAlvPros, &DataGrid::Validate, this, &formAlvPros::gridAlvPros_Validate);
    if (malli_) connect(gridAlvPros, &DataGrid::Change, this, [] { gTilikarttaMuutettu = -1; });
    if (istunto_) {
        connect(istunto_, &Kirjanpitoistunto::muuttui, this, [this](const Muutos& m) {
            if (m.laji == Muutos::Rivit && m.taulu.compare(kTaulu, Qt::CaseInsensitive) == 0 && !ilmoittaa_) Paivita();
        });
    }
}

formAlvPros::~formAlvPros()
{
    gridAlvPros->AsetaTietue(nullptr);
}

void formAlvPros::RakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    auto valikko = [&](const char* nimi, const QString& teksti) {
        auto* m = new QMenu(teksti, mb);
        m->setObjectName(QString::fromLatin1(nimi));
        mb->addMenu(m);
        return m;
    };
    auto kohta = [&](QMenu* m, const char* nimi, const QString& teksti) {
        QAction* a = m->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };
    QMenu* tiedosto = valikko("menuTiedosto", QStringLiteral("&Tiedosto"));
    if (malli_) {
        connect(kohta(tiedosto, "menuTiedostoLopeta", QStringLiteral("&Sulje")), &QAction::triggered, this, [] {
            Suojaa(798, QString(), QStringLiteral("menuTiedostoLopeta_Click"), [] {
                gMdiSuljetaanTahallaan = -1;
                SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
            });
        });
    } else {
        SidoToimintoon(kohta(tiedosto, "menuTiedostoLopeta", QStringLiteral("&Lopeta")), QStringLiteral("Lopeta"));
    }
    QMenu* muokkaa = valikko("menuMuokkaa", QStringLiteral("&Muokkaa"));
    connect(kohta(muokkaa, "mnuMuokkaaPoista", QStringLiteral("&Poista")), &QAction::triggered, this,
            &formAlvPros::mnuMuokkaaPoista_Click);
    QMenu* ikkuna = valikko("menuIkkuna", QStringLiteral("&Ikkuna"));
    const struct {
        const char* nimi;
        const char* teksti;
        int tapa;
        long vaihe;
    } jarjestykset[] = {{"menuIkkunaLimittain", "&Limittäin", 0, 791},
                        {"menuIkkunaVierekkain", "&Vierekkäin", 1, 795},
                        {"menuIkkunaJarjesta", "&Järjestä kuvakkeet", 3, 790}};
    for (const auto& j : jarjestykset) {
        const QString nimi = QString::fromLatin1(j.nimi);
        const int tapa = j.tapa;
        const long vaihe = j.vaihe;
        connect(kohta(ikkuna, j.nimi, QString::fromUtf8(j.teksti)), &QAction::triggered, this, [nimi, tapa, vaihe] {
            Suojaa(vaihe, QString(), nimi + QStringLiteral("_Click"), [&] {
                if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
            });
        });
    }
}

void formAlvPros::Ilmoita()
{
    if (!istunto_) return;
    ilmoittaa_ = true;
    istunto_->Ilmoita(Muutos{Muutos::Rivit, kTaulu, {}});
    ilmoittaa_ = false;
}

void formAlvPros::Paivita()
{
    if (!rs_) return;
    rs_->Requery();
    gridAlvPros->Refresh();
}

void formAlvPros::mnuMuokkaaPoista_Click()
{
    if (!rs_) return;
    // No current row (an empty table, the new row) is nothing to delete.
    if (rs_->RecordCount() == 0 || gridAlvPros->RiviIndeksi() < 0 || gridAlvPros->RiviIndeksi() >= rs_->RecordCount())
        return;
    Suojaa(0, QString(), QStringLiteral("mnuMuokkaaPoista_Click"), [&] {
        const int rivi = gridAlvPros->RiviIndeksi();
        rs_->SetAbsolutePosition(rivi);
        rs_->Delete();
        if (rs_->RecordCount() > 0) rs_->SetAbsolutePosition(std::min<qint64>(rivi, rs_->RecordCount() - 1));
        gridAlvPros->Refresh();
        Ilmoita();
    });
}

void formAlvPros::gridAlvPros_Validate(int&)
{
    Suojaa(789, QString(), QStringLiteral("gridAlvPros_Validate"), [&] {
        const int sarake = gridAlvPros->Col();
        if (sarake < 0 || sarake > 1) return;
        DataGridSarake& s = gridAlvPros->Columns(sarake);
        // Nothing keyed on the new row: nothing to start a row with.
        if (s.Text().isEmpty() && rs_ && gridAlvPros->RiviIndeksi() >= rs_->RecordCount()) return;
        s.SetText(sarake == 0 ? AlvKoodiSolusta(s.Text()) : AlvProsenttiSolusta(s.Text()));
    });
}

void formAlvPros::Aktivoitu()
{
    if (malli_ || gMdiLatautuu) return;
    if (IkkunanTila(this) == vbMinimized) AsetaIkkunanTila(this, vbNormal);
    if (IkkunanTila(this) != vbNormal) return;
    QWidget* kehys = Kehysikkuna(this);
    QWidget* pvk = LadattuIkkuna(QStringLiteral("formKirjaus"));
    const double pvkLeveys = pvk ? PikseleistaTwipeiksi(Kehysikkuna(pvk)->width()) : 0;
    PaaikkunaRunko* p = Paaikkuna();
    const double paaLeveys = p ? p->ScaleWidth() : PikseleistaTwipeiksi(kehys->width());
    if (const auto paikka = AlvIkkunanPalautus(PikseleistaTwipeiksi(kehys->height()), pvkLeveys, paaLeveys))
        kehys->setGeometry(TwipeistaPikseleiksi(paikka->left()), TwipeistaPikseleiksi(paikka->top()),
                           TwipeistaPikseleiksi(paikka->width()), TwipeistaPikseleiksi(paikka->height()));
}

bool formAlvPros::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) Aktivoitu();
    return Tyoikkuna::event(e);
}

void formAlvPros::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(786, QString(), QStringLiteral("Form_Resize"), [&] {
        Panel3D1->setGeometry(0, 0, std::min(width(), TwipeistaPikseleiksi(32768)), height());
        gridAlvPros->setGeometry(Panel3D1->contentsRect());
    });
}

void formAlvPros::closeEvent(QCloseEvent* e)
{
    // In the journal phase the rates stay at hand: the user's close only
    // minimises the window.
    if (gTyovaihe == QStringLiteral("pvk") && e->spontaneous()) {
        e->ignore();
        AsetaIkkunanTila(this, vbMinimized);
        return;
    }
    Tyoikkuna::closeEvent(e);
}
