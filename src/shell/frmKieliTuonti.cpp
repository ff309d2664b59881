/*
 * Runs the window that merges one language of another dictionary file into the current one.
 * AsetaNykyinen names the current dictionary and fills the list of its languages; cmdValitse_Click
 * or a typed path followed by cmdPaivita_Click does the same for the file to import and then
 * enables the action group. cmdTuo_Click checks the choices, packs them into a Kieliyhdistys,
 * hands that to TuoSanasto and rereads the current languages. The two lists carry data as well as
 * display it, because their selected indexes become the source and target numbers of the merge.
 */
#include "shell/frmKieliTuonti.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "shell/kielituonti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The index tells apart buttons that share one name: the four cmdAvaa buttons pass 0 to 3, while
// single buttons keep the default -1.
QPushButton* nappi(QWidget* w, const QString& nimi, const QString& teksti, int indeksi = -1)
{
    auto* b = LuoKontrolli<QPushButton>(w, nimi, indeksi);
    b->setText(teksti);
    return b;
}

// False for a blank path, a missing file and a directory, so callers need no separate test for an
// empty field.
bool onTiedosto(const QString& polku)
{
    return !polku.trimmed().isEmpty() && QFileInfo(polku).isFile();
}

}  // namespace

frmKieliTuonti::frmKieliTuonti(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKieliTuonti"));
    setWindowTitle(QStringLiteral("Kielisanaston tuonti"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nykyinen kielikortisto:"), this), 0, 0);
    lblNykyinen = LuoKontrolli<QLabel>(this, QStringLiteral("lblNykyinen"));
    g->addWidget(lblNykyinen, 0, 1, 1, 3);
    auto* l = new QLabel(QStringLiteral("Yh&distettävä kielikortisto:"), this);
    txtTuotava = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtTuotava"));
    l->setBuddy(txtTuotava);
    g->addWidget(l, 1, 0);
    g->addWidget(txtTuotava, 1, 1);
    cmdValitse = nappi(this, QStringLiteral("cmdValitse"), QStringLiteral("&Valitse"));
    cmdPaivita = nappi(this, QStringLiteral("cmdPaivita"), QStringLiteral("&Päivitä"));
    g->addWidget(cmdValitse, 1, 2);
    g->addWidget(cmdPaivita, 1, 3);
    v->addLayout(g);
    auto* avaa = new QHBoxLayout;
    // The order is a contract with cmdAvaa_Click: 0 and 1 open the file to import, 2 and 3 the
    // current one; even numbers use the spreadsheet, odd ones the text viewer.
    const char* avaaTekstit[] = {"Avaa E&xcelissä tuotava", "Avaa M&uistiossa tuotava", "Avaa &Excelissä nykyinen",
                                 "Avaa &Muistiossa nykyinen"};
    for (int i = 0; i < 4; ++i) {
        cmdAvaa[i] = nappi(this, QStringLiteral("cmdAvaa"), QString::fromUtf8(avaaTekstit[i]), i);
        avaa->addWidget(cmdAvaa[i]);
        // The lambda takes i by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(cmdAvaa[i], &QPushButton::clicked, this, [this, i] { cmdAvaa_Click(i); });
    }
    v->addLayout(avaa);

    fraTuo = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraTuo"));
    fraTuo->setTitle(QStringLiteral("Valitse toiminto"));
    // Nothing can be imported until cmdPaivita_Click has read the languages of a file.
    fraTuo->setEnabled(false);
    auto* f = new QGridLayout(fraTuo);
    cboTuotava = LuoKontrolli<QComboBox>(fraTuo, QStringLiteral("cboTuotava"));
    cboTaydennettava = LuoKontrolli<QComboBox>(fraTuo, QStringLiteral("cboTaydennettava"));
    auto* lt = new QLabel(QStringLiteral("Tuotava k&ieli"), fraTuo);
    lt->setBuddy(cboTuotava);
    auto* ly = new QLabel(QStringLiteral("Täy&dennä nykyistä sanastoa"), fraTuo);
    ly->setBuddy(cboTaydennettava);
    f->addWidget(lt, 0, 0);
    f->addWidget(cboTuotava, 0, 1);
    f->addWidget(ly, 1, 0);
    f->addWidget(cboTaydennettava, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("seuraavasti:"), fraTuo), 1, 2);
    optKorvaa = LuoKontrolli<QRadioButton>(fraTuo, QStringLiteral("optKorvaa"));
    optKorvaa->setText(QStringLiteral("&Korvaa uudet ja muuttuneet sanat nykyiseen kieleen (korvaa vanhat käännökset)"));
    optTaydenna = LuoKontrolli<QRadioButton>(fraTuo, QStringLiteral("optTaydenna"));
    optTaydenna->setText(QStringLiteral("Täyde&nnä uudet sanat nykyiseen kieleen, säilytä vanhat käännökset, tuo vain "
                                        "uudet käännökset"));
    optTaydenna->setChecked(true);
    optUusiKieli = LuoKontrolli<QRadioButton>(fraTuo, QStringLiteral("optUusiKieli"));
    optUusiKieli->setText(QStringLiteral("&Lisää tuotava kieli uudeksi kieleksi"));
    chkEiUusia = LuoKontrolli<QCheckBox>(fraTuo, QStringLiteral("chkEiUusia"));
    chkEiUusia->setText(QStringLiteral("Älä tu&o uusia avainsanoja (älä kasvata avainsanojen määrää)"));
    cmdTuo = nappi(fraTuo, QStringLiteral("cmdTuo"), QStringLiteral("&Tuo sanasto"));
    int r = 2;
    // Rows 0 and 1 hold the two language lists, so these five go to rows 2 to 6.
    for (QWidget* w : std::initializer_list<QWidget*>{optKorvaa, optTaydenna, optUusiKieli, chkEiUusia, cmdTuo})
        f->addWidget(w, r++, 0, 1, 3);
    v->addWidget(fraTuo);

    auto* lisa = new QGroupBox(QStringLiteral("Lisätietoa"), this);
    auto* lv = new QVBoxLayout(lisa);
    auto* teksti = new QLabel(
        QStringLiteral("Valmiita käännöspaketteja on saatavilla, esimerkiksi yleiseurooppalainen englanninkielinen "
                       "paketti, jossa on paperitulosteiden sanasto sekä osakeyhtiön tilikartta ja tilinpäätösrunko "
                       "englanniksi. Niillä suomalainen tase ja tuloslaskelma voidaan tulostaa vieraalla kielellä. "
                       "Käännöksen voi tehdä myös käsin tiedostoihin kielipap.csv ja kieliruu.csv."),
        lisa);
    teksti->setWordWrap(true);
    lv->addWidget(teksti);
    cmdAvaaNettisivu = nappi(lisa, QStringLiteral("cmdAvaaNettisivu"), QStringLiteral("Kielipaketit netissä"));
    lv->addWidget(cmdAvaaNettisivu);
    v->addWidget(lisa);
    cmdPoistu = nappi(this, QStringLiteral("cmdPoistu"), QStringLiteral("Poi&stu"));
    auto* alin = new QHBoxLayout;
    alin->addStretch();
    alin->addWidget(cmdPoistu);
    v->addLayout(alin);

    connect(cmdValitse, &QPushButton::clicked, this, &frmKieliTuonti::cmdValitse_Click);
    connect(cmdPaivita, &QPushButton::clicked, this, &frmKieliTuonti::cmdPaivita_Click);
    connect(cmdTuo, &QPushButton::clicked, this, &frmKieliTuonti::cmdTuo_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdAvaaNettisivu, &QPushButton::clicked, this,
            [] { se_AvaaUrl(fe_NettiOsoite(nettiosoite::Kielipaketit)); });
    se_DebugOtsikko(this);
}

// A QLabel sends no signal when its text changes, so the handler is called by hand here. Setting
// the label directly would leave the language list as it was.
void frmKieliTuonti::AsetaNykyinen(const QString& polku)
{
    lblNykyinen->setText(polku);
    lblNykyinen_Change();
}

void frmKieliTuonti::lblNykyinen_Change()
{
    const QString polku = lblNykyinen->text();
    if (!onTiedosto(polku))
        return;
    cboTaydennettava->clear();
    // The order of the items matters: cmdTuo_Click turns the chosen index into the target number.
    cboTaydennettava->addItems(SanastonKielet(fe_LueEkaRivi(polku), false));
}

// An empty result means the file dialog was cancelled; then, as when access is refused, the
// earlier path and languages stay.
void frmKieliTuonti::cmdValitse_Click()
{
    const QString valittu = fe_AvaaTiedosto(gJuurenPolku, QStringLiteral("VALITSE TUOTAVAT SANASTOLUETTELO"),
                                            QStringLiteral("CSV-tiedosto"), QStringLiteral("csv"));
    if (valittu.isEmpty() || !SaakoAvataYrityksenTiedoston(valittu))
        return;
    txtTuotava->setText(valittu);
    // Setting the text does not read the file by itself; a path typed by hand likewise waits for
    // the cmdPaivita button.
    cmdPaivita_Click();
}

void frmKieliTuonti::cmdPaivita_Click()
{
    // The old languages go and the group is disabled before the checks, so a path that fails them
    // leaves nothing of the previous file to choose from.
    cboTuotava->clear();
    fraTuo->setEnabled(false);
    if (!onTiedosto(txtTuotava->text()) || !SaakoAvataYrityksenTiedoston(txtTuotava->text()))
        return;
    cboTuotava->addItems(SanastonKielet(fe_LueEkaRivi(txtTuotava->text()), true));
    fraTuo->setEnabled(true);
}

void frmKieliTuonti::cmdAvaa_Click(int indeksi)
{
    // Index 2 or 3 means the current dictionary, 0 or 1 the one to import.
    const QString polku = indeksi >= 2 ? lblNykyinen->text() : txtTuotava->text();
    if (!onTiedosto(polku)) {
        MsgBox(QStringLiteral("Tiedostonimi '") + polku + QStringLiteral("' puuttuu tai tiedostoa ei löydy"),
               vbExclamation, QStringLiteral("EI VOI AVATA"));
        return;
    }
    if (!SaakoAvataYrityksenTiedoston(polku)) return;
    // The spreadsheet is the desktop's program for the file; the text view
    // is the user's viewer.
    if (indeksi % 2 == 0)
        fe_AvaaOletusohjelmalla(polku);
    else
        se_NaytaTiedostoMuistiossa(polku);
}

void frmKieliTuonti::cmdTuo_Click()
{
    if (!onTiedosto(txtTuotava->text())) {
        MsgBox(QStringLiteral("Määritä yhdistettävä kielikortisto"), vbExclamation,
               QStringLiteral("KERRO MISTÄ TUODAAN"));
        return;
    }
    const QString nykyinen = lblNykyinen->text();
    if (nykyinen.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Nykyistä kielikortistoa ei ole määritetty"));
        return;
    }
    // A current dictionary that is not on disk yet has no language to complete or replace, so the
    // import is turned into adding a new language with new keywords allowed.
    if (!QFileInfo::exists(nykyinen)) {
        chkEiUusia->setChecked(false);
        optUusiKieli->setChecked(true);
    }
    if (cboTuotava->currentIndex() < 0) {
        MsgBox(QStringLiteral("Valitse tuotava kieli"));
        return;
    }
    Kieliyhdistys y;
    // List index 0 stands for number 2: choosing the third language, index 2, gives lahde 4.
    y.lahde = cboTuotava->currentIndex() + 2;
    // Adding a new language needs no target, so only the other two ways demand a selection here.
    // With nothing selected the index is -1 and kohde becomes 1.
    if (cboTaydennettava->currentIndex() < 0 && !optUusiKieli->isChecked()) {
        MsgBox(QStringLiteral("Valitse täydennettävä sanasto"));
        return;
    }
    y.kohde = cboTaydennettava->currentIndex() + 2;
    // Taydenna is what remains when neither of the other two buttons is checked.
    y.tapa = optKorvaa->isChecked()     ? Kielitapa::Korvaa
             : optUusiKieli->isChecked() ? Kielitapa::UusiKieli
                                         : Kielitapa::Taydenna;
    y.eiUusia = chkEiUusia->isChecked();
    // The question is asked only when old translations would be replaced; the other ways skip it
    // through the short circuit. Any answer but yes leaves before anything is merged.
    if (y.tapa == Kielitapa::Korvaa &&
        MsgBox(QStringLiteral("Olet korvaamassa nykyistä käännöstä '") + cboTaydennettava->currentText() +
                   QStringLiteral("' tuotavalla käännöksellä '") + cboTuotava->currentText() +
                   QStringLiteral("'. Valitun kielen aiemmin käännetyt termit korvautuvat uusilla termeillä. "
                                  "Jatketaanko silti?"),
               vbYesNo | vbQuestion, QStringLiteral("KORVATAAN AIEMPI KÄÄNNÖS")) != vbYes)
        return;
    bool ok = false;
    {
        // The inner block ends the life of odota before the closing message box opens.
        Tiimalasi odota;
        // The result of Suojaa decides whether success is reported; on false neither the list nor
        // the message below is touched.
        ok = Suojaa(0, QStringLiteral("frmKieliTuonti"), QStringLiteral("cmdTuo_Click"),
                    [&] { TuoSanasto(nykyinen, txtTuotava->text(), y); });
    }
    if (ok) {
        // Rereads the first line of the file, so that a language just added appears in the target
        // list.
        lblNykyinen_Change();
        MsgBox(QStringLiteral("Kieli liitetty !"));
    }
}
