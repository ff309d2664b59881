#include "taxaccount/alvkannatikkuna.h"

#include "chart/formTilikartta.h"
#include "chart/formTilikartta2.h"
#include "chart/runkotiedosto.h"
#include "common/tukityokalut.h"
#include "company/formOmatTiedot.h"
#include "company/frmYrityksenPerustiedot.h"
#include "periods/formVelhoTava.h"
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
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvkannat.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <cmath>
#include <functional>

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
    constexpr double leveys = 6960, ikkunanKorkeus = 6765, reuna = 100;
    double vasen = reuna;
    // Beside a wide journal only where the whole window still fits in the
    // main window; otherwise at the left edge.
    if (pvkLeveys > 6000 && pvkLeveys - 400 + leveys <= paaLeveys) vasen = pvkLeveys - 400;
    return QRectF(vasen, reuna, leveys, ikkunanKorkeus);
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

// The menus of the two rate windows. The model window (M) has "&Sulje",
// "&Muokkaa", the arrangement items and "&Ohje"; the period's window (R)
// also "&Jatka!", "Työ&vaihe", "&Yritys" with the list of opened periods and
// the layout items, which the phase switch shows and checks by name. Items
// that reach the layers above go through their named actions and are greyed
// while those are not registered.
void formAlvPros::RakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    auto valikko = [&](const char* nimi, const QString& teksti) {
        auto* m = new QMenu(teksti, mb);
        m->setObjectName(QString::fromLatin1(nimi));
        m->menuAction()->setObjectName(QString::fromLatin1(nimi));
        mb->addMenu(m);
        return m;
    };
    auto kohta = [&](QMenu* m, const char* nimi, const QString& teksti) {
        QAction* a = m->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };
    // A handler with the logger's step and the item's routine name.
    auto kasittele = [this](QAction* a, long vaihe, std::function<void()> tee) {
        const QString rutiini = a->objectName() + QStringLiteral("_Click");
        connect(a, &QAction::triggered, this, [rutiini, vaihe, tee] { Suojaa(vaihe, QString(), rutiini, tee); });
    };
    // An item of a named action with its argument, greyed while unregistered.
    auto toiminto = [&](QAction* a, long vaihe, const QString& nimi, const QString& argumentti = QString()) {
        SidoKaytettavyys(a, nimi);
        kasittele(a, vaihe, [nimi, argumentti] { SuoritaToiminto(nimi, argumentti); });
    };

    QMenu* tiedosto = valikko("menuTiedosto", QStringLiteral("&Tiedosto"));
    if (malli_) {
        QAction* sulje = kohta(tiedosto, "menuTiedostoLopeta", QStringLiteral("&Sulje"));
        SidoKaytettavyys(sulje, QStringLiteral("PalaaYritysluetteloon"));
        kasittele(sulje, 798, [] {
            // The main window goes first, with the windows inside it; then
            // the company list comes.
            gMdiSuljetaanTahallaan = -1;
            Unload(QStringLiteral("formMDI"));
            SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
        });
    } else {
        // The journal window keeps its own layout on the way out (its exit
        // hook in the exit routine).
        QAction* lopeta = kohta(tiedosto, "menuTiedostoLopeta", QStringLiteral("&Lopeta"));
        SidoKaytettavyys(lopeta, QStringLiteral("Lopeta"));
        kasittele(lopeta, 798, [] {
            SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
            SuoritaToiminto(QStringLiteral("Lopeta"));
        });
    }
    QMenu* muokkaa = valikko("menuMuokkaa", QStringLiteral("&Muokkaa"));
    connect(kohta(muokkaa, "mnuMuokkaaPoista", QStringLiteral("&Poista")), &QAction::triggered, this,
            &formAlvPros::mnuMuokkaaPoista_Click);

    if (!malli_) {
        QAction* jatka = mb->addAction(QStringLiteral("&Jatka!"));
        jatka->setObjectName(QStringLiteral("menuJatka"));
        jatka->setVisible(false);
        kasittele(jatka, 796, [] {
            if (gTyovaihe == QStringLiteral("tka")) AvaaVelhoTava();
        });

        QMenu* vaihe = valikko("menuTyovaihe", QStringLiteral("Työ&vaihe"));
        kasittele(kohta(vaihe, "menuTyovaiheOma", QStringLiteral("&Omien tietojen määritys")), 800, [] {
            MaaritaOmatTiedot();
            HyppaaTilirunkoon();
        });
        kasittele(kohta(vaihe, "mnuYrityksenPerustiedot", QStringLiteral("&Yrityksen perustiedot")), 0, [] {
            auto* w = new frmYrityksenPerustiedot;
            w->Show(vbModal);
            Unload(w);
        });
        const QString vaihda = QStringLiteral("VaihdaTyovaihe");
        toiminto(kohta(vaihe, "menuTyovaiheTpr", QStringLiteral("Tilinpäätös&rungon muokkaus")), 803, vaihda,
                 QStringLiteral("tpr"));
        // The phase the window already is in is not entered again.
        const auto ellei = [&](QAction* a, long askel, const QString& koodi) {
            SidoKaytettavyys(a, vaihda);
            kasittele(a, askel, [vaihda, koodi] {
                if (gTyovaihe != koodi) SuoritaToiminto(vaihda, koodi);
            });
        };
        ellei(kohta(vaihe, "menuTyovaiheTka", QStringLiteral("&Tilikartan muokkaus")), 802, QStringLiteral("tka"));
        toiminto(kohta(vaihe, "menuTyovaiheAva", QStringLiteral("Tämän kauden tilin&avaus")), 799, vaihda,
                 QStringLiteral("ava"));
        ellei(kohta(vaihe, "menuTyovaihePvk", QStringLiteral("&Päiväkirjan kirjaus")), 801, QStringLiteral("pvk"));

        QMenu* yritys = valikko("menuYritys", QStringLiteral("&Yritys"));
        toiminto(kohta(yritys, "menuYritysVaihdaTilikausi", QStringLiteral("Vaihda &tilikausi")), 805,
                 QStringLiteral("VaihdaTilikausi"));
        toiminto(kohta(yritys, "menuYritysVaihda", QStringLiteral("Vaihda &yritys")), 804,
                 QStringLiteral("PalaaYritysluetteloon"));
        // The periods opened while the program runs follow this separator;
        // the company layer keeps them (hidden here).
        QAction* taulukko = yritys->addSeparator();
        taulukko->setObjectName(QStringLiteral("menuYritysTaulukko"));
        AsetaKontrollinIndeksi(taulukko, 0);
    }

    QMenu* ikkuna = valikko("menuIkkuna", QStringLiteral("&Ikkuna"));
    if (!malli_) {
        kasittele(kohta(ikkuna, "menuIkkunaSuositusTka", QStringLiteral("&Suositusasetelma")), 794,
                  [] { TkaIkkunatSuositusasetelmaan(); });
        toiminto(kohta(ikkuna, "menuIkkunaSuositusPvk1", QStringLiteral("Vain &päiväkirja")), 792,
                 QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
        QAction* pvk2 = kohta(ikkuna, "menuIkkunaSuositusPvk2", QStringLiteral("Päiväkirja ja &tilikartat"));
        SidoKaytettavyys(pvk2, QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
        kasittele(pvk2, 793, [this] {
            AsetaIkkunanTila(this, vbNormal);
            SuoritaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
        });
    }
    const struct {
        const char* nimi;
        const char* teksti;
        int tapa;
        long vaihe;
    } jarjestykset[] = {{"menuIkkunaLimittain", "&Limittäin", 0, 791},
                        {"menuIkkunaVierekkain", "&Vierekkäin", 1, 795},
                        {"menuIkkunaJarjesta", "&Järjestä kuvakkeet", 3, 790}};
    for (const auto& j : jarjestykset) {
        const int tapa = j.tapa;
        kasittele(kohta(ikkuna, j.nimi, QString::fromUtf8(j.teksti)), j.vaihe, [tapa] {
            if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
        });
    }

    QMenu* ohje = valikko("menuOhje", QStringLiteral("&Ohje"));
    kasittele(kohta(ohje, "mnuOhjeRizaziv", QStringLiteral("&Etätuki")), 0, [] { sremo_KaynnistaAsenna(1); });
    kasittele(kohta(ohje, "mnuAvaaOhjekirjaNetista", QStringLiteral("Avaa &ohjekirja")), 0,
              [] { se_AvaaNettipalvelu(3); });
    kasittele(kohta(ohje, "mnuTukisivutNetissa", QStringLiteral("Tukisivut &netissä")), 0,
              [] { se_AvaaNettipalvelu(0); });
    kasittele(kohta(ohje, "mnuPaivitaOhjelmaNetista", QStringLiteral("&Päivitä ohjelma netistä")), 0,
              [] { se_AvaaNettipalvelu(1); });
    ohje->addSeparator();
    toiminto(kohta(ohje, "menuOhjeTietoja", QStringLiteral("&Tietoja Tamlor Kirjanpidosta ...")), 797,
             QStringLiteral("formTietoja"));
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
    // A window shrunk to its title bar (a restored icon whose place was kept
    // as an icon's) is measured by the room under its title bar.
    if (const auto paikka = AlvIkkunanPalautus(PikseleistaTwipeiksi(height()), pvkLeveys, paaLeveys))
        kehys->setGeometry(TwipeistaPikseleiksi(paikka->left()), TwipeistaPikseleiksi(paikka->top()),
                           TwipeistaPikseleiksi(paikka->width()), TwipeistaPikseleiksi(paikka->height()));
}

bool formAlvPros::event(QEvent* e)
{
    // Activation, and a restore from the icon, which shows the window again.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Aktivoitu();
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
    // In the journal phase the rates stay at hand: the user's close (the
    // close box, also from the icon) only minimises the window; the work
    // phase unloads it.
    if (gTyovaihe == QStringLiteral("pvk")) {
        e->ignore();
        AsetaIkkunanTila(this, vbMinimized);
        return;
    }
    Tyoikkuna::closeEvent(e);
}
