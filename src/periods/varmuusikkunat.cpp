/*
 * Builds the backup settings windows, the backup window and the wait window of a restore, and
 * registers the named actions that open them. The backup window loads its stored choices, shows
 * the controls of one method at a time, and on a run checks the folder path before it copies,
 * packs or starts a program. The subfolder labels are more than display, since their text is the
 * target handed to the copy. Restores run with frmOdota::Edisty as their progress callback, whose
 * return value carries the user's stop back to the worker.
 */
#include "periods/varmuusikkunat.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "periods/formKustannuspaikka.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/varmuusasetukset.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so a widget is created, named and assigned in one
// expression. The names matter beyond the window: KysytaankoVarmuuskopio, TehdaankoAutomaattinen
// and AutomaattisenKansio look up stored values by them, so renaming a widget cuts it off from its
// saved setting.
template <class T>
T* nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

}  // namespace

// ---- settings windows

frmMaaritaVarmuus::frmMaaritaVarmuus(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaVarmuus"));
    setWindowTitle(QStringLiteral("Varmuuskopioinnin määritys"));
    chkKysyVarmuus = nimetty(new QCheckBox(QStringLiteral("kysy varmuuskopio aina lopetettaessa"), this), "chkKysyVarmuus");
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkKysyVarmuus);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaVarmuus::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    se_DebugOtsikko(this);
    // The plain yes/no file gives the starting value and the stored form state, read next,
    // overrides it. This is the same precedence as in KysytaankoVarmuuskopio, so the window shows
    // what leaving will do.
    chkKysyVarmuus->setChecked(fe_LueEkaRivi(VarmuusKysymysTiedosto()) != QStringLiteral("ei"));
    se_LueFormi(VarmuusLomakeTiedosto(), this);
    if (OnkoPilvessa()) {
        chkKysyVarmuus->setChecked(false);
        // Here the main user's stored state changes as soon as the window opens, without OK. The
        // permission test is needed because this write goes straight to the file and not through
        // TallennaVarmuusKysymys, which has its own.
        if (SaakoMuuttaaVarmuusasetuksia()) se_TallennaFormi(VarmuusLomakeTiedosto(), this);
    }
}

void frmMaaritaVarmuus::cmdOK_Click()
{
    // A named user's refusal leaves the window open for Peruuta.
    if (Suojaa(0, QStringLiteral("frmMaaritaVarmuus"), QStringLiteral("cmdOK_Click"),
               [&] { TallennaVarmuusKysymys(chkKysyVarmuus->isChecked(), LomakkeenRivit(this)); }))
        Hyvaksy();
}

frmMaaritaAutoVarmuusYhteinen::frmMaaritaAutoVarmuusYhteinen(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaAutoVarmuusYhteinen"));
    setWindowTitle(QStringLiteral("Määritä automaattinen varmuuskopiointi"));
    chkTeeAutomaattinenVarmuuskopio = nimetty(
        new QCheckBox(QStringLiteral("Tee automaattinen varmuuskopio aina yrityksestä poistuttaessa"), this),
        "chkTeeAutomaattinenVarmuuskopio");
    // Set before se_LueFormi so that a stored choice can replace it. It matches
    // TehdaankoAutomaattinen, which also takes the copy as on when nothing is stored.
    chkTeeAutomaattinenVarmuuskopio->setChecked(true);
    txtHakemistoon = nimetty(new QLineEdit(this), "txtHakemistoon");
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkTeeAutomaattinenVarmuuskopio);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("hakemistoon"), this));
    h->addWidget(txtHakemistoon, 1);
    v->addLayout(h);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaAutoVarmuusYhteinen::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    se_DebugOtsikko(this);
    se_LueFormi(AutoVarmuusTiedosto(), this);
    // Shows the folder that AutomaattisenKansio would fall back to anyway, so the user sees where
    // the copies go, and pressing OK stores that path.
    if (txtHakemistoon->text().isEmpty()) txtHakemistoon->setText(AutomaattisenOletuskansio());
    if (OnkoPilvessa()) {
        chkTeeAutomaattinenVarmuuskopio->setChecked(false);
        if (SaakoMuuttaaVarmuusasetuksia()) se_KirjoitaTiedosto(VarmuusKysymysTiedosto(), QStringLiteral("ei"));
    }
}

void frmMaaritaAutoVarmuusYhteinen::cmdOK_Click()
{
    // The window closes only when Suojaa reports success. A refused or failed save leaves it open
    // with the user's entries intact.
    if (Suojaa(0, QStringLiteral("frmMaaritaAutoVarmuusYhteinen"), QStringLiteral("cmdOK_Click"),
               [&] { TallennaAutomaattinenVarmuus(LomakkeenRivit(this)); }))
        Hyvaksy();
}

// ---- the backup window

