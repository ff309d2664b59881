/*
 * Builds the user options window, fills it from the options file and writes it back on OK. The
 * constructor does the whole load: defaults first, then the stored values, then the adjustments
 * that must win over them. Saving goes through tallenna, which both the OK button and the cloud
 * button call. The cloud state is asked from fe_pilvi by mode number, and it decides whether the
 * cloud button is offered, shown as done or left hidden. The test buttons act on what the window
 * shows at that moment, so a choice can be tried before it is saved.
 */
#include "common/frmKayttajakohtainenLevyasema.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/lomakeapu.h"
#include "common/pulmaikkuna.h"
#include "common/lomaketila.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

const QString kMCPilviOtsikko = QStringLiteral(
    "Aseta MC pilviasetukset (kotihakemisto käyttäjäkohtaiseksi levyasemaksi, varmuuskopioinnit pois, Chrome "
    "oletusselaimeksi)");

// The path is only shown in messages and on the cloud button here; nothing in this window opens
// the file itself.
QString PilviTiedosto()
{
    return KotiKansio() + QStringLiteral("/tamlorts/pilvi.oma");
}

// Creates a control under the given object name and sets its caption unless the text is empty. The
// names count as data: the options file is keyed by control names, so renaming a control cuts it
// off from its stored value.
template <class T>
T* Luo(QWidget* sailio, const char* nimi, const QString& teksti = QString())
{
    T* k = LuoKontrolli<T>(sailio, QString::fromUtf8(nimi));
    if (!teksti.isEmpty())
        AsetaCaption(k, teksti);
    return k;
}

}  // namespace

// Starts from "/" and adds the root of each mounted volume that is valid and ready, leaving out
// system mounts and duplicates. The list is never empty, so the constructor can select row 0
// without a check.
QStringList frmKayttajakohtainenLevyasema::Levyasemat()
{
    QStringList juuret{QStringLiteral("/")};
    static const QStringList ohitettavat{QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                         QStringLiteral("/run"), QStringLiteral("/snap"), QStringLiteral("/boot")};
    for (const QStorageInfo& tieto : QStorageInfo::mountedVolumes()) {
        if (!tieto.isValid() || !tieto.isReady())
            continue;
        const QString juuri = tieto.rootPath();
        // "/" is already in the list. The others are matched as a whole folder or as a parent
        // folder: "/boot" and "/boot/efi" are skipped, while "/bootdata" is kept because the slash
        // is added before the comparison.
        bool ohita = juuri == QStringLiteral("/");
        for (const QString& o : ohitettavat)
            ohita = ohita || juuri == o || juuri.startsWith(o + QLatin1Char('/'));
        // Several volumes can be mounted on one folder, and each would report the same root path.
        if (!ohita && !juuret.contains(juuri))
            juuret.append(juuri);
    }
    // Only the part after the first entry is sorted, which keeps "/" in row 0 as the default
    // choice.
    std::sort(juuret.begin() + 1, juuret.end());
    return juuret;
}

