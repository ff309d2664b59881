/*
 * Builds the window for importing reference payments, turns its fields into a KtlValinnat and runs
 * the import. The constructor sets the starting choices, lays the saved state over them and last
 * applies a path given by the opener. On import the company's bank list is wrapped into two
 * lookups, which go to LueKtl together with the file's rows and the choices, and the resulting
 * batch is booked into the current session. The choices are written back both when an import is
 * started and when the window is destroyed.
 */
#include "imports/frmKtl.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "common/yleisval.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "imports/titopankit.h"
#include "imports/tuontiapu.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Composed on each call and not kept as a constant, because gTyoKansio is a run-time global. The
// constructor, the import and the destructor share it, so what one saves the next window reads.
QString lomaketiedosto() { return gTyoKansio + QStringLiteral("ktl-tuo.oma"); }

// gVerkkotilioteLiitetaan is -1 while bank material is brought in.
struct Liitetaan {
    // A member initialiser runs before the constructor body, so this holds the value from before
    // the -1. Moving the assignment ahead of it would make the destructor restore -1.
    int ennen = gVerkkotilioteLiitetaan;
    Liitetaan() { gVerkkotilioteLiitetaan = -1; }
    // Puts back the earlier value, not a fixed 0, so a nested use leaves the outer one in force.
    // Being a destructor it also runs when the import is left by an exception.
    ~Liitetaan() { gVerkkotilioteLiitetaan = ennen; }
};
}  // namespace