frmVarmuusYhteinen::frmVarmuusYhteinen(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVarmuusYhteinen"));
    setWindowTitle(QStringLiteral("Varmuuskopiointi"));
    auto* paa = new QVBoxLayout(this);

    auto* tehdaan = new QGroupBox(QStringLiteral("Tehdään varmuuskopio"), this);
    auto* tv = new QVBoxLayout(tehdaan);
    optKopioimallaHakemistoon = nimetty(new QRadioButton(QStringLiteral("Kopioimalla &hakemistoon"), tehdaan), "optKopioimallaHakemistoon");
    optLevykkeelle = nimetty(new QRadioButton(QStringLiteral("Tämä tilikausi &pakattuna yhteen tiedostoon"), tehdaan), "optLevykkeelle");
    optSuorittamalla = nimetty(new QRadioButton(QStringLiteral("Suo&rittamalla"), tehdaan), "optSuorittamalla");
    optKopioimallaHakemistoon->setChecked(true);
    auto* menetelmat = new QHBoxLayout;
    for (QRadioButton* o : {optKopioimallaHakemistoon, optLevykkeelle, optSuorittamalla}) {
        menetelmat->addWidget(o);
        // Changing the choice toggles two buttons, one off and one on. Reacting just to the one
        // switched on refreshes the controls once, after the new choice is in place.
        connect(o, &QRadioButton::toggled, this, [this](bool p) { if (p) AvaaValittu(); });
    }
    tv->addLayout(menetelmat);
    lblTamaTilikausi = nimetty(new QLabel(tehdaan), "lblTamaTilikausi");
    tv->addWidget(lblTamaTilikausi);

    // Folder method.
    auto* polkurivi = new QHBoxLayout;
    txtVarmuuspuunPolku = nimetty(new QLineEdit(tehdaan), "txtVarmuuspuunPolku");
    auto* esim = new QLabel(QStringLiteral("esim. ") + QDir::homePath() + QStringLiteral("/varmuus"), tehdaan);
    cmdSelaaVarmuuspuunPolku = nimetty(new QPushButton(QStringLiteral("&Selaa..."), tehdaan), "cmdSelaaVarmuuspuunPolku");
    cmdTarkistaHakemisto = nimetty(new QPushButton(QStringLiteral("Tarkista hakemistopolku"), tehdaan), "cmdTarkistaHakemisto");
    polkurivi->addWidget(txtVarmuuspuunPolku, 1);
    polkurivi->addWidget(cmdSelaaVarmuuspuunPolku);
    polkurivi->addWidget(cmdTarkistaHakemisto);
    tv->addLayout(polkurivi);
    tv->addWidget(esim);
    chkAlaTarkistaHakemistopolkua = nimetty(
        new QCheckBox(QStringLiteral("Älä tarkista/korjaa hakemistopolkua, hyväksy sellaisenaan"), tehdaan), "chkAlaTarkistaHakemistopolkua");
    tv->addWidget(chkAlaTarkistaHakemistopolkua);
    // These radio buttons get a group box of their own as parent. Qt makes radio buttons with the
    // same parent exclusive, so the choices of method, scope and subfolder stay independent of
    // each other.
    fraMita = new QGroupBox(QStringLiteral("Mitä kopioidaan?"), tehdaan);
    auto* mv = new QHBoxLayout(fraMita);
    optTamaTilikausi = nimetty(new QRadioButton(QStringLiteral("&Tämä tilikausi"), fraMita), "optTamaTilikausi");
    optTamaYritys = nimetty(new QRadioButton(QStringLiteral("Tämä &yritys"), fraMita), "optTamaYritys");
    optKaikkiYritykset = nimetty(new QRadioButton(QStringLiteral("&Kaikki yritykset"), fraMita), "optKaikkiYritykset");
    // Checked before the signals are connected below. Otherwise toggled would call
    // PaivitaHakePaneelit while the pnlHake labels do not exist yet.
    optTamaYritys->setChecked(true);
    for (QRadioButton* o : {optTamaTilikausi, optTamaYritys, optKaikkiYritykset}) {
        mv->addWidget(o);
        connect(o, &QRadioButton::toggled, this, [this](bool p) { if (p) PaivitaHakePaneelit(); });
    }
    tv->addWidget(fraMita);
    fraMihin = new QGroupBox(QStringLiteral("Mihin alikansioon kopioidaan?"), tehdaan);
    auto* hg = new QGridLayout(fraMihin);
    // The order here is a contract. Index i also picks the title, the label, the i:th string from
    // HakePaneelit and, through the cast in Mihin, the Alikansio value, so an entry must be moved
    // or added in all of these places together.
    const char* nimet[] = {"optHakeSuoraan", "optHakePP", "optHakeKK", "optHakeVVVVKKPP", "optHakeKKPP"};
    const char* paneelit[] = {"pnlHakeSuoraan", "pnlHakePP", "pnlHakeKK", "pnlHakeVVVVKKPP", "pnlHakeKKPP"};
    const char* otsikot[] = {"&Suoraan ylläolevan polun alle", "&Päivänumeron kansioon", "K&uukauden kansioon",
                             "P&äivämäärän kansioon", "Kuun j&a päivän kansioon"};
    for (int i = 0; i < 5; ++i) {
        optHake[i] = nimetty(new QRadioButton(QString::fromUtf8(otsikot[i]), fraMihin), nimet[i]);
        pnlHake[i] = nimetty(new QLabel(fraMihin), paneelit[i]);
        pnlHake[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        hg->addWidget(optHake[i], i, 0);
        hg->addWidget(pnlHake[i], i, 1);
    }
    // Index 3 is optHakeVVVVKKPP, the same choice that Mihin falls back to. A stored choice read
    // later replaces it.
    optHake[3]->setChecked(true);
    tv->addWidget(fraMihin);
    auto* resurssit = new QHBoxLayout;
    cmdAvaaResurssienhallinta = nimetty(new QPushButton(QStringLiteral("Avaa tiedostonhallintaan ohjelmakansio ") + gJuurenPolku, tehdaan),
                                        "cmdAvaaResurssienhallinta");
    cmdAvaaResurssienhallintaYritys = nimetty(
        new QPushButton(QStringLiteral("Avaa tiedostonhallintaan yrityksen kansio ") + gTyoKansio, tehdaan), "cmdAvaaResurssienhallintaYritys");
    resurssit->addWidget(cmdAvaaResurssienhallinta);
    resurssit->addWidget(cmdAvaaResurssienhallintaYritys);
    tv->addLayout(resurssit);
    // AvaaValittu shows and hides the controls of a method through this list. A widget added to
    // the folder method but left out here would stay visible under the other two methods as well.
    kansioOsat_ = {txtVarmuuspuunPolku, esim, cmdSelaaVarmuuspuunPolku, cmdTarkistaHakemisto, chkAlaTarkistaHakemistopolkua,
                   fraMita, fraMihin, cmdAvaaResurssienhallinta, cmdAvaaResurssienhallintaYritys};

    // Archive method.
    auto* arkistoOtsikko = new QLabel(QStringLiteral("Kansio, johon pakattu varmuuskopio (esim. muistitikku) tallennetaan:"), tehdaan);
    txtArkistonKansio = nimetty(new QLineEdit(tehdaan), "txtArkistonKansio");
    cmdSelaaArkistonKansio = nimetty(new QPushButton(QStringLiteral("S&elaa..."), tehdaan), "cmdSelaaArkistonKansio");
    chkTallennaPalleKysymatta = nimetty(new QCheckBox(QStringLiteral("Tallenna vanhan päälle kysymättä"), tehdaan), "chkTallennaPalleKysymatta");
    auto* arkistoHuom = new QLabel(QStringLiteral("(palautettavissa ohjelman toiminnolla Tiedosto|Palauta pakattu varmuuskopio)"), tehdaan);
    auto* ar = new QHBoxLayout;
    ar->addWidget(txtArkistonKansio, 1);
    ar->addWidget(cmdSelaaArkistonKansio);
    tv->addWidget(arkistoOtsikko);
    tv->addLayout(ar);
    tv->addWidget(chkTallennaPalleKysymatta);
    tv->addWidget(arkistoHuom);
    arkistoOsat_ = {arkistoOtsikko, txtArkistonKansio, cmdSelaaArkistonKansio, chkTallennaPalleKysymatta, arkistoHuom};

    // Program method.
    auto* l13 = new QLabel(QStringLiteral("Mahdollisuus omaa yksilöllistä varmuuskopiointimenetelmää varten:"), tehdaan);
    auto* l2 = new QLabel(QStringLiteral("Ohjelma"), tehdaan);
    auto* l3 = new QLabel(QStringLiteral("Argumentit ja/tai tiedosto"), tehdaan);
    txtOhjelma = nimetty(new QLineEdit(tehdaan), "txtOhjelma");
    txtArgumentit = nimetty(new QLineEdit(tehdaan), "txtArgumentit");
    cmdSelaaOhjelma = nimetty(new QPushButton(QStringLiteral("&Selaa..."), tehdaan), "cmdSelaaOhjelma");
    cmdSelaaTiedosto = nimetty(new QPushButton(QStringLiteral("&Selaa..."), tehdaan), "cmdSelaaTiedosto");
    // The second example leaves the program field empty on purpose: AjaVarmuuskopiointi then opens
    // the argument itself with the default program.
    auto* esimerkit = new QLabel(QStringLiteral("esimerkki 1:  rsync   -a /home/kayttaja/kirjanpito /media/levy/\n"
                                                "esimerkki 2:  (tyhjä)   varmuus.sh"),
                                 tehdaan);
    auto* og = new QGridLayout;
    og->addWidget(l2, 0, 0);
    og->addWidget(txtOhjelma, 0, 1);
    og->addWidget(cmdSelaaOhjelma, 0, 2);
    og->addWidget(l3, 1, 0);
    og->addWidget(txtArgumentit, 1, 1);
    og->addWidget(cmdSelaaTiedosto, 1, 2);
    tv->addWidget(l13);
    tv->addLayout(og);
    tv->addWidget(esimerkit);
    ohjelmaOsat_ = {l13, l2, l3, txtOhjelma, txtArgumentit, cmdSelaaOhjelma, cmdSelaaTiedosto, esimerkit};
    tv->addStretch(1);
    paa->addWidget(tehdaan);

    auto* napit = new QHBoxLayout;
    cmdTeeVarmuuskopio = nimetty(new QPushButton(QStringLiteral("Tee &varmuuskopio"), this), "cmdTeeVarmuuskopio");
    cmdTestaa = nimetty(new QPushButton(QStringLiteral("T&estaa varmuuskopiointi"), this), "cmdTestaa");
    cmdPoistu = nimetty(new QPushButton(QStringLiteral("&Poistu varmuuskopioimatta"), this), "cmdPoistu");
    auto* tiedostonhallinta = nimetty(new QPushButton(QStringLiteral("&Tiedostonhallinta /"), this), "cmdResurssienhallinta");
    for (QPushButton* b : {cmdTeeVarmuuskopio, cmdTestaa, cmdPoistu, tiedostonhallinta}) napit->addWidget(b);
    paa->addLayout(napit);
    cmdTeeVarmuuskopio->setDefault(true);

    connect(cmdTeeVarmuuskopio, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click);
    connect(cmdTestaa, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTestaa_Click);
    // Leaving this way skips TallennaTila, so changes made in the window are not stored.
    connect(cmdPoistu, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdTarkistaHakemisto, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTarkistaHakemisto_Click);
    // Keeps the labels in step with the path while it is typed, and also when code sets the text.
    // SaakoAjaa and AjaVarmuuskopiointi rely on this, because they read target folders from the
    // labels.
    connect(txtVarmuuspuunPolku, &QLineEdit::textChanged, this, [this] { PaivitaHakePaneelit(); });
    connect(tiedostonhallinta, &QPushButton::clicked, this, [] { se_AvaaResurssienhallintaan(QStringLiteral("/")); });
    connect(cmdAvaaResurssienhallinta, &QPushButton::clicked, this, [] { se_AvaaResurssienhallintaan(gJuurenPolku); });
    connect(cmdAvaaResurssienhallintaYritys, &QPushButton::clicked, this, [] { se_AvaaResurssienhallintaan(gTyoKansio); });
    connect(cmdSelaaVarmuuspuunPolku, &QPushButton::clicked, this, [this] {
        const QString k = UI().ValitseKansio(KielelleRuu(QStringLiteral("Valitse varmuuskopion polku")), txtVarmuuspuunPolku->text());
        // An empty result means no folder was chosen, and the path already in the field is kept.
        if (!k.isEmpty()) txtVarmuuspuunPolku->setText(k);
    });
    connect(cmdSelaaArkistonKansio, &QPushButton::clicked, this, [this] {
        const QString k = UI().ValitseKansio(KielelleRuu(QStringLiteral("Valitse kansio, johon varmuuskopio tallennetaan")),
                                             txtArkistonKansio->text());
        if (!k.isEmpty()) txtArkistonKansio->setText(k);
    });
    connect(cmdSelaaOhjelma, &QPushButton::clicked, this, [this] {
        const QString p = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse suoritettava ohjelma")),
                                            QFileInfo(txtOhjelma->text()).absolutePath(), QStringLiteral("Kaikki tiedostot (*)|*||"));
        if (!p.isEmpty()) txtOhjelma->setText(p);
    });
    connect(cmdSelaaTiedosto, &QPushButton::clicked, this, [this] {
        const QString p = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse tiedosto")),
                                            QFileInfo(txtArgumentit->text()).absolutePath(), QStringLiteral("Kaikki tiedostot (*)|*||"));
        if (!p.isEmpty()) txtArgumentit->setText(p);
    });

    // The order inside matters: stored choices are read first, blank paths are then filled, the
    // limits for a named user are applied, and the visible controls and labels are brought up to
    // date last.
    Suojaa(7494, QStringLiteral("frmVarmuusYhteinen"), QStringLiteral("Form_Load"), [&] {
        se_DebugOtsikko(this);
        se_LueFormi(VarmuusIkkunanTiedosto(), this);
        // Filled in after the stored state is read, so a field that was saved blank also gets a
        // usable path.
        if (txtVarmuuspuunPolku->text().isEmpty()) txtVarmuuspuunPolku->setText(QDir::homePath() + QStringLiteral("/varmuus"));
        if (txtArkistonKansio->text().isEmpty()) txtArkistonKansio->setText(ArkistonOletuskansio());
        // The program method is the main user's alone (varmuusasetukset.h):
        // a named user neither sees nor runs the program stored there.
        if (!SaakoMuuttaaVarmuusasetuksia()) {
            // Has to come after se_LueFormi, which may have restored the program method. Disabling
            // the button alone would leave it checked, and a run would then take that branch.
            if (optSuorittamalla->isChecked()) optKopioimallaHakemistoon->setChecked(true);
            optSuorittamalla->setEnabled(false);
            txtOhjelma->clear();
            txtArgumentit->clear();
        }
        // Called directly because the toggled signals fire just on a change. If the stored choices
        // equal the defaults set above, no signal comes and the controls of all three methods
        // would be showing.
        AvaaValittu();
        PaivitaHakePaneelit();
        // The period the "Tämä tilikausi" choices copy: the one left, or the
        // period list's row.
        const QString kausi = gVarmuusPoistuttaessa == -1 ? gTilikausiTietokanta : gValittuTietokanta;
        // Starts as the bare file name. For the open period with a name it becomes both: a
        // gTilikaudenNimi of " 2023 " and a file a.dat show as "2023 (a.dat)". The comparison with
        // gTilikausiTietokanta keeps the open period's name off another period picked in the list.
        QString nimi = kausi.isEmpty() ? QStringLiteral("(ei valittu)") : QFileInfo(kausi).fileName();
        if (!kausi.isEmpty() && kausi == gTilikausiTietokanta && !gTilikaudenNimi.trimmed().isEmpty())
            nimi = gTilikaudenNimi.trimmed() + QStringLiteral(" (") + nimi + QLatin1Char(')');
        lblTamaTilikausi->setText(KielelleRuu(QStringLiteral("Tämä tilikausi: ")) + nimi);
    });
}