// The order matters: controls, layout, connections, then the load part. There the lists are
// filled, the stored options are read over the defaults, controls are disabled for a user who may
// start no program, and last come the fallback for the viewer and the cloud's forced choices.
// Disabling fraLevyasema disables every control inside it, whereas in fraMuistio the controls are
// disabled one by one, so its help page button and the program's own notepad button stay usable.
frmKayttajakohtainenLevyasema::frmKayttajakohtainenLevyasema(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKayttajakohtainenLevyasema"));
    setWindowTitle(QStringLiteral("Määritä käyttäjäkohtainen levyasema"));

    lblOhje1 = Luo<QLabel>(this, "lblOhje1",
                           QStringLiteral("Määritä, mihin levyasemakirjaimeen tehdään aikaleiman työntekijänimen tallennus "
                                          "ja muut käyttäjäkohtaiset määritykset ja väliaikaistiedostot."));
    lblOhje1->setWordWrap(true);
    lblOhje2 = Luo<QLabel>(this, "lblOhje2", QStringLiteral("Tämä määritys on erityisen tärkeä verkkokäytössä ja pilvessä."));

    fraLevyasema = Luo<QGroupBox>(this, "fraLevyasema", QStringLiteral("Käyttäjäkohtainen levyasema on"));
    optC = Luo<QRadioButton>(fraLevyasema, "optC", QStringLiteral("oletuslevyasema eli kotihakemisto"));
    // Radio buttons with the same parent exclude each other, so the three drive choices form one
    // group through fraLevyasema and the viewer choices another through fraMuistio. Moving a
    // button to another parent would take it out of its group.
    optC->setChecked(true);
    optMuu = Luo<QRadioButton>(fraLevyasema, "optMuu", QStringLiteral("levyasema"));
    lstLevyasema = Luo<QListWidget>(fraLevyasema, "lstLevyasema");
    optHakemistopolku =
        Luo<QRadioButton>(fraLevyasema, "optHakemistopolku", QStringLiteral("hakemistopolku, esim. %HOME%/Documents"));
    cboHakemistopolku = Luo<QComboBox>(fraLevyasema, "cboHakemistopolku");
    cboHakemistopolku->setEditable(true);
    lblHakemistopolku = Luo<QLabel>(fraLevyasema, "lblHakemistopolku");
    cmdTestaaHakemistoPolku = Luo<QPushButton>(fraLevyasema, "cmdTestaaHakemistoPolku", QStringLiteral("Testaa"));
    {
        auto* g = new QGridLayout(fraLevyasema);
        g->addWidget(optC, 0, 0, 1, 3);
        g->addWidget(optMuu, 1, 0);
        g->addWidget(lstLevyasema, 1, 1, 1, 2);
        g->addWidget(optHakemistopolku, 2, 0);
        g->addWidget(cboHakemistopolku, 2, 1);
        g->addWidget(cmdTestaaHakemistoPolku, 2, 2);
        g->addWidget(lblHakemistopolku, 3, 1, 1, 2);
    }

    fraMuistio = Luo<QGroupBox>(this, "fraMuistio", QStringLiteral("Muistio"));
    lblMuistio = Luo<QLabel>(fraMuistio, "lblMuistio",
                             QStringLiteral("Tekstitiedostot avautuvat työpöydän oletusohjelmassa, ellei valita erillistä "
                                            "Tamlor Muistiota tai muuta ohjelmaa."));
    lblMuistio->setWordWrap(true);
    optNotepad = Luo<QRadioButton>(fraMuistio, "optNotepad", QStringLiteral("Työpöydän oletusohjelmassa"));
    optTamlorMuistio2 = Luo<QRadioButton>(fraMuistio, "optTamlorMuistio2",
                                          QStringLiteral("Tamlor Muistiossa (erillinen ohjelma, tamlor-muistio)"));
    cmdKaynnistaTamlorMuistio =
        Luo<QPushButton>(fraMuistio, "cmdKaynnistaTamlorMuistio", QStringLiteral("Käynnistä Tamlor Muistio"));
    Command1 = Luo<QPushButton>(fraMuistio, "Command1", QStringLiteral("Avaa Tamlor Muistion ohjesivu"));
    optMuistionSijaanOhjelma =
        Luo<QRadioButton>(fraMuistio, "optMuistionSijaanOhjelma", QStringLiteral("Muistion sijaan ohjelmassa"));
    txtMuistionSijaanOhjelma = Luo<QLineEdit>(fraMuistio, "txtMuistionSijaanOhjelma");
    txtMuistionSijaanOhjelma->setText(kOletusSijaanOhjelma);
    cmdSelaaSijaanOhjelma = Luo<QPushButton>(fraMuistio, "cmdSelaaSijaanOhjelma", QStringLiteral("Selaa"));
    // The object name has "ä" where the member name has "a". Luo reads names as UTF-8, so the
    // letter survives.
    cmdKaynnistaSijaanOhjelma =
        Luo<QPushButton>(fraMuistio, "cmdKäynnistäSijaanOhjelma", QStringLiteral("Testaa, käynnistyykö"));
    optTamlorVidivazevud =
        Luo<QRadioButton>(fraMuistio, "optTamlorVidivazevud", QStringLiteral("Tamlor Vidivazevud (ohjelman oma muistio)"));
    cmdAvaaTamlorVidivazevud =
        Luo<QPushButton>(fraMuistio, "cmdAvaaTamlorVidivazevud", QStringLiteral("Avaa Vidivazevud"));
    // A hidden member of the viewer group that stands for "nothing chosen yet". It starts checked
    // and loses the check as soon as another viewer is selected; the load part below tests it
    // after the stored options are read.
    optEiValittu = Luo<QRadioButton>(fraMuistio, "optEiValittu", QStringLiteral("Ei valittu"));
    optEiValittu->setChecked(true);
    optEiValittu->setVisible(false);
    {
        auto* g = new QGridLayout(fraMuistio);
        g->addWidget(lblMuistio, 0, 0, 1, 4);
        g->addWidget(optNotepad, 1, 0, 1, 4);
        g->addWidget(optTamlorMuistio2, 2, 0);
        g->addWidget(cmdKaynnistaTamlorMuistio, 2, 1);
        g->addWidget(Command1, 2, 2, 1, 2);
        g->addWidget(optMuistionSijaanOhjelma, 3, 0);
        g->addWidget(txtMuistionSijaanOhjelma, 3, 1);
        g->addWidget(cmdSelaaSijaanOhjelma, 3, 2);
        g->addWidget(cmdKaynnistaSijaanOhjelma, 3, 3);
        g->addWidget(optTamlorVidivazevud, 4, 0);
        g->addWidget(cmdAvaaTamlorVidivazevud, 4, 1);
    }

    chkKaytaChromea = Luo<QCheckBox>(this, "chkKaytaChromea",
                                     QStringLiteral("Käytä Chromea oletusselaimena (Chromea käytetään myös verohallinnon "
                                                    "sähköisessä ilmoittamisessa)"));
    // The toolkit handles the mouse wheel itself: the frame stays hidden, its
    // check box is still kept in the file.
    fraHiirenRulla = Luo<QGroupBox>(this, "fraHiirenRulla", QStringLiteral("Hiiren rulla"));
    chkTutkiHiirenRulla = Luo<QCheckBox>(fraHiirenRulla, "chkTutkiHiirenRulla",
                                         QStringLiteral("Tutki käynnistettäessä, toimiiko hiiren rulla"));
    // The frame is hidden, so the user can't change this box here: its state is this default or
    // what the options file says, and it decides at the end of the constructor whether
    // se_HiirenRullaApu runs.
    chkTutkiHiirenRulla->setChecked(true);
    cmdAvaaNettisivuHiirenRullasta = Luo<QPushButton>(fraHiirenRulla, "cmdAvaaNettisivuHiirenRullasta",
                                                      QStringLiteral("Avaa nettisivu hiiren rullasta"));
    {
        auto* h = new QHBoxLayout(fraHiirenRulla);
        h->addWidget(chkTutkiHiirenRulla);
        h->addWidget(cmdAvaaNettisivuHiirenRullasta);
    }
    fraHiirenRulla->setVisible(false);
    chkLukitseRuudukkojenRivikorkeus =
        Luo<QCheckBox>(this, "chkLukitseRuudukkojenRivikorkeus", QStringLiteral("Lukitse ruudukkojen rivikorkeus"));
    chkTutkiVarattu = Luo<QCheckBox>(this, "chkTutkiVarattu",
                                     QStringLiteral("Huomauta, jos toinen käyttäjä on samaan aikaan samassa yrityksessä"));
    chkMuistaSeurJaksIkkPaikka = Luo<QCheckBox>(this, "chkMuistaSeurJaksIkkPaikka",
                                                QStringLiteral("Muista seurantajakson ikkunan paikka"));
    cmdAsetaMCPilvi = Luo<QPushButton>(this, "cmdAsetaMCPilvi", kMCPilviOtsikko);
    cmdAsetaMCPilvi->setVisible(false);
    cmdEnd = Luo<QPushButton>(this, "cmdEnd", QStringLiteral("End"));
    auto* testit = new QHBoxLayout;
    // Developer checks of the cloud marker's read modes.
    const int tavat[] = {0, 1, 2, 3, 4, 6};
    // The bound has to equal the length of tavat. The control index is the position, not the mode:
    // i = 4 shows and calls mode 4, but i = 5 shows and calls mode 6. Mode 5 is left out since it
    // is the one cmdAsetaMCPilvi_Click uses to set the cloud up.
    for (int i = 0; i < 6; ++i) {
        auto* n = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPilviTesti"), i);
        n->setText(QStringLiteral("fe_pilvi(%1)").arg(tavat[i]));
        // The mode is copied into the lambda because tavat is a local array that is gone by the
        // time the button is clicked.
        connect(n, &QPushButton::clicked, this,
                [t = tavat[i]] { MsgBox(QStringLiteral("fe_pilvi(%1) = ").arg(t) + fe_pilvi(t)); });
        cmdPilviTesti.append(n);
        testit->addWidget(n);
    }
    testit->addWidget(cmdEnd);
    // Creates the two buttons and sets cmdOK and cmdPeruuta, which the connects below need.
    QHBoxLayout* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));

    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblOhje1);
    asettelu->addWidget(lblOhje2);
    asettelu->addWidget(fraLevyasema);
    asettelu->addWidget(fraMuistio);
    asettelu->addWidget(chkKaytaChromea);
    asettelu->addWidget(fraHiirenRulla);
    asettelu->addWidget(chkLukitseRuudukkojenRivikorkeus);
    asettelu->addWidget(chkTutkiVarattu);
    asettelu->addWidget(chkMuistaSeurJaksIkkPaikka);
    asettelu->addWidget(cmdAsetaMCPilvi);
    asettelu->addLayout(testit);
    asettelu->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::cmdPeruuta_Click);
    connect(cmdTestaaHakemistoPolku, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdTestaaHakemistoPolku_Click);
    connect(cmdAsetaMCPilvi, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::cmdAsetaMCPilvi_Click);
    connect(cmdSelaaSijaanOhjelma, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdSelaaSijaanOhjelma_Click);
    connect(cmdKaynnistaSijaanOhjelma, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdKaynnistaSijaanOhjelma_Click);
    connect(cmdKaynnistaTamlorMuistio, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdKaynnistaTamlorMuistio_Click);
    // Uses clicked, which is emitted for the user's own click but not when code checks the button.
    // Loading a stored choice therefore doesn't bring up the question about downloading the
    // program.
    connect(optTamlorMuistio2, &QRadioButton::clicked, this, &frmKayttajakohtainenLevyasema::optTamlorMuistio2_Click);
    connect(cmdAvaaTamlorVidivazevud, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdAvaaTamlorVidivazevud_Click);
    connect(Command1, &QPushButton::clicked, this, &frmKayttajakohtainenLevyasema::Command1_Click);
    connect(cmdAvaaNettisivuHiirenRullasta, &QPushButton::clicked, this,
            &frmKayttajakohtainenLevyasema::cmdAvaaNettisivuHiirenRullasta_Click);
    connect(cmdEnd, &QPushButton::clicked, this, [] { LopetaOhjelma(); });

    // Load.
    KielelleFormi(this);
    se_DebugOtsikko(this);
    // -1 is the "on" value of this flag; with any other value the End button and the fe_pilvi
    // buttons are hidden.
    const bool kehittaja = gKehittajaTila == -1;
    cmdEnd->setVisible(kehittaja);
    for (QPushButton* n : cmdPilviTesti)
        n->setVisible(kehittaja);

    // The combo box and the volume list get their entries before the stored options are read,
    // since an empty list would have no row to select. The first entries serve as the defaults.
    cboHakemistopolku->addItems({kOletusHakemistopolku, QStringLiteral("%HOME%"), QStringLiteral("%HOME%/.local/share")});
    cboHakemistopolku->setCurrentIndex(0);
    lstLevyasema->addItems(Levyasemat());
    lstLevyasema->setCurrentRow(0);

    // Three outcomes: "mc" from mode 1 means the cloud is already set, and the button becomes a
    // disabled notice; "ehkämc" from mode 4 offers the button for use; otherwise it stays hidden.
    // The result is kept because the forced choices further down depend on it too.
    const bool pilvessa = fe_pilvi(1) == QStringLiteral("mc");
    if (pilvessa)
        NaytaPilviAsetettu();
    else if (fe_pilvi(4) == QStringLiteral("ehkämc"))
        cmdAsetaMCPilvi->setVisible(true);
    chkKaytaChromea->setVisible(true);
    chkLukitseRuudukkojenRivikorkeus->setVisible(false);

    // Whatever must win over a stored value has to come after this call. The viewer fallback, the
    // expanded path and the cloud's choices below all rely on the controls holding the stored
    // options by now.
    se_LueFormi(KayttajaasetustenTiedosto(), this);
    // The drive, the viewer and its program and the browser are the main
    // user's (asetukset.h: a named user's save keeps them as stored): a user
    // who may start no program neither starts nor sets one here.
    if (!KaynnistyksenEste(QString()).isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{
                 fraLevyasema, optNotepad, optTamlorMuistio2, optMuistionSijaanOhjelma, txtMuistionSijaanOhjelma,
                 cmdSelaaSijaanOhjelma, cmdKaynnistaSijaanOhjelma, cmdKaynnistaTamlorMuistio, optTamlorVidivazevud,
                 chkKaytaChromea})
            w->setEnabled(false);
    // No viewer came from the options file, so the desktop's default program is shown as chosen.
    // OK then saves it as an ordinary choice.
    if (optEiValittu->isChecked())
        AsetaValintanappi(optNotepad, true);
    // Shows the folder with its %VAR% names replaced, without testing whether it exists; only the
    // Testaa button adds that verdict.
    lblHakemistopolku->setText(fe_MuodostaHakemistopolkuEnv(cboHakemistopolku->currentText()));
    // In the cloud the home folder and Chrome replace whatever was loaded. Those two reach the
    // options file only through tallenna, whereas "ei" is written to its file at once, each time
    // the window is opened in the cloud.
    if (pilvessa) {
        AsetaValintanappi(optC, true);
        chkKaytaChromea->setChecked(true);
        se_KirjoitaTiedosto(fe_apppath() + QStringLiteral("/varmuus.oma"), QStringLiteral("ei"));
    }
    if (chkTutkiHiirenRulla->isChecked())
        se_HiirenRullaApu();
}

