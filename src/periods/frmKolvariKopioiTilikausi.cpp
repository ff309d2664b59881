/*
 * Asks for the paths and choices of a period copy whose account numbers are converted, and runs
 * the conversion once the user accepts. KopioiJaMuunnaTilikausi makes the form, whose constructor
 * brings back the saved values, and then writes the chosen period and a suggested name over the
 * first two paths. The Muunna button checks the fields, saves them and sets lblAction, which the
 * caller reads after the form has closed to tell acceptance from cancelling. The settings are then
 * taken from the closed form, converted, and passed to a finishing step whose answer says whether
 * the copy was kept.
 */
#include "periods/frmKolvariKopioiTilikausi.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "periods/tilikausitiedostot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One place for the name of the state file, because the constructor reads it and cmdMuunna_Click
// writes it.
QString tilaTiedosto()
{
    return gTyoKansio + QStringLiteral("qz-muunto.oma");
}

}  // namespace

// The order matters: fields are made, defaults are set, saved values are read over them, and last
// the paths foreign to the company are cleared.
frmKolvariKopioiTilikausi::frmKolvariKopioiTilikausi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKolvariKopioiTilikausi"));
    setWindowTitle(QStringLiteral("Kopioi tilikausi ja muunna tilinumerot"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The last member points to the form's own pointer and not to a line edit, because the line
    // edits do not exist yet. The loop below creates them and stores them through it.
    struct Rivi {
        const char* otsikko;
        const char* nimi;
        const char* nappi;
        QLineEdit** kentta;
    } rivit[] = {
        {"Alkuperäinen tilikausitietokanta (QOP)", "txtAlkuperainen", "Selaa alkup. qop", &txtAlkuperainen},
        {"Luotava tilikausitietokanta (QOP)", "txtUusi", "Selaa tallentuva qop", &txtUusi},
        {"Muunnosohje (CSV)", "txtMuunnosCSV", "Selaa muunnosohje CSV", &txtMuunnosCSV},
        {"Uusi mallitilikartta (TKA)", "txtTilikartta", "Selaa uusi tilikartta TKA", &txtTilikartta},
    };
    QPushButton* selaa[4];
    for (int i = 0; i < 4; ++i) {
        *rivit[i].kentta = new QLineEdit(this);
        (*rivit[i].kentta)->setObjectName(QString::fromLatin1(rivit[i].nimi));
        selaa[i] = new QPushButton(QString::fromUtf8(rivit[i].nappi), this);
        // Each path takes two grid rows: the label on row 2i, the field and its button on row 2i +
        // 1. For i = 2, the conversion table, these are rows 4 and 5.
        g->addWidget(new QLabel(QString::fromUtf8(rivit[i].otsikko), this), 2 * i, 0, 1, 2);
        g->addWidget(*rivit[i].kentta, 2 * i + 1, 0);
        g->addWidget(selaa[i], 2 * i + 1, 1);
    }
    auto* muokkaa = new QPushButton(QStringLiteral("Avaa CSV muokattavaksi"), this);
    muokkaa->setObjectName(QStringLiteral("cmdMuokkaaCSV"));
    // Row 5 is the field row of the conversion table, so this button lands beside its browse
    // button. If the entries of rivit are reordered, this number has to follow.
    g->addWidget(muokkaa, 5, 2);
    v->addLayout(g);
    auto* fra = new QGroupBox(QStringLiteral("Tilikartaksi otetaan"), this);
    fra->setObjectName(QStringLiteral("fraTilikartaksiOtetaan"));
    auto* fv = new QVBoxLayout(fra);
    optSailytaVanhaTilikartta = new QRadioButton(
        QStringLiteral("Säilytetään vanha tilikartta, vaihdetaan vain tilinumerot (ei voi käyttää, jos useampia vanhoja "
                       "tilinumeroita yhdistetään yhteen QZ tilikarttaan)"), fra);
    optTilikartaksiYhdistelma = new QRadioButton(
        QStringLiteral("Yhdistelmä: CSV muuntotaulukko + QZ tilikartasta ne tilit, joita muuntotaulukosta ei löytynyt"), fra);
    optTilikartaksiQZ = new QRadioButton(
        QStringLiteral("Uusi mallitilikartta (jos tilinavaus on tilikartassa, tämä valinta nollaa tilinavaussaldot)"), fra);
    optTilikartaksiCSV = new QRadioButton(QStringLiteral("CSV muuntotaulukosta muodostettava"), fra);
    optSailytaVanhaTilikartta->setObjectName(QStringLiteral("optSailytaVanhaTilikartta"));
    optTilikartaksiYhdistelma->setObjectName(QStringLiteral("optTilikartaksiYhdistelma"));
    optTilikartaksiQZ->setObjectName(QStringLiteral("optTilikartaksiQZ"));
    optTilikartaksiCSV->setObjectName(QStringLiteral("optTilikartaksiCSV"));
    // Radio buttons with the same parent exclude one another, so the two group boxes hold two
    // independent choices, and each box starts with one checked.
    optSailytaVanhaTilikartta->setChecked(true);
    for (QRadioButton* o : {optSailytaVanhaTilikartta, optTilikartaksiYhdistelma, optTilikartaksiQZ, optTilikartaksiCSV})
        fv->addWidget(o);
    v->addWidget(fra);
    auto* fra2 = new QGroupBox(QStringLiteral("Nimet uuteen tilikarttaan otetaan"), this);
    fra2->setObjectName(QStringLiteral("fraNimetUuteenTilikarttaan"));
    auto* f2 = new QVBoxLayout(fra2);
    optKaytaQZtilinnimia = new QRadioButton(QStringLiteral("Käytä QZ tilikartassa olevia tilin nimiä"), fra2);
    optSailytaTilinNimet = new QRadioButton(QStringLiteral("Säilytä vanhat nimet tilieissä, älä käytä QZ tilikartan tilinimiä"), fra2);
    optKaytaQZtilinnimia->setObjectName(QStringLiteral("optKaytaQZtilinnimia"));
    optSailytaTilinNimet->setObjectName(QStringLiteral("optSailytaTilinNimet"));
    optSailytaTilinNimet->setChecked(true);
    f2->addWidget(optKaytaQZtilinnimia);
    f2->addWidget(optSailytaTilinNimet);
    v->addWidget(fra2);
    chkTallennaTaydennettyCSV = new QCheckBox(
        QStringLiteral("Tallenna vastatilittömät tilit CSV tiedostoon (poistaa alkuperäisen CSV-tiedoston)"), this);
    chkTallennaTaydennettyCSV->setObjectName(QStringLiteral("chkTallennaTaydennettyCSV"));
    v->addWidget(chkTallennaTaydennettyCSV);
    v->addWidget(new QLabel(QStringLiteral("Munnosohje CSV tiedostossa on alkup.tili;QZ tili, esim\n1026;1040\n1025;1041"), this));
    auto* napit = new QHBoxLayout;
    cmdMuunna = new QPushButton(QStringLiteral("Muunna"), this);
    cmdPoistu = new QPushButton(QStringLiteral("Poistu"), this);
    cmdMuunna->setObjectName(QStringLiteral("cmdMuunna"));
    cmdPoistu->setObjectName(QStringLiteral("cmdPoistu"));
    napit->addStretch();
    napit->addWidget(cmdMuunna);
    napit->addWidget(cmdPoistu);
    v->addLayout(napit);
    // Cancel is the starting value, so closing the window without using either button also counts
    // as cancelling.
    lblAction = QStringLiteral("Cancel");

    connect(cmdMuunna, &QPushButton::clicked, this, &frmKolvariKopioiTilikausi::cmdMuunna_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, [this] {
        lblAction = QStringLiteral("Cancel");
        Peru();
    });
    connect(muokkaa, &QPushButton::clicked, this, [this] { fe_AvaaOletusohjelmalla(txtMuunnosCSV->text()); });
    // Built after the loop that creates the fields, because it copies their pointers. Its order
    // has to match selaa, since button i gets entry i.
    struct Selain {
        QLineEdit* kentta;
        const char* otsikko;
        const char* suodatin;
        bool tallenna;
    } selaimet[] = {
        {txtAlkuperainen, "Alkuperäinen tilikausitietokanta", "Tilikaudet (*.qop)|*.qop||", false},
        {txtUusi, "Minkänimiseksi muunnettu tietokanta talletetaan?", "Tilikaudet (*.qop)|*.qop||", true},
        {txtMuunnosCSV, "Muunnosohje, jossa alkup.tilinumero ja uusi tilinumero", "Muunnosohje (*.csv)|*.csv||", false},
        {txtTilikartta, "Kolvari tilikartta", "Mallitilikartta (*.tka)|*.tka||", false},
    };
    for (int i = 0; i < 4; ++i) {
        // The entry is copied and captured by value because the array is gone once the constructor
        // ends, while the click comes later. Its text pointers refer to literals, which stay
        // valid.
        const Selain s = selaimet[i];
        connect(selaa[i], &QPushButton::clicked, this, [s] {
            // Browsing starts from the path already in the field, or from the program's root
            // folder when the field is empty.
            const QString alku = s.kentta->text().isEmpty() ? gJuurenPolku : s.kentta->text();
            const QString otsikko = KielelleRuu(QString::fromUtf8(s.otsikko)), suodatin = KielelleRuu(QString::fromUtf8(s.suodatin));
            const QString p = s.tallenna ? UI().TallennaTiedosto(otsikko, alku, suodatin) : UI().AvaaTiedosto(otsikko, alku, suodatin);
            // An empty answer leaves the field as it was.
            if (!p.isEmpty()) s.kentta->setText(p);
        });
    }
    se_DebugOtsikko(this);
    // The two defaults are set before the saved state is read, so a remembered path can take their
    // place.
    txtMuunnosCSV->setText(gJuurenPolku + QStringLiteral("qz-muunto.csv"));
    txtTilikartta->setText(gJuurenPolku + QStringLiteral("qztk20harj.tka"));
    // Has to come before the clearing below; paths read after it would escape that check.
    se_LueFormi(tilaTiedosto(), this);
    // The periods, the table and the chart kept in the company's settings:
    // files of this company (or, to read, shared models); the new period is
    // written only into its folder.
    TyhjennaVieraatPolut(gYritysKansio, {{txtAlkuperainen, TallennetunPolunKaytto::Luku},
                                         {txtUusi, TallennetunPolunKaytto::Kirjoitus},
                                         {txtMuunnosCSV, TallennetunPolunKaytto::Luku},
                                         {txtTilikartta, TallennetunPolunKaytto::Luku}});
}

// Gathers the trimmed paths and the chart choice. The values fill MuunnosAsetukset by position, so
// they have to stay in the order of its members.
MuunnosAsetukset frmKolvariKopioiTilikausi::Asetukset() const
{
    return {txtAlkuperainen->text().trimmed(), txtUusi->text().trimmed(), txtMuunnosCSV->text().trimmed(),
            txtTilikartta->text().trimmed(), optTilikartaksiQZ->isChecked()};
}

void frmKolvariKopioiTilikausi::cmdMuunna_Click()
{
    // An empty text in the result means that the settings passed the check.
    const MuunnoksenVirhe v = TarkistaMuunnos(Asetukset());
    if (!v.teksti.isEmpty()) {
        MsgBox(v.teksti, vbOKOnly, v.otsikko);
        // The result names the faulty field by its index in this array: 2, for example, moves the
        // focus to the conversion table. The order is therefore part of the agreement with
        // TarkistaMuunnos.
        QLineEdit* kentat[] = {txtAlkuperainen, txtUusi, txtMuunnosCSV, txtTilikartta};
        kentat[v.kentta]->setFocus();
        return;
    }
    // Both periods, the conversion table and the chart lie where the user may read.
    if (!SaakoAvataYrityksenTiedoston(txtAlkuperainen->text().trimmed()) ||
        !SaakoAvataYrityksenTiedoston(txtUusi->text().trimmed()) ||
        !SaakoAvataYrityksenTiedoston(txtMuunnosCSV->text().trimmed()) ||
        (optTilikartaksiQZ->isChecked() && !SaakoAvataYrityksenTiedoston(txtTilikartta->text().trimmed())))
        return;
    // Saved after all checks have passed, so rejected input is not remembered for the next time.
    se_TallennaFormi(tilaTiedosto(), this);
    // Set before the form is accepted, because the caller decides by this text once Show returns.
    lblAction = QStringLiteral("Muunna");
    Hyvaksy();
}

// Returns true only when the finishing step reports that the copy was kept; a cancelled dialog
// leaves the starting value false.
bool KopioiJaMuunnaTilikausi(const QString& yrityskansio, const QString& tiedosto)
{
    bool pidetty = false;
    Suojaa(20201221, QStringLiteral("formYritysluettelo"), QStringLiteral("mnuKolvari_Click"), [&] {
        frmKolvariKopioiTilikausi d;
        // These two replace whatever the constructor restored, so the dialog opens for the period
        // chosen in the list.
        d.txtAlkuperainen->setText(yrityskansio + QLatin1Char('/') + tiedosto);
        d.txtUusi->setText(MuunnoksenEhdotus(yrityskansio, tiedosto));
        d.Show(vbModal);
        // Leaves the guarded body only; the function still goes on to its own return.
        if (d.lblAction != QStringLiteral("Muunna")) return;
        const MuunnosAsetukset a = d.Asetukset();
        const bool taydenna = d.chkTallennaTaydennettyCSV->isChecked();
        // A single start time goes both to the conversion and into the log's name, so the two
        // agree however long the work lasts.
        const QDateTime alku = QDateTime::currentDateTime();
        MuunnosTulos t;
        {
            // The inner block ends the hourglass as soon as the conversion is over, before the
            // finishing step begins.
            Tiimalasi lasi;
            t = MuunnaTilinumerot(a, alku);
        }
        pidetty = ViimeisteleMuunnos(t, a, taydenna, yrityskansio + QLatin1Char('/') + MuunnosLokinNimi(alku));
    });
    return pidetty;
}