void frmVarmuusYhteinen::AvaaValittu()
{
    // The three method buttons are exclusive, so one list is shown and the other two are hidden.
    // Hidden fields keep their contents and are still saved with the window state.
    for (QWidget* w : kansioOsat_) w->setVisible(optKopioimallaHakemistoon->isChecked());
    for (QWidget* w : arkistoOsat_) w->setVisible(optLevykkeelle->isChecked());
    for (QWidget* w : ohjelmaOsat_) w->setVisible(optSuorittamalla->isChecked());
}

void frmVarmuusYhteinen::PaivitaHakePaneelit()
{
    // The date is taken at each refresh and the copy uses the label's text. A window left open
    // past midnight therefore copies to the folder it shows, until something refreshes the labels.
    const QStringList p = HakePaneelit(txtVarmuuspuunPolku->text(), gJuurenPolku, gTyoKansio, optKaikkiYritykset->isChecked(),
                                       QDate::currentDate());
    // QStringList::value gives an empty string for an index past the end, so a shorter list blanks
    // the remaining labels.
    for (int i = 0; i < 5; ++i) pnlHake[i]->setText(p.value(i));
}

VarmuusKohde frmVarmuusYhteinen::Mita() const
{
    if (optKaikkiYritykset->isChecked()) return VarmuusKohde::KaikkiYritykset;
    if (optTamaTilikausi->isChecked()) return VarmuusKohde::TamaTilikausi;
    return VarmuusKohde::TamaYritys;
}