// Turns the cloud button into a notice: visible but disabled, with the path of the settings file
// in place of the offer. It is used both when the window opens with the cloud already set and
// right after the user has set it.
void frmKayttajakohtainenLevyasema::NaytaPilviAsetettu()
{
    cmdAsetaMCPilvi->setVisible(true);
    cmdAsetaMCPilvi->setEnabled(false);
    cmdAsetaMCPilvi->setText(QStringLiteral("Pilveksi asetettu MC Pilvi\nmääritys on tiedostossa ") + PilviTiedosto());
}

// The window closes only after a successful save. After a failure it stays open with the user's
// entries, and gPeruttu is left as it was.
void frmKayttajakohtainenLevyasema::cmdOK_Click()
{
    if (tallenna()) {
        gPeruttu = 0;
        Unload(this);
    }
}

// Collects the window's state as lines and hands them over for writing. A Virhe is shown to the
// user and turned into false; other exceptions pass through to the caller.
bool frmKayttajakohtainenLevyasema::tallenna()
{
    try {
        TallennaKayttajaasetukset(LomakkeenRivit(this));
        return true;
    } catch (const Virhe& v) {
        se_NaytaVirhe(QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"), v);
        return false;
    }
}

// Drops only what has not been saved: options already written by the cloud button stay in the
// file.
void frmKayttajakohtainenLevyasema::cmdPeruuta_Click()
{
    gPeruttu = -1;
    Unload(this);
}

// Expands the typed path in the same way as the load does and writes the verdict beside it. This
// is advice only: tallenna doesn't look at the result, so a path to a folder that is still to be
// created can be saved.
void frmKayttajakohtainenLevyasema::cmdTestaaHakemistoPolku_Click()
{
    const QString kansio = fe_MuodostaHakemistopolkuEnv(cboHakemistopolku->currentText());
    if (fe_OnkoHakemisto(kansio)) {
        lblHakemistopolku->setText(kansio + QStringLiteral(" <<== OK"));
    } else {
        lblHakemistopolku->setText(kansio + QStringLiteral(" <<== EI OLE!"));
        MsgBox(KielelleRuu(QStringLiteral("Määrittämääsi hakemistoa ei löytynyt. Tarkista!")));
    }
}

// Mode 5 of fe_pilvi does the setting up and must answer "mc". Any other answer ends here with a
// message, before a control has changed or anything has been saved.
void frmKayttajakohtainenLevyasema::cmdAsetaMCPilvi_Click()
{
    if (fe_pilvi(5) != QStringLiteral("mc")) {
        MsgBox(KielelleRuu(QStringLiteral("Ei onnistunut.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Ei saatu muodostettua tiedostoa ")) + PilviTiedosto(),
               vbQuestion);
        return;
    }
    // The controls are changed before tallenna, because it saves what the window shows. The whole
    // window is written, so other edits made so far are saved along with these two.
    AsetaValintanappi(optC, true);
    chkKaytaChromea->setChecked(true);
    NaytaPilviAsetettu();
    tallenna();
    MsgBox(KielelleRuu(QStringLiteral("Onnnistui.")) + QLatin1Char('\n') +
           KielelleRuu(QStringLiteral("Pilveksi on asetettu nyt MC Pilvi")) + QLatin1Char('\n') +
           KielelleRuu(QStringLiteral("Asetustiedosto ")) + PilviTiedosto());
}

// An empty result leaves the program in the field as it was.
void frmKayttajakohtainenLevyasema::cmdSelaaSijaanOhjelma_Click()
{
    const QString valinta = fe_AvaaTiedosto(QStringLiteral("?") + txtMuistionSijaanOhjelma->text(),
                                            KielelleRuu(QStringLiteral("Valitse Muistion sijaan avattava ohjelma")),
                                            QStringLiteral("ohjelmat"), QStringLiteral("ohjelmat (*)|*||"));
    if (!valinta.isEmpty())
        txtMuistionSijaanOhjelma->setText(valinta);
}

// Starts the program named in the field at this moment, saved or not, with blanks removed from
// both ends of the text.
void frmKayttajakohtainenLevyasema::cmdKaynnistaSijaanOhjelma_Click()
{
    fe_KaynnistaOhjelma(txtMuistionSijaanOhjelma->text().trimmed());
}

// An empty path from fe_TamlorMuistio means that the program was not found; the user is then told
// where it belongs instead of a start being tried.
void frmKayttajakohtainenLevyasema::cmdKaynnistaTamlorMuistio_Click()
{
    const QString ohjelma = fe_TamlorMuistio();
    if (ohjelma.isEmpty())
        eiloytynytTamlorMuistiota();
    else
        fe_KaynnistaOhjelma(ohjelma);
}

// Warns as soon as the choice is made if the program is not found. The button stays checked
// whatever the user answers, so the program can be installed afterwards without choosing it again.
void frmKayttajakohtainenLevyasema::optTamlorMuistio2_Click()
{
    if (optTamlorMuistio2->isChecked() && fe_TamlorMuistio().isEmpty())
        eiloytynytTamlorMuistiota();
}

// Tells the user which folder the separate notepad belongs in. In the cloud it only shows that
// message and returns; elsewhere it also offers the download. Both the start button and the choice
// of the viewer end up here when the program is not found.
void frmKayttajakohtainenLevyasema::eiloytynytTamlorMuistiota()
{
    // Installed beside the program: no other place is looked in (jarjestelma.h).
    const QString kansio = OhjelmanKansio();
    if (fe_pilvi(1) == QStringLiteral("mc")) {
        MsgBox(KielelleRuu(QStringLiteral("Tamlor Muistiota ei löytynyt pilvestä")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Asenna Tamlor Muistio ")) + kansio + KielelleRuu(QStringLiteral(" kansioon")) +
                   QLatin1Char('\n'),
               vbOKOnly, KielelleRuu(QStringLiteral("TAMLOR MUISTIOTA EI LÖYTYNYT PILVESTÄ")));
        return;
    }
    const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Tamlor Muistiota ei löytynyt")) + QLatin1Char('\n') +
                                   KielelleRuu(QStringLiteral("Lataa Tamlor Muistio ja tallenna se ")) + kansio +
                                   KielelleRuu(QStringLiteral(" kansioon")) + QStringLiteral("\n\n") +
                                   KielelleRuu(QStringLiteral("Ladataanko?")) + QLatin1Char('\n'),
                               vbYesNo, KielelleRuu(QStringLiteral("LADATAANKO TAMLOR MUISTIO")));
    // Yes opens two addresses in turn, first the program's page and then the download. Nothing is
    // installed from here: the user saves the file in the named folder himself.
    if (vastaus == vbYes) {
        se_AvaaUrl(fe_NettiOsoite(nettiosoite::MuistioSivu));
        se_AvaaUrl(fe_NettiOsoite(nettiosoite::MuistioLataus));
    }
}

// A false result means that the notepad window did not open, and the user gets a message instead
// of a click with no effect.
void frmKayttajakohtainenLevyasema::cmdAvaaTamlorVidivazevud_Click()
{
    if (!se_AvaaTamlorMuistioIkkuna(QString(), true))
        MsgBox(KielelleRuu(QStringLiteral("Ohjelman oma muistio ei ole vielä käytettävissä.")));
}

// Opens the same page as the download question does, but without starting the download.
void frmKayttajakohtainenLevyasema::Command1_Click()
{
    se_AvaaUrl(fe_NettiOsoite(nettiosoite::MuistioSivu));
}

void frmKayttajakohtainenLevyasema::cmdAvaaNettisivuHiirenRullasta_Click()
{
    se_AvaaUrl(fe_NettiOsoite(nettiosoite::HiirenRulla));
}