frmKtl::frmKtl(const QString& polku, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKtl"));
    setWindowTitle(QStringLiteral("Tuo viitesuoritukset (KTL) päiväkirjaan"));
    auto* a = new QVBoxLayout(this);
    auto ruutu = [](QWidget* isa, const QString& nimi, const QString& teksti = QString()) {
        auto* t = new QLineEdit(teksti, isa);
        t->setObjectName(nimi);
        return t;
    };
    auto valinta = [](QWidget* isa, const QString& nimi, const QString& teksti) {
        auto* o = new QRadioButton(teksti, isa);
        o->setObjectName(nimi);
        return o;
    };
    auto ruksi = [](QWidget* isa, const QString& nimi, const QString& teksti) {
        auto* c = new QCheckBox(teksti, isa);
        c->setObjectName(nimi);
        return c;
    };
    // The group box becomes the parent of the radio buttons made for it. Qt makes radio buttons
    // with the same parent exclude each other, so giving two groups one parent would let a choice
    // in one clear the choice in the other.
    auto ryhma = [&](const QString& nimi, const QString& otsikko) {
        auto* g = new QGroupBox(otsikko, this);
        g->setObjectName(nimi);
        a->addWidget(g);
        return g;
    };

    auto* tiedosto = new QHBoxLayout;
    tiedosto->addWidget(new QLabel(QStringLiteral("KTL tiedosto"), this));
    txtKtlTd = ruutu(this, QStringLiteral("txtKtlTd"));
    tiedosto->addWidget(txtKtlTd, 1);
    cmdValitseTiedosto = new QPushButton(QStringLiteral("Valitse tiedosto"), this);
    cmdValitseTiedosto->setObjectName(QStringLiteral("cmdValitseTiedosto"));
    tiedosto->addWidget(cmdValitseTiedosto);
    a->addLayout(tiedosto);

    auto* g = new QGridLayout;
    txttositelaji = ruutu(this, QStringLiteral("txttositelaji"));
    txtkustannuspaikka = ruutu(this, QStringLiteral("txtkustannuspaikka"));
    // The texts and checks given while building are only starting values; se_LueFormi runs after
    // them and may replace them.
    txtTuottotili = ruutu(this, QStringLiteral("txtTuottotili"), QStringLiteral("1500"));
    g->addWidget(new QLabel(QStringLiteral("tositelaji"), this), 0, 0);
    g->addWidget(txttositelaji, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("kustannuspaikka"), this), 1, 0);
    g->addWidget(txtkustannuspaikka, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("tuottotili"), this), 2, 0);
    g->addWidget(txtTuottotili, 2, 1);
    a->addLayout(g);

    QGroupBox* k = ryhma(QStringLiteral("fraPankki"), QString());
    auto* kl = new QHBoxLayout(k);
    optPankkitili = valinta(k, QStringLiteral("optPankkitili"), QStringLiteral("Pankkitiliä "));
    optValitili = valinta(k, QStringLiteral("optValitili"), QStringLiteral("Välitiliä"));
    txtValitili = ruutu(k, QStringLiteral("txtValitili"));
    kl->addWidget(optPankkitili);
    kl->addWidget(optValitili);
    kl->addWidget(txtValitili);
    optPankkitili->setChecked(true);

    k = ryhma(QStringLiteral("fraPaiva"), QString());
    kl = new QHBoxLayout(k);
    optKirjauspv = valinta(k, QStringLiteral("optKirjauspv"), QStringLiteral("Kirjauspäivä"));
    optMaksuPv = valinta(k, QStringLiteral("optMaksuPv"), QStringLiteral("Maksupäivä"));
    kl->addWidget(optKirjauspv);
    kl->addWidget(optMaksuPv);
    optKirjauspv->setChecked(true);

    k = ryhma(QStringLiteral("fraTosno"), QString());
    kl = new QHBoxLayout(k);
    optYhteinenTosno = valinta(k, QStringLiteral("optYhteinenTosno"), QStringLiteral("Yhteinen tositenumero erälle"));
    optOmaTosno = valinta(k, QStringLiteral("optOmaTosno"), QStringLiteral("Oma tositenumero joka tapahtumalle"));
    kl->addWidget(optYhteinenTosno);
    kl->addWidget(optOmaTosno);
    optYhteinenTosno->setChecked(true);

    k = ryhma(QStringLiteral("fraAakkoset"), QString());
    kl = new QHBoxLayout(k);
    opt7bit = valinta(k, QStringLiteral("opt7bit"), QStringLiteral("7 bit }{|][\\ -> åäöÅÄÖ"));
    optEiaakkosmuuntoa = valinta(k, QStringLiteral("optEiaakkosmuuntoa"), QStringLiteral("ei muunneta"));
    kl->addWidget(opt7bit);
    kl->addWidget(optEiaakkosmuuntoa);
    opt7bit->setChecked(true);

    k = ryhma(QStringLiteral("fraLasku"), QStringLiteral("Laskun numeroksi sijoitetaan"));
    auto* ll = new QGridLayout(k);
    optEilaskunnumeroa = valinta(k, QStringLiteral("optEilaskunnumeroa"), QStringLiteral("Ei mitään"));
    optKokoViitenumero = valinta(k, QStringLiteral("optKokoViitenumero"), QStringLiteral("Koko viitenumero"));
    optViitenumeronMerkista = valinta(k, QStringLiteral("optViitenumeronMerkista"), QStringLiteral("Viitenumeron merkistä"));
    // Start and count for "Viitenumeron merkistä". The count for "Viitenumeron lopusta" has its
    // own box, so switching between the two choices does not overwrite the other's number.
    txtViitenumeronAlusta = ruutu(k, QStringLiteral("txtViitenumeronAlusta"), QStringLiteral("1"));
    txtViitenumeronAlustaMerkkia = ruutu(k, QStringLiteral("txtViitenumeronAlustaMerkkia"), QStringLiteral("6"));
    optViitenumeronLopusta = valinta(k, QStringLiteral("optViitenumeronLopusta"), QStringLiteral("Viitenumeron lopusta"));
    txtViitenumeronLopustaMerkkia = ruutu(k, QStringLiteral("txtViitenumeronLopustaMerkkia"), QStringLiteral("6"));
    optViiteilmantarkistetta = valinta(k, QStringLiteral("optViiteilmantarkistetta"), QStringLiteral("Viitenumero ilman tarkistetta"));
    ll->addWidget(optEilaskunnumeroa, 0, 0);
    ll->addWidget(optKokoViitenumero, 1, 0);
    ll->addWidget(optViitenumeronMerkista, 2, 0);
    ll->addWidget(txtViitenumeronAlusta, 2, 1);
    ll->addWidget(txtViitenumeronAlustaMerkkia, 2, 2);
    ll->addWidget(optViitenumeronLopusta, 3, 0);
    ll->addWidget(txtViitenumeronLopustaMerkkia, 3, 2);
    ll->addWidget(optViiteilmantarkistetta, 4, 0);
    optEilaskunnumeroa->setChecked(true);

    k = ryhma(QStringLiteral("fraRajaus"), QString());
    auto* rl = new QGridLayout(k);
    chkRajaaTilinomistajanTunnus = ruksi(k, QStringLiteral("chkRajaaTilinomistajanTunnus"), QStringLiteral("Tilinomistajan tunnus"));
    txtRajaaTilinomistajanTunnus = ruutu(k, QStringLiteral("txtRajaaTilinomistajanTunnus"));
    chkRajaaValittajanTunnus = ruksi(k, QStringLiteral("chkRajaaValittajanTunnus"), QStringLiteral("Välittäjän tunnus"));
    txtRajaaValittajanTunnus = ruutu(k, QStringLiteral("txtRajaaValittajanTunnus"));
    chkRajaaVainMaaritettyihinTileihin =
        ruksi(k, QStringLiteral("chkRajaaVainMaaritettyihinTileihin"),
              QStringLiteral("Pankkitilin kirjanpidon tilinumero on määritetty"));
    chkRajaaKK = ruksi(k, QStringLiteral("chkRajaaKK"), QStringLiteral("tuo vain"));
    txtRajaaKK = ruutu(k, QStringLiteral("txtRajaaKK"));
    chkRajaaViitenumeronMerkista = ruksi(k, QStringLiteral("chkRajaaViitenumeronMerkista"), QStringLiteral("Viitenumeron merkista"));
    txtRajaaViitenumeronMerkista = ruutu(k, QStringLiteral("txtRajaaViitenumeronMerkista"));
    txtRajaaViitteeseen = ruutu(k, QStringLiteral("txtRajaaViitteeseen"));
    rl->addWidget(chkRajaaTilinomistajanTunnus, 0, 0);
    rl->addWidget(txtRajaaTilinomistajanTunnus, 0, 1);
    rl->addWidget(chkRajaaValittajanTunnus, 1, 0);
    rl->addWidget(txtRajaaValittajanTunnus, 1, 1);
    rl->addWidget(chkRajaaVainMaaritettyihinTileihin, 2, 0, 1, 2);
    rl->addWidget(chkRajaaKK, 3, 0);
    rl->addWidget(txtRajaaKK, 3, 1);
    rl->addWidget(new QLabel(QStringLiteral("kuukauden tapahtumat"), k), 3, 2);
    rl->addWidget(chkRajaaViitenumeronMerkista, 4, 0);
    rl->addWidget(txtRajaaViitenumeronMerkista, 4, 1);
    rl->addWidget(new QLabel(QStringLiteral("on numero"), k), 4, 2);
    rl->addWidget(txtRajaaViitteeseen, 4, 3);

    auto* napit = new QHBoxLayout;
    cmdTuoKtl = RivinNappi(this, napit, QStringLiteral("cmdTuoKtl"), QStringLiteral("&Liitä KTL päiväkirjaan"));
    cmdKtlMuistioon = RivinNappi(this, napit, QStringLiteral("cmdKtlMuistioon"), QStringLiteral("Näytä &muistiossa"));
    cmdPoimiTilit = RivinNappi(this, napit, QStringLiteral("cmdPoimiTilit"),
                               QStringLiteral("Nouki ktl-tiedostosta tilit ja tunnukset leikepöydälle "));
    cmdMaaritaPankktilit = RivinNappi(this, napit, QStringLiteral("cmdMaaritaPankktilit"), QStringLiteral("Määritä pankkitilit"));
    cmdPoistu = RivinNappi(this, napit, QStringLiteral("cmdPoistu"), QStringLiteral("Poistu"));
    a->addLayout(napit);
    // Tied to the same action name that the button's click runs, so the two names must be changed
    // together.
    SidoKaytettavyys(cmdMaaritaPankktilit, QStringLiteral("mnuTitoPankit_Click"));
    connect(cmdTuoKtl, &QPushButton::clicked, this, &frmKtl::cmdTuoKtl_Click);
    connect(cmdValitseTiedosto, &QPushButton::clicked, this, &frmKtl::cmdValitseTiedosto_Click);
    connect(cmdKtlMuistioon, &QPushButton::clicked, this, &frmKtl::cmdKtlMuistioon_Click);
    connect(cmdPoimiTilit, &QPushButton::clicked, this, &frmKtl::cmdPoimiTilit_Click);
    connect(cmdMaaritaPankktilit, &QPushButton::clicked, this, &frmKtl::cmdMaaritaPankktilit_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &frmKtl::cmdPoistu_Click);

    // The order matters here: the caption is translated before the debug suffix is appended to it,
    // and the saved state is read only when all the widgets exist and have their starting values.
    Suojaa(6107, QStringLiteral("frmKtl"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmKtl"));
        // Without the company's bank accounts they are asked first.
        if (!fe_OnkoTiedosto(TitoPankitTiedosto())) SuoritaToiminto(QStringLiteral("mnuTitoPankit_Click"));
        se_LueFormi(lomaketiedosto(), this);
        // Must follow se_LueFormi, since it examines the path that was just restored, and must
        // come before the opener's path is set, which is not subject to it.
        TyhjennaVieraatPolut(gYritysKansio, {{txtKtlTd, TallennetunPolunKaytto::Luku}});
        // Set last so that neither the saved state nor the emptying above can replace it. With an
        // empty argument the restored path stays.
        if (!polku.isEmpty()) txtKtlTd->setText(polku);
    });
}