Alikansio frmVarmuusYhteinen::Mihin() const
{
    // The cast works because the buttons were created in the order of the Alikansio values. The
    // return after the loop covers the case that no button is checked.
    for (int i = 0; i < 5; ++i)
        if (optHake[i]->isChecked()) return static_cast<Alikansio>(i);
    return Alikansio::VVVVKKPP;
}

void frmVarmuusYhteinen::cmdTarkistaHakemisto_Click()
{
    QString p = txtVarmuuspuunPolku->text();
    // The check may correct p in place, which is why p goes back to the field whatever the result.
    // Setting it also refreshes the subfolder labels when the text changed.
    const QString tulos = TarkistaHakemisto(p, 2, chkAlaTarkistaHakemistopolkua->isChecked());
    txtVarmuuspuunPolku->setText(p);
    if (tulos == QStringLiteral("korjaa"))
        MsgBox(QStringLiteral("Tarkista hakemistopolku. Napsauta sitten uudelleen 'Tarkista hakemistopolku' -painiketta"), vbOKOnly,
               QStringLiteral("Napsauta uudelleen"));
    else if (tulos == QStringLiteral("muutettu"))
        MsgBox(QStringLiteral("Korjattattiin hakemistopolkua. Napsauta uudelleen 'Tarkista hakemistopolku' -painiketta"), vbOKOnly,
               QStringLiteral("Napsauta uudelleen"));
    else
        MsgBox(QStringLiteral("Hakemistopolussa ei tunnistettu virheitä"), vbOKOnly, QStringLiteral("Hakemistopolussa ei havaittu virheitä"));
    txtVarmuuspuunPolku->setFocus();
}

