#include "queries/search/formLoyto.h"

#include "platform/db/tietokanta.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/fontit.h"
#include "output/pikapalvelut.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "queries/search/haku.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

formLoyto::formLoyto(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formLoyto"));
    setWindowTitle(QStringLiteral("Haun tulokset"));
    auto* a = new QVBoxLayout(this);
    a->setContentsMargins(0, 0, 0, 0);
    gridLoyto = new DataGrid(this);
    gridLoyto->setObjectName(QStringLiteral("gridLoyto"));
    gridLoyto->SetAllowAddNew(false);
    gridLoyto->SetAllowUpdate(false);
    gridLoyto->SetAllowDelete(false);
    a->addWidget(gridLoyto);
    connect(gridLoyto, &DataGrid::DblClick, this, &formLoyto::gridLoyto_DblClick);
    valikot();
    Suojaa(1092, QString(), QStringLiteral("Form_Load"), [&] { KielelleFormi(this); });
    resize(900, 400);
}

formLoyto::~formLoyto()
{
    if (gridLoyto) gridLoyto->AsetaTietue(nullptr);
    rs_.reset();
    db_.reset();
    tiedosto_.Jata();
}

void formLoyto::valikot()
{
    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = mb->addMenu(QStringLiteral("&Tiedosto"));
    connect(tiedosto->addAction(QStringLiteral("&Lopeta")), &QAction::triggered, this, [] {
        Suojaa(1103, QString(), QStringLiteral("menuTiedostoLopeta_Click"), [] {
            SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
            SuoritaToiminto(QStringLiteral("Lopeta"));
        });
    });
    QMenu* tulosta = mb->addMenu(QStringLiteral("T&ulosta"));
    connect(tulosta->addAction(QStringLiteral("&Paperille...")), &QAction::triggered, this,
            &formLoyto::menuTulostaPaperi_Click);
    connect(tulosta->addAction(QStringLiteral("&Leikepöydälle (tab)")), &QAction::triggered, this,
            &formLoyto::menuTulostaLeikeTab_Click);
    QMenu* fontti = mb->addMenu(QStringLiteral("Aseta kir&jasintyyppi"));
    connect(fontti->addAction(QStringLiteral("&Otsikko...")), &QAction::triggered, this, [] { FonttiKysyOtsikko(); });
    connect(fontti->addAction(QStringLiteral("&Normaaliteksti...")), &QAction::triggered, this,
            [] { FonttiKysyNormaali(); });
    QMenu* vaihe = mb->addMenu(QStringLiteral("Työ&vaihe"));
    for (const auto& [teksti, arg] : {std::pair{"&Omien tietojen määritys", "oma"},
                                      {"Tilinpäätös&rungon muokkaus", "tpr"},
                                      {"&Tilikartan muokkaus", "tka"},
                                      {"Tämän kauden tilin&avaus", "ava"}})
        SidoToimintoon(vaihe->addAction(QString::fromUtf8(teksti)), QStringLiteral("VaihdaTyovaihe"),
                       QString::fromLatin1(arg));
    vaihe->addAction(QStringLiteral("&Päiväkirjan kirjaus"));
    QMenu* yritys = mb->addMenu(QStringLiteral("&Yritys"));
    SidoToimintoon(yritys->addAction(QStringLiteral("&Yrityksen perustiedot")),
                   QStringLiteral("frmYrityksenPerustiedot"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &tilikausi")), QStringLiteral("VaihdaTilikausi"));
    SidoToimintoon(yritys->addAction(QStringLiteral("Vaihda &yritys")), QStringLiteral("PalaaYritysluetteloon"));
    QMenu* ikkuna = mb->addMenu(QStringLiteral("&Ikkuna"));
    SidoToimintoon(ikkuna->addAction(QStringLiteral("Vain &päiväkirja")),
                   QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
    connect(ikkuna->addAction(QStringLiteral("Päiväkirja ja &tilikartat")), &QAction::triggered, this, [this] {
        AsetaIkkunanTila(this, vbNormal);
        SuoritaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
    });
    for (const auto& [teksti, tapa] : {std::pair{"&Limittäin", 0}, {"&Vierekkäin", 1}, {"&Järjestä kuvakkeet", 3}})
        connect(ikkuna->addAction(QString::fromUtf8(teksti)), &QAction::triggered, this, [tapa = tapa] {
            if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
        });
    QMenu* ohje = mb->addMenu(QStringLiteral("&Ohje"));
    SidoToimintoon(ohje->addAction(QStringLiteral("&Etätuki")), QStringLiteral("sremo_KaynnistaAsenna"),
                   QStringLiteral("1"));
    for (const auto& [teksti, arg] :
         {std::pair{"Avaa &ohjekirja", "3"}, {"Tukisivut &netissä", "0"}, {"&Päivitä ohjelma netistä", "1"}})
        SidoToimintoon(ohje->addAction(QString::fromUtf8(teksti)), QStringLiteral("se_AvaaNettipalvelu"),
                       QString::fromLatin1(arg));
    SidoToimintoon(ohje->addAction(QStringLiteral("&Tietoja Tamlor Kirjanpidosta ...")),
                   QStringLiteral("formTietoja"));
}

void formLoyto::Vapauta()
{
    gridLoyto->AsetaTietue(nullptr);
    rs_.reset();
    db_.reset();
}

void formLoyto::NaytaTulos(OmaValiaikainen tiedosto, const LoydonKuvaus& kuvaus, const QString& otsikkolisa,
                           const QString& eiLoydetty)
{
    kuvaus_ = kuvaus;
    Vapauta();
    tiedosto_ = std::move(tiedosto);
    db_ = Tietokanta::Avaa(tiedosto_.Polku());
    rs_ = std::make_unique<Tietue>(*db_, kHakutulos, TietueTyyppi::Dynaset);
    gridLoyto->PoistaSarakkeet();
    sarakkeet_ = PvkSarakkeetNyt();
    static const char* const kOtsikot[] = {"Tosno",    "Päivämäärä", "Laji",   "KustP", "Lsno",
                                           "Selite 1", "Selite 2",   "Debet",  "Kredit", "Summa"};
    for (int i = 0; i < HaettavatKentat().size(); ++i)
        gridLoyto->LisaaSarake(KielelleRuu(QString::fromUtf8(kOtsikot[i])), HaettavatKentat()[i]);
    gridLoyto->LisaaSarake(QStringLiteral("Tunniste"), QStringLiteral("Tunniste"));
    gridLoyto->AsetaTietue(rs_.get());
    // The journal grid's look: columns 0..9 as shown there, the amount grouped, Tunniste hidden.
    for (int i = 0; i <= kSumma; ++i) {
        gridLoyto->Columns(i).SetVisible(sarakkeet_[size_t(i)].nakyvissa);
        if (sarakkeet_[size_t(i)].leveys > 0) gridLoyto->Columns(i).SetWidth(sarakkeet_[size_t(i)].leveys);
    }
    gridLoyto->Columns(kSumma).SetNumberFormat(QStringLiteral("### ### ### ##0.00"));
    gridLoyto->Columns(kSumma).SetAlignment(dbgRight);
    gridLoyto->Columns(kTunniste).SetVisible(false);
    const QString perus = KielelleRuu(QStringLiteral("Haun tulokset"));
    if (rs_->RecordCount() <= 0)
        setWindowTitle(eiLoydetty.isEmpty() ? KielelleRuu(QStringLiteral("Ei löydetty")) : perus + eiLoydetty);
    else if (!otsikkolisa.isEmpty())
        setWindowTitle(perus + otsikkolisa);
    else
        LaskeLoytoRivienSumma(*rs_, [this](const QString& t) { setWindowTitle(t); });
}

void formLoyto::gridLoyto_DblClick()
{
    Suojaa(1094, QString(), QStringLiteral("gridLoyto_DblClick"), [&] {
        if (!rs_ || rs_->RecordCount() <= 0 || rs_->Eof() || rs_->Bof()) return;
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        const auto rivi = LoydonPaivakirjanRivi(*istunto, *db_, rs_->Bookmark());
        if (rivi) SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(*rivi));
    });
}

void formLoyto::menuTulostaPaperi_Click()
{
    if (!db_) return;
    const QString otsikko =
        UI().InputBox(KielellePap(QStringLiteral("Otsikko")), QString(), KielellePap(QStringLiteral("Haun tulos")));
    if (otsikko.isEmpty()) return;
    LoytoPaperille(*db_, sarakkeet_, kuvaus_, otsikko);
}

void formLoyto::menuTulostaLeikeTab_Click()
{
    if (!db_) return;
    LoytoLeikeTab(*db_, sarakkeet_, kuvaus_);
}