// The body runs before the QWidget base deletes the child widgets, so the fields can still be read
// for saving. Suojaa takes care of a failed save, as an exception must not leave a destructor.
frmKtl::~frmKtl()
{
    Suojaa(6108, QStringLiteral("frmKtl"), QStringLiteral("Form_Unload"), [&] { se_TallennaFormi(lomaketiedosto(), this); });
}

// Takes a snapshot of the widgets and changes nothing. A field whose choice or tick is off is not
// assigned, so it keeps the value KtlValinnat gives it, and the text left in a disused box has no
// effect on the import.
KtlValinnat frmKtl::Valinnat() const
{
    KtlValinnat v;
    v.tositelaji = txttositelaji->text();
    v.kustannuspaikka = txtkustannuspaikka->text();
    v.tuottotili = txtTuottotili->text();
    if (optValitili->isChecked()) v.valitili = txtValitili->text();
    v.maksupaiva = optMaksuPv->isChecked();
    v.omaTosno = optOmaTosno->isChecked();
    // Asked through the opposite button, so the conversion is on unless "ei muunneta" is chosen.
    v.seitsemanBittia = !optEiaakkosmuuntoa->isChecked();
    // "Ei mitään" has no branch: when none of these four is checked, lasku keeps its initial
    // value. A new choice in the group needs a branch here, or it would behave like "Ei mitään".
    if (optKokoViitenumero->isChecked()) v.lasku = KtlValinnat::Lasku::Koko;
    else if (optViitenumeronMerkista->isChecked()) v.lasku = KtlValinnat::Lasku::Merkista;
    else if (optViitenumeronLopusta->isChecked()) v.lasku = KtlValinnat::Lasku::Lopusta;
    else if (optViiteilmantarkistetta->isChecked()) v.lasku = KtlValinnat::Lasku::IlmanTarkistetta;
    // The three numbers are read whichever invoice choice is checked; v.lasku carries the choice
    // itself. The conversion to int drops any decimals.
    v.laskuAlku = int(yleisVal(txtViitenumeronAlusta->text()));
    v.laskuMerkkia = int(yleisVal(txtViitenumeronAlustaMerkkia->text()));
    v.lopustaMerkkia = int(yleisVal(txtViitenumeronLopustaMerkkia->text()));
    // The tick decides, not the text: unticking switches a filter off while its text stays in the
    // box and is saved for the next time.
    if (chkRajaaTilinomistajanTunnus->isChecked()) v.omistaja = txtRajaaTilinomistajanTunnus->text();
    if (chkRajaaValittajanTunnus->isChecked()) v.valittaja = txtRajaaValittajanTunnus->text();
    v.vainMaaritetyt = chkRajaaVainMaaritettyihinTileihin->isChecked();
    if (chkRajaaKK->isChecked()) v.kuukausi = txtRajaaKK->text();
    // Position and expected text travel as one pair, so a position cannot be set without its text.
    // With 3 in the first box and 7 in the second, the pair is the number 3 and the text "7".
    if (chkRajaaViitenumeronMerkista->isChecked())
        v.viite = std::pair{int(yleisVal(txtRajaaViitenumeronMerkista->text())), txtRajaaViitteeseen->text()};
    return v;
}