bool frmVarmuusYhteinen::SaakoAjaa()
{
    // Just the folder method has a target path to verify. The other two pass here, and
    // AjaVarmuuskopiointi looks at their fields itself.
    if (!optKopioimallaHakemistoon->isChecked()) return true;
    QString p = txtVarmuuspuunPolku->text();
    const QString tulos = TarkistaHakemisto(p, 0, chkAlaTarkistaHakemistopolkua->isChecked());
    txtVarmuuspuunPolku->setText(p);
    // Any remark stops this press, even if the path is already corrected. The user gets to see the
    // new path and confirms it by pressing again, when an unremarkable path goes through.
    if (!tulos.isEmpty()) {
        MsgBox(QStringLiteral("Hakemistopolkua on korjattu.\r\nNapsauta uudelleen 'Tee varmuuskopio' -painiketta\r\n\r\n"
                              "(Tämän tarkistuksen saa pois ruksaamalla kohdan [x] Älä tarkista/korjaa hakemistopolkua)"),
               vbOKOnly, QStringLiteral("Hakemistopolkua korjattu"));
        return false;
    }
    // Tested after the corrected path was written back, so p and the label of the straight choice,
    // pnlHake[0], describe the same folder. A non-empty answer is the message to show, and nothing
    // is copied.
    const QString virhe = ItsensaPaalleVirhe(p, Mita(), Mihin(), pnlHake[0]->text(), gJuurenPolku, gTyoKansio);
    if (!virhe.isEmpty()) {
        MsgBox(virhe);
        txtVarmuuspuunPolku->setFocus();
        return false;
    }
    return true;
}

void frmVarmuusYhteinen::AjaVarmuuskopiointi()
{
    // A return inside this block ends just the run, not the caller. After the "choose a period
    // first" message, for example, cmdTeeVarmuuskopio_Click still saves the choices and closes the
    // window.
    Suojaa(7490, QStringLiteral("frmVarmuusYhteinen"), QStringLiteral("AjaVarmuuskopiointi"), [&] {
        // The same rule as for the label lblTamaTilikausi, so the period copied is the one named
        // in the window. Change both together.
        const QString kausi = gVarmuusPoistuttaessa == -1 ? gTilikausiTietokanta : gValittuTietokanta;
        if (optLevykkeelle->isChecked()) {
            // Packing needs one period file, so an empty choice ends here. The folder method below
            // passes kausi on even when it is empty, since its other scopes cover a company or all
            // of them.
            if (kausi.isEmpty()) {
                MsgBox(QStringLiteral("Valitse ensin varmuuskopioitava tilikausi."), vbExclamation);
                return;
            }
            VarmuuskopioiLevykkeelle(kausi, txtArkistonKansio->text().trimmed(),
                                     chkTallennaPalleKysymatta->isChecked() ? QStringLiteral("ainapäälle") : QStringLiteral("varoitaVanhasta"));
            return;
        }
        if (optSuorittamalla->isChecked()) {
            const QString ohjelma = txtOhjelma->text().trimmed(), argumentit = txtArgumentit->text().trimmed();
            // With a program given, splitCommand cuts the arguments at spaces but keeps quoted
            // parts whole: -a "/media/oma levy" becomes two arguments. Without a program the field
            // is opened unsplit, as one file. With both empty nothing is started.
            if (!ohjelma.isEmpty())
                fe_KaynnistaOhjelmaArgumentein(ohjelma, QProcess::splitCommand(argumentit));
            else if (!argumentit.isEmpty())
                fe_AvaaOletusohjelmalla(argumentit);
            return;
        }
        // The copy routine asks the door before it copies anything; its
        // refusal ends this run here.
        KopiointiTulos t;
        {
            // The inner block ends the hourglass as soon as the copying is over, before the
            // follow-up steps. The result t is declared outside so that it outlives the block.
            Tiimalasi lasi;
            // The target is the text of the chosen label, which already includes the subfolder. A
            // change in how PaivitaHakePaneelit fills the labels therefore changes where the copy
            // goes.
            t = KopioiHakemistoon(Mita(), pnlHake[static_cast<int>(Mihin())]->text(), gJuurenPolku, gTyoKansio, kausi);
        }
        SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
        // The list of files left uncopied belongs to the scope of the run: the program root when
        // all companies were copied, otherwise the company folder. It is opened for the user just
        // when there is something to show.
        const QString loput =
            KirjoitaKopioimattomat(Mita() == VarmuusKohde::KaikkiYritykset ? gJuurenPolku : gTyoKansio, t.kopioimattomat);
        if (!loput.isEmpty()) se_AvaaMuistioon(loput);
    });
}