// Tells the user itself and moves the focus to the file button, so a caller only has to stop on
// false. The empty path is tested first and counts as not found without a look at the disk. The
// path is trimmed here, and the callers trim it the same way before using it.
bool frmKtl::tiedostoLoytyy()
{
    const QString p = txtKtlTd->text().trimmed();
    if (!p.isEmpty() && fe_OnkoTiedosto(p)) return true;
    MsgBox(QStringLiteral("Tiedostoa ") + p + QStringLiteral(" ei löydy"), vbOKOnly + vbCritical, QStringLiteral("EI LÖYDY"));
    cmdValitseTiedosto->setFocus();
    return false;
}

// Saves the choices before looking for the file, so they are kept even when the file is missing or
// the import fails. The window closes only after a successful import; otherwise it stays open so
// that the choices can be corrected and tried again.
void frmKtl::cmdTuoKtl_Click()
{
    se_TallennaFormi(lomaketiedosto(), this);
    if (!tiedostoLoytyy()) return;
    const bool ok = Suojaa(6105, QStringLiteral("frmKtl"), QStringLiteral("cmdTuoKtl_Click"), [&] {
        // Both guards are local to the lambda, so the hourglass and the global flag are back to
        // normal before Hyvaksy is called, whether the import succeeded or not.
        Tiimalasi tiimalasi;
        Liitetaan liitetaan;
        const QString polku = txtKtlTd->text().trimmed();
        // Read at each import and not when the window opens, because "Määritä pankkitilit" can
        // change the list in between.
        const std::vector<TitoPankkitili> pankit = LueTitoPankit(TitoPankitTiedosto());
        KtlPankkitilit tilit;
        // The two lookups hold pankit by reference, so tilit must not outlive this lambda. LueKtl
        // gets them as functions and needs no knowledge of the bank list's own format.
        tilit.kirjanpidonTili = [&](const QString& k) { return TitoPankinKpTili(pankit, k); };
        // An account counts as defined if the list has it in either of the two given forms.
        // Entries with an empty account are skipped; otherwise a blank row in the list would match
        // an empty argument and make an unknown account look defined.
        tilit.maaritetty = [&](const QString& selva, const QString& kp) {
            for (const TitoPankkitili& p : pankit)
                if (!p.pankkitili.isEmpty() && (p.pankkitili == selva || p.pankkitili == kp)) return true;
            return false;
        };
        Tuontitiedosto tiedosto(polku);
        // LueKtl has gone through the file and EraTaiVirhe has looked at its result before
        // KirjaaJaSiirry is entered, so rows are not booked one by one while the file is still
        // being read.
        KirjaaJaSiirry(Istunto(), EraTaiVirhe(LueKtl(tiedosto.Rivit(), tiedosto.Koodaus(), polku, Valinnat(), tilit)));
        // The grids are set up again after the booking; if the booking throws, these lines are not
        // reached.
        SuoritaToiminto(QStringLiteral("AlustaDebetGridi"));
        SuoritaToiminto(QStringLiteral("AlustaKreditGridi"));
    });
    if (ok) Hyvaksy();
}