void frmVarmuusYhteinen::cmdTestaa_Click()
{
    if (!SaakoAjaa()) return;
    // A test stores the choices before the run and leaves the window open. The result is not
    // looked at, so a failed save does not prevent the test.
    TallennaTila();
    AjaVarmuuskopiointi();
}

bool frmVarmuusYhteinen::TallennaTila()
{
    return Suojaa(0, QStringLiteral("frmVarmuusYhteinen"), QStringLiteral("TallennaTila"),
                  [&] { TallennaVarmuusIkkunanTila(LomakkeenRivit(this)); });
}

void frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click()
{
    if (!SaakoAjaa()) return;
    // Unlike in cmdTestaa_Click, the choices are stored after the run and the window then closes.
    // An error that Suojaa catches during the run does not prevent either step.
    AjaVarmuuskopiointi();
    TallennaTila();
    Hyvaksy();
}

// ---- the wait window of a restore

frmOdota::frmOdota(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmOdota"));
    setWindowTitle(QStringLiteral("Tamlor Kirjanpito"));
    setWindowModality(Qt::ApplicationModal);
    Label1 = nimetty(new QLabel(KielelleRuu(QStringLiteral("Kopioin tiedostoa.   Odota...")), this), "Label1");
    lblVaihe = nimetty(new QLabel(this), "lblVaihe");
    prgEdistys = nimetty(new QProgressBar(this), "prgEdistys");
    prgEdistys->setRange(0, 100);
    cmdKeskeyta = nimetty(new QPushButton(QStringLiteral("&Keskeytä"), this), "cmdKeskeyta");
    connect(cmdKeskeyta, &QPushButton::clicked, this, &frmOdota::cmdKeskeyta_Click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(lblVaihe);
    v->addWidget(prgEdistys);
    v->addWidget(cmdKeskeyta, 0, Qt::AlignHCenter);
}

// Called over and over by the worker with the phase, the amount done and the total. True lets the
// work go on and false asks it to stop. A negative total means that the amount is unknown.
bool frmOdota::Edisty(const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki)
{
    // An unknown total can never count as finished. A phase with nothing to do, 0 of 0, is
    // finished at once and does not bring up the window.
    const bool loppu = kaikki >= 0 && tehty >= kaikki;
    // Limits redrawing to about ten times a second, so that frequent calls do not slow the work
    // down. Skipped calls still report an earlier stop, and the finishing call is never skipped.
    if (isVisible() && !loppu && piirretty_.isValid() && piirretty_.elapsed() < 100) return !pysaytetty_;
    if (loppu) {
        // Hiding also prepares for a following phase: its first call finds the window hidden, so
        // the time limit above does not apply and the new text appears right away.
        hide();
        piirretty_.invalidate();
        DoEvents();
        return !pysaytetty_;
    }
    QString teksti = KielelleRuu(vaihe.teksti);
    if (kaikki >= 0) {
        // With a phase text of "Kopioin", 3 done of 12 and the unit "Mt" the line reads "Kopioin:
        // 3 / 12 Mt".
        teksti += QStringLiteral(": %1 / %2").arg(tehty).arg(kaikki);
        if (!vaihe.yksikko.isEmpty()) teksti += QLatin1Char(' ') + KielelleRuu(vaihe.yksikko);
    } else {
        teksti += QStringLiteral("...");
    }
    lblVaihe->setText(teksti);
    if (kaikki > 0) {
        // Restores the percent scale, which an earlier phase without a total may have replaced by
        // the busy range.
        prgEdistys->setRange(0, 100);
        // Multiplies before dividing, since integer division first would give 0 until the end: 37
        // of 50 is 3700 / 50 = 74.
        prgEdistys->setValue(int(tehty * 100 / kaikki));
    } else {
        prgEdistys->setRange(0, 0);  // busy, no count
    }
    // Hiding the button does more than tidy the window: cmdKeskeyta_Click ignores requests while
    // it is hidden, so a phase that must not be interrupted cannot be stopped by closing the
    // window either.
    cmdKeskeyta->setVisible(vaihe.pysaytettava);
    cmdKeskeyta->setEnabled(!pysaytetty_);
    if (!isVisible()) Show(vbModeless);
    // The window is modal: the user's input reaches only its button.
    if (vaihe.pysaytettava) QCoreApplication::processEvents();
    else DoEvents();
    piirretty_.restart();
    // Read after the events were processed, so a press handled during this very call already stops
    // the work.
    return !pysaytetty_;
}

void frmOdota::cmdKeskeyta_Click()
{
    if (!cmdKeskeyta->isVisible()) return;
    // Just records the wish; the worker learns of it from the next value Edisty returns. Nothing
    // here clears it again, so each restore uses a new frmOdota.
    pysaytetty_ = true;
    cmdKeskeyta->setEnabled(false);
}

// Does not call the base class, so dismissing the window is treated as a press of the button and
// the window stays up while the work is still running.
void frmOdota::reject() { cmdKeskeyta_Click(); }

// ---- named actions

namespace {

template <class T>
void modaali()
{
    // The window is built anew for each opening, so its constructor reads the current files and
    // globals. It lives on the stack, which requires that Show with vbModal returns only after the
    // window is closed.
    T w;
    w.Show(vbModal);
}

void luoYritysVarmuuskopiosta()
{
    Suojaa(326, QString(), QStringLiteral("LuoYritysVarmuuskopioistaan"), [&] {
        const QString arkisto = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse palautettava tilikausi")), ArkistonOletuskansio(),
                                                  KielelleRuu(QStringLiteral("Varmuuskopiot (*.qo_)|*.qo_||")));
        // The empty path of a cancelled choice is tested first, so the permission check is not
        // asked about it.
        if (arkisto.isEmpty() || !SaakoAvataYrityksenTiedoston(arkisto)) return;
        QString uusi;
        try {
            // The hourglass and the wait window live inside the try block. When an error is thrown
            // they are destroyed before the handler runs, so its message is not shown behind a
            // modal wait window.
            Tiimalasi lasi;
            frmOdota odota;
            uusi = LuoYritysVarmuuskopiostaan(arkisto, gJuurenPolku,
                                              [&](const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki) { return odota.Edisty(vaihe, tehty, kaikki); });
        } catch (const Virhe& v) {
            MsgBox(v.viesti + QStringLiteral("\n\nYritystä ei luotu."), vbExclamation, QStringLiteral("YRITYS VARMUUSKOPIOSTA"));
            return;
        }
        // An empty result means that there is no new company folder to report, so it ends without
        // the success message.
        if (uusi.isEmpty()) return;
        MsgBox(QStringLiteral("Yritys luotiin kansioon ") + uusi + QLatin1Char('.'), vbInformation, QStringLiteral("YRITYS VARMUUSKOPIOSTA"));
    });
}

}  // namespace