// The dialog starts in the folder of the present path. A cancelled dialog gives an empty path, and
// a file that SaakoAvataYrityksenTiedoston refuses is dropped too; in both cases the old path
// stays in the field.
void frmKtl::cmdValitseTiedosto_Click()
{
    Suojaa(6106, QStringLiteral("frmKtl"), QStringLiteral("cmdValitseTiedosto_Click"), [&] {
        const QString p = UI().AvaaTiedosto(QStringLiteral("Valitse tuotava KTL tiedosto"),
                                            fe_PaljasHakemisto(txtKtlTd->text().trimmed()),
                                            QStringLiteral("Kaikki tiedostot|*"));
        if (!p.isEmpty() && SaakoAvataYrityksenTiedoston(p)) txtKtlTd->setText(p);
    });
}

// The existence check comes first, so a missing file gets its own message and the permission check
// is not run for it.
void frmKtl::cmdKtlMuistioon_Click()
{
    Suojaa(6103, QStringLiteral("frmKtl"), QStringLiteral("cmdKtlMuistioon"), [&] {
        if (tiedostoLoytyy() && SaakoAvataYrityksenTiedoston(txtKtlTd->text().trimmed()))
            se_AvaaMuistioon(txtKtlTd->text().trimmed());
    });
}

// Reads the file only to list its accounts and ids: the journal is not touched, the filters in the
// window are not applied and the window stays open.
void frmKtl::cmdPoimiTilit_Click()
{
    Suojaa(6104, QStringLiteral("frmKtl"), QStringLiteral("cmdPoimiTilit_Click"), [&] {
        if (!tiedostoLoytyy()) return;
        // The clipboard is filled before the message, so a failure in reading the file leaves the
        // lambda before success is announced.
        AsetaLeikepoytaTeksti(KtlTilitJaTunnukset(LueTuontitiedosto(txtKtlTd->text().trimmed())));
        MsgBox(QStringLiteral("Tilinumerot ja maksajatunnisteet kopioitu leikepöydälle!"));
    });
}

// Runs the same action that the constructor runs when the bank account file does not exist yet.
void frmKtl::cmdMaaritaPankktilit_Click() { SuoritaToiminto(QStringLiteral("mnuTitoPankit_Click")); }

// Leaves without importing. The choices are not lost, as the destructor saves them.
void frmKtl::cmdPoistu_Click() { Peru(); }