void PalautaPakattuVarmuuskopio()
{
    // No is the default button, so pressing Enter by habit does not start a restore.
    if (MsgBox(KielelleRuu(QStringLiteral("Tällä toiminnolla palautetaan vain pakattu varmuuskopio (*.qo_). Jatketaanko?")),
               vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("PAKATUN VARMUUSKOPION PALAUTTAMINEN")) != vbYes)
        return;
    Suojaa(326, QString(), QStringLiteral("PalautaVarmuusTilikausi"), [&] {
        const QString arkisto = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse palautettava tilikausi")), ArkistonOletuskansio(),
                                                  KielelleRuu(QStringLiteral("Varmuuskopiot (*.qo_)|*.qo_||")));
        if (arkisto.isEmpty() || !SaakoAvataYrityksenTiedoston(arkisto)) return;
        // Both objects belong to this block and go away with it, also when the restore throws, so
        // the error message from Suojaa is not left under the wait window.
        Tiimalasi lasi;
        frmOdota odota;
        PalautaVarmuusTilikausi(arkisto, gYritysKansio, {},
                                [&](const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki) { return odota.Edisty(vaihe, tehty, kaikki); });
    });
}

void RekisteroiVarmuustoiminnot()
{
    // The names are the keys by which SuoritaToiminto finds an action. TarjoaVarmuus opens the
    // backup window as "frmVarmuusYhteinen", so registration must have happened before the offer
    // is made, and a renamed key must be changed at its callers too.
    AsetaToiminto(QStringLiteral("frmMaaritaVarmuus"), [](const QString&) { modaali<frmMaaritaVarmuus>(); });
    AsetaToiminto(QStringLiteral("frmMaaritaAutoVarmuusYhteinen"), [](const QString&) { modaali<frmMaaritaAutoVarmuusYhteinen>(); });
    AsetaToiminto(QStringLiteral("frmVarmuusYhteinen"), [](const QString&) { modaali<frmVarmuusYhteinen>(); });
    // The one action here that uses its argument: tapa decides whether anything is offered and
    // whether the company is closed first.
    AsetaToiminto(QStringLiteral("TarjoaVarmuus"), [](const QString& tapa) { TarjoaVarmuus(tapa); });
    AsetaToiminto(QStringLiteral("LuoYritysVarmuuskopiostaan"), [](const QString&) { luoYritysVarmuuskopiosta(); });
    AsetaToiminto(QStringLiteral("formKustannuspaikka"), [](const QString&) { modaali<formKustannuspaikka>(); });
}
