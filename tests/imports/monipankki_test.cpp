// The fetch through the multi-bank program: the parameters it is started
// with, the file it writes and the marker, the dialog's three ways out,
// polling and time-out; the send's bank rules. The program is a stand-in:
// the desktop recorder takes the start, the test's clock plays the program.
#include "tuonti_apu.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "support/ikkunajono.h"
#include "imports/frmKtl.h"
#include "imports/frmMarvikkiNoutoYksiYritys.h"
#include "imports/frmTamlorMarvikinSijainti.h"
#include "imports/marvikkiyhteys.h"
#include "imports/monipankki.h"
#include "imports/titopankit.h"
#include "imports/titoselitteet.h"
#include "imports/tuontivalikot.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace {

// Tests fetching and sending bank material through an external program, without running the real
// one. The fixture stores the program's path and exchange folder through the settings dialog, then
// installs two hooks: a recorder that catches each start and a wait function that, on its first
// call after a start, writes the result file and its marker. A test scripts the fetch dialog
// first, calls the fetch or send, and then compares the recorded parameters, the waits, the
// returned path and the global stop flags. The last fetch test swaps both hooks for a real shell
// script. One test at the end needs no fixture and checks how a bank is chosen from a BIC or a
// payment file.
enum class Ohjelma { Kirjoittaa, EiLoyda, Vaikenee };

class Monipankki : public TuontiTesti {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the lines below write into gTyoKansio and ask kp for
        // the company folder.
        TuontiTesti::SetUp();
        KirjoitaRivit(gTyoKansio + QStringLiteral("perus.oma"), {QStringLiteral("txtTieto(3) = FI1234567-8")});
        // Installed outside the data root: no program starts from a company's folder.
        ohjelma = ohjelmakansio.filePath(QStringLiteral("marvikki"));
        // The script has no body: while the recorder is installed nobody runs it. It only has to
        // exist and, after the next line, be executable, since the fetch refuses a program that is
        // not.
        KirjoitaTavut(ohjelma, "#!/bin/sh\n");
        QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner);
        // Must be set before Sijainti is called, which types this value into the dialog. The
        // closing slash matters, as the tests build expected paths by plain joining.
        vaihto = kp.yritysKansio() + QStringLiteral("vaihto/");
        // Removed so that nothing an earlier test left in these files reaches the dialog's
        // starting values, such as the 120 that the first test expects.
        for (const char* f : {"mpodotus.oma", "mpytunnu.oma", "mpytchk.oma"})
            QFile::remove(fe_AikaleimaTyontekijakansio() + QString::fromLatin1(f));
        Sijainti(ohjelma);
        // The previous recorder is kept for TearDown, and for the test that lets a real program
        // start.
        edellinen = AsetaJarjestelmanTallennin(&tallennin);
        // The fetch calls this in place of sleeping, with the seconds it wants to wait. Every call
        // is logged, also those where the program does nothing, so a test can compare the whole
        // polling rhythm without time passing.
        vanhaOdotus = AsetaMarvikinOdotus([this](int s) {
            odotukset << s;
            // Before a start there is no file name to read, and after the first answer the program
            // has done its work. A test that starts the program twice must set soitettu back to
            // false.
            if (tallennin.kutsut.isEmpty() || soitettu) return;
            soitettu = true;
            // The sixth field, index 5, is the result file both in a fetch and in a send, so the
            // same hook serves the two.
            const QString tiedosto = tallennin.kutsut.back().argumentit.value(0).split(QLatin1Char(';')).value(5);
            // The silent program leaves neither file nor marker, so the caller can only run into
            // its time limit. The flag above is already set, so later waits stay silent too.
            if (toimii == Ohjelma::Vaikenee) return;
            // Finding nothing is still an answer: the file is written either way and only its
            // content tells the cases apart.
            KirjoitaRivit(tiedosto, {toimii == Ohjelma::EiLoyda ? kMarvikkiEiLoytynyt : QStringLiteral("T00 aineisto")});
            // The marker comes after the content, in the order a real program must use: a reader
            // that sees the marker may take the file as complete.
            KirjoitaTavut(tiedosto + QStringLiteral(".valmis"), "");
        });
        // The flag is global and an earlier test may have left it at -1.
        gPankkinoutoKeskeytetty = 0;
    }
    void TearDown() override
    {
        // The wait hook captures this fixture, so it has to be taken out before the object goes
        // away; the recorder is likewise a member of it.
        AsetaMarvikinOdotus(vanhaOdotus);
        AsetaJarjestelmanTallennin(edellinen);
        TuontiTesti::TearDown();
    }
    // Stores the location the way a user does, through the dialog's OK, so the tests also depend
    // on that dialog saving both values. Call it again after changing vaihto, as the new folder is
    // not in use until it is stored.
    void Sijainti(const QString& polku)
    {
        frmTamlorMarvikinSijainti w;
        w.txtPolkuNimi->setText(polku);
        w.txtVaihtokansio->setText(vaihto);
        w.cmdOK->click();
    }
    // The parameters the program was started with.
    QStringList Parametrit() const
    {
        // Reads the latest start only. With no start it gives an empty list, and value(n) on that
        // is an empty text rather than a crash.
        return tallennin.kutsut.isEmpty() ? QStringList() : tallennin.kutsut.back().argumentit.value(0).split(QLatin1Char(';'));
    }

    QTemporaryDir ohjelmakansio;
    QString ohjelma, vaihto;
    Ohjelma toimii = Ohjelma::Kirjoittaa;
    bool soitettu = false;
    QList<int> odotukset;
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* edellinen = nullptr;
    MarvikinOdotus vanhaOdotus;
};

TEST_F(Monipankki, NoutoParametritJaTiedosto)
{
    QString nimi;
    Ikkunat ikkunat;
    // The handler is registered before the fetch is called, because the dialog opens inside that
    // call and the call returns only after the dialog has closed.
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        EXPECT_EQ(w->windowTitle(), "TITO-aineiston nouto Tamlor Marvikilla");
        nimi = w->txtTiedostonimi->text();
        EXPECT_EQ(w->lstPankki->currentItem()->text(), "Nordea");
        EXPECT_EQ(w->txtMaksimiOdotusaika->text(), "120");
        // Rows 3 and 4 are Nordea and OP; their names travel in one field joined by a plus sign,
        // "Nordea+OP".
        w->lstPankki->item(3)->setSelected(true);
        w->lstPankki->item(4)->setSelected(true);
        w->txtAlkaen->setText(QStringLiteral("1.3.2026"));
        w->cmdOK->click();
    });
    const QString polku = NoudaAineistoMarvikilla(QStringLiteral("TITO"));
    // The suggested name is built from the business id without its FI prefix, the material type in
    // lower case and fourteen digits. The folder is escaped because its path may hold characters
    // that mean something in a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1noudetut/~1234567-8_tito_\\d{14}\\.txt$").arg(QRegularExpression::escape(vaihto)))
                    .match(nimi)
                    .hasMatch())
        << nimi.toStdString();
    EXPECT_EQ(polku, nimi);
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_EQ(tallennin.kutsut[0].kohde, ohjelma);
    EXPECT_EQ(tallennin.kutsut[0].argumentit.size(), 1);  // one argument, no shell
    // The list has nine fields. The empty end date is still sent as the last one, so comparing
    // whole lists also catches a dropped trailing separator.
    EXPECT_EQ(Parametrit(), QStringList({"Nordea+OP", "konekielinen_tiliote_TITO", "uudet", "1234567-8", "nouto", nimi, gVKProjekti,
                                         "1.3.2026", ""}));
    // One wait of five seconds: the marker was there at the first poll, so no second wait was
    // asked for.
    EXPECT_EQ(odotukset, QList<int>({5}));
    EXPECT_EQ(gPankkinoutoKeskeytetty, 0);
    EXPECT_EQ(gPeruttu, 0);
}

TEST_F(Monipankki, MasterTunnusJaMuutettuNimi)
{
    const QString oma = vaihto + QStringLiteral("oma nimi.txt");
    Ikkunat ikkunat;
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        w->lstPankki->item(0)->setSelected(true);
        // The ticked box makes the typed id replace the company's own 1234567-8 in field 3.
        w->chkYtunnus->setChecked(true);
        w->txtYtunnus->setText(QStringLiteral("7654321-0"));
        w->txtTiedostonimi->setText(oma);
        w->cmdOK->click();
    });
    // The typed file name is used as it stands, with no folder or time added, and comes back as
    // the result.
    EXPECT_EQ(NoudaAineistoMarvikilla(QStringLiteral("KTL")), oma);
    EXPECT_EQ(Parametrit().value(3), "7654321-0");
    EXPECT_EQ(Parametrit().value(5), oma);
    // The choices are the user's own for the next fetch.
    frmMarvikkiNoutoYksiYritys w;
    EXPECT_TRUE(w.chkYtunnus->isChecked());
    EXPECT_EQ(w.txtYtunnus->text(), "7654321-0");
}

TEST_F(Monipankki, DialoginLopetukset)
{
    struct {
        const char* nappi;
        // Flags use -1 for true and 0 for false. Both buttons count as cancelling, but only
        // cmdKeskeyta also raises the stop flag, by which a caller can tell "skip the fetch" from
        // "stop everything".
        int peruttu, keskeytetty;
    } tapaukset[] = {{"cmdOhita", -1, 0}, {"cmdKeskeyta", -1, -1}};
    // The order matters: cmdOhita is tried while the stop flag is still 0 from SetUp, so its
    // expected 0 is not blurred by the other button's -1.
    for (const auto& t : tapaukset) {
        Ikkunat ikkunat;
        ikkunat.Kun<frmMarvikkiNoutoYksiYritys>(
            [&](frmMarvikkiNoutoYksiYritys* w) { w->findChild<QPushButton*>(QString::fromLatin1(t.nappi))->click(); });
        EXPECT_EQ(NoudaAineistoMarvikilla(QStringLiteral("TITO")), "") << t.nappi;
        EXPECT_EQ(gPeruttu, t.peruttu);
        EXPECT_EQ(gPankkinoutoKeskeytetty, t.keskeytetty);
    }
    EXPECT_TRUE(tallennin.kutsut.isEmpty());

    // Bad boxes keep the dialog open with a message naming what is wrong.
    SkriptatutVastaukset ui;
    // The four answers are listed in the order the handler below provokes them; reordering the
    // clicks means reordering these.
    ui->Vastaa(vbOK, QStringLiteral("Valitse ainakin yksi pankki."));
    ui->Vastaa(vbOK, QStringLiteral("Jakson alkamispäivä 31.2.2026 ei ole kelvollista"));
    ui->Vastaa(vbOK, QStringLiteral("ei voi olla myöhempi kuin päättymispäivä"));
    ui->Vastaa(vbOK, QStringLiteral("\"Noudetaan tiedosto nimelle\" ei voi olla puolipistettä"));
    Ikkunat ikkunat;
    // Each OK but the last meets one fault, and the fault is mended before the next click. So
    // every message is seen alone, and the last click shows that the same dialog can still finish
    // the fetch.
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        w->lstPankki->clearSelection();
        w->cmdOK->click();
        w->lstPankki->item(1)->setSelected(true);
        w->txtAlkaen->setText(QStringLiteral("31.2.2026"));
        w->cmdOK->click();
        w->txtAlkaen->setText(QStringLiteral("2.3.2026"));
        w->txtPaattyen->setText(QStringLiteral("1.3.2026"));
        w->cmdOK->click();
        // Fields are joined by ";": one inside a field is refused.
        w->txtPaattyen->clear();
        // The suggested name is kept so that it can be put back: with ";x" added, the joined
        // parameters would split into one field too many.
        const QString nimi = w->txtTiedostonimi->text();
        w->txtTiedostonimi->setText(nimi + QStringLiteral(";x"));
        w->cmdOK->click();
        EXPECT_TRUE(w->isVisible());
        w->txtTiedostonimi->setText(nimi);
        w->cmdOK->click();
    });
    EXPECT_FALSE(NoudaAineistoMarvikilla(QStringLiteral("TITO")).isEmpty());
    EXPECT_EQ(Parametrit().value(8), "");
}

TEST_F(Monipankki, EiLoytynytJaAikakatkaisu)
{
    {
        toimii = Ohjelma::EiLoyda;
        Ikkunat ikkunat;
        ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
            w->lstPankki->item(3)->setSelected(true);
            w->cmdOK->click();
        });
        // A path is returned even though the program found nothing, so callers must look at the
        // stop flag as well as the result.
        EXPECT_FALSE(NoudaAineistoMarvikilla(QStringLiteral("KTL")).isEmpty());
        EXPECT_EQ(gPankkinoutoKeskeytetty, -1);
    }
    // A maximum of 3: one poll at 5 seconds, the time-out a second later.
    toimii = Ohjelma::Vaikenee;
    soitettu = false;
    // The first fetch logged its own wait of 5; left in, the list compared below would be 5, 5, 1.
    odotukset.clear();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tamlor Marvikin taustakäynnistys ei onnistu."));
    Ikkunat ikkunat;
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        w->lstPankki->item(3)->setSelected(true);
        w->txtMaksimiOdotusaika->setText(QStringLiteral("3"));
        w->cmdOK->click();
    });
    EXPECT_EQ(NoudaAineistoMarvikilla(QStringLiteral("TITO")), "");
    EXPECT_EQ(odotukset, QList<int>({5, 1}));
    // An earlier fetch's stop does not stop this one.
    EXPECT_EQ(gPankkinoutoKeskeytetty, 0);
}

TEST_F(Monipankki, PuuttuvaTunnusTaiOhjelma)
{
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tamlor Marvikkia ei löydy."));
    {
        // A program that is not an executable file is never opened.
        QFile::setPermissions(ohjelma, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Ikkunat ikkunat;
        ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
            w->lstPankki->item(3)->setSelected(true);
            w->cmdOK->click();
        });
        EXPECT_EQ(NoudaAineistoMarvikilla(QStringLiteral("TITO")), "");
        EXPECT_TRUE(tallennin.kutsut.isEmpty());
    }
    ui->Vastaa(vbOK, QStringLiteral("Y-tunnus puuttuu"));
    KirjoitaRivit(gTyoKansio + QStringLiteral("perus.oma"), {QStringLiteral("txtTieto(3) = FI")});
    // The stored id is now "FI" with no number behind it. The program is still not executable at
    // this point, so the expected message also shows that the id is checked before the program.
    EXPECT_EQ(NoudaAineistoMarvikilla(QStringLiteral("TITO")), "");
}

// The program and its exchange folder are the main user's: a named user's
// window shows them greyed, his OK keeps what is stored (or stores none),
// and the main user's program takes the main user's program and folder.
TEST_F(Monipankki, NimettyKayttajaEiAsetaPankkiohjelmaa)
{
    const QString tiedosto = fe_AikaleimaTyontekijakansio() + QStringLiteral("mpsijain.oma");
    // The stored case goes first because SetUp has saved the location; the second round removes
    // that file and expects empty values to stay empty.
    for (const bool tallennettu : {true, false}) {
        SCOPED_TRACE(tallennettu ? "pääkäyttäjän asettama" : "ei asetettu");
        if (!tallennettu) {
            ASSERT_TRUE(QFile::remove(tiedosto));
        }
        // Read as the state to return to: after the named user's OK both values must be the same
        // again.
        const QString ennen = MarvikinSijainti(), kansioEnnen = MarvikinVaihtokansio();
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("pekka");
        {
            SkriptatutVastaukset ui;
            frmTamlorMarvikinSijainti w;
            for (QWidget* c :
                 std::initializer_list<QWidget*>{w.txtPolkuNimi, w.txtVaihtokansio, w.cmdSelaa, w.cmdSelaaKansio})
                EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
            EXPECT_EQ(w.txtPolkuNimi->text(), tallennettu ? ohjelma : QString());
            // setText works on a disabled box too, so OK really meets foreign values here. It must
            // ignore them itself; greying the boxes alone would not keep the stored setting.
            w.txtPolkuNimi->setText(QStringLiteral("/bin/sh"));
            w.txtVaihtokansio->setText(kp.yritysKansio());
            w.cmdOK->click();
        }
        // The main user is restored before the values are read, so that the comparison covers the
        // main user's setting and not something seen by the named user.
        gKayttajanimi.clear();
        gPaakayttaja = true;
        EXPECT_EQ(MarvikinSijainti(), ennen);
        EXPECT_EQ(MarvikinVaihtokansio(), kansioEnnen);
        {
            frmTamlorMarvikinSijainti w;
            EXPECT_TRUE(w.txtPolkuNimi->isEnabled());
        }
        gPaakayttaja = false;
    }
}

TEST_F(Monipankki, ValikkoNoutaaKtlAineiston)
{
    // The menu actions have to be registered before SuoritaToiminto can find one by name.
    RekisteroiTuonnit();
    TallennaTitoPankit(TitoPankitTiedosto(), {{QStringLiteral("123456-785"), QStringLiteral("1910")}});
    Ikkunat ikkunat;
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) { w->cmdKeskeyta->click(); });
    SuoritaToiminto(QStringLiteral("mnuLiitaKTL_Click"));  // stopped: no import window
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        w->lstPankki->item(3)->setSelected(true);
        w->cmdOK->click();
    });
    // The import window opens only after a fetch that gave a file, with that file's name filled
    // in. Rejecting it closes the window, as the import itself is not the subject here.
    ikkunat.Kun<frmKtl>([&](frmKtl* w) {
        EXPECT_TRUE(w->txtKtlTd->text().contains(QStringLiteral("_ktl_")));
        w->reject();
    });
    SuoritaToiminto(QStringLiteral("mnuLiitaKTL_Click"));
}

TEST_F(Monipankki, OikeaOhjelmaSaaParametritYhtenaArgumenttina)
{
    // A real program this time, in a folder whose name a shell would split.
    AsetaJarjestelmanTallennin(edellinen);
    // A space, a dollar sign and quotes in the folder name: passed through a shell unquoted, the
    // parameter string would be split or changed.
    vaihto = kp.yritysKansio() + QStringLiteral("vaihto $x 'y'/");
    // The script's cut counts from one, so its field 6 is index 5 in Parametrit. It writes the
    // number of arguments it got into the result file, and then creates the marker.
    KirjoitaTavut(ohjelma, "#!/bin/sh\n"
                           "f=$(printf '%s' \"$1\" | cut -d';' -f6)\n"
                           "printf 'T00 %s\\r\\n' \"$#\" > \"$f\"\n"
                           ": > \"$f.valmis\"\n");
    // The program's writers make data, never a program: installed as one here.
    QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner);
    Sijainti(ohjelma);
    // The script needs real time, so this hook sleeps in twenty short steps whatever number of
    // seconds is asked. The returned old hook is dropped, since vanhaOdotus already holds the one
    // to restore.
    AsetaMarvikinOdotus([](int) {
        for (int i = 0; i < 20; ++i) Nuku(25);
    });
    Ikkunat ikkunat;
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) {
        w->lstPankki->item(3)->setSelected(true);
        w->cmdOK->click();
    });
    const QString polku = NoudaAineistoMarvikilla(QStringLiteral("TITO"));
    ASSERT_TRUE(polku.startsWith(vaihto + QStringLiteral("noudetut/"))) << polku.toStdString();
    // "1" is the script's own argument count: the semicolons, the space and the quotes all arrived
    // inside a single argument.
    EXPECT_EQ(LueRivit(polku), QStringList({"T00 1"}));
}

TEST_F(Monipankki, TiliotteenTuontiNoutaaEnsin)
{
    // The bank and description tables are saved first so that the import has its settings in place
    // when the menu function runs.
    TallennaTitoPankit(TitoPankitTiedosto(), {{QStringLiteral("123456-785"), QStringLiteral("1910")}});
    TallennaTitoSelitteet(TitoSelitteetTiedosto(), TitoOletusSelitteet());
    KirjoitaRivit(gTyoKansio + QStringLiteral("titoperu.oma"), {kp.yritysKansio(), QString(), QString()});
    // "Keskeytä" ends the import; "Ohita" goes on to the user's own file.
    Ikkunat ikkunat;
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) { w->cmdKeskeyta->click(); });
    mnuTITOTOKP_Click();
    SkriptatutVastaukset ui;
    // The file question is scripted only for the second run. The first one ended at cmdKeskeyta
    // and should not come as far as asking for a file.
    ui->ValitseAvattava(QString(), QStringLiteral("Lue konekielinen tiliote"));
    ikkunat.Kun<frmMarvikkiNoutoYksiYritys>([&](frmMarvikkiNoutoYksiYritys* w) { w->cmdOhita->click(); });
    mnuTITOTOKP_Click();
    EXPECT_TRUE(tallennin.kutsut.isEmpty());
}

TEST_F(Monipankki, UseanYrityksenNoutoJaLahetys)
{
    MarvikinYritysnouto y;
    EXPECT_EQ(NoudaAineistoMarvikillaYrityksille(QStringLiteral("KTL"), y), "");  // no company, no bank
    // The id is the part before the slash with the spaces around it dropped, so both spellings
    // work: " 1111111-1 / As Oy Yksi" gives 1111111-1. The names are not sent.
    y.yritykset = {QStringLiteral(" 1111111-1 / As Oy Yksi"), QStringLiteral("2222222-2/As Oy Kaksi")};
    y.pankit = {QStringLiteral("OP")};
    const QString polku = NoudaAineistoMarvikillaYrityksille(QStringLiteral("KTL"), y);
    // With several companies the file name carries no id, only the type after the tilde.
    EXPECT_TRUE(polku.startsWith(vaihto + QStringLiteral("noudetut/~ktl_"))) << polku.toStdString();
    EXPECT_EQ(Parametrit().value(0), "OP");
    EXPECT_EQ(Parametrit().value(3), "1111111-1+2222222-2");

    // The send: the bank from the BIC (any case), the result file in the exchange folder.
    soitettu = false;
    const QString lahetettava = kp.yritysKansio() + QStringLiteral("maksut.xml");
    KirjoitaRivit(lahetettava, {QStringLiteral("<Document/>")});
    // The text before the star is the material type and the text after it the BIC: "si*okoyfihh"
    // becomes SI and OP. The result file's name keeps the type in lower case.
    const QString tulos = LahetaAineistoMarvikilla(QStringLiteral("si*okoyfihh"), lahetettava);
    EXPECT_TRUE(tulos.startsWith(vaihto + QStringLiteral("~1234567-8_si_"))) << tulos.toStdString();
    EXPECT_EQ(Parametrit(), QStringList({"OP", "SI", lahetettava, "1234567-8", "lähetys", tulos, gVKProjekti}));
}

TEST(MonipankkiLahetys, PankkiBicistaJaMaksutiedostosta)
{
    EXPECT_EQ(MarvikinPankkiBicista(QStringLiteral("ndeafihh")), "Nordea");
    // The expected name ends in a space; trimming it here or in the code would break the match.
    EXPECT_EQ(MarvikinPankkiBicista(QStringLiteral("DNBAFIHX")), "DnB NOR Bank ");
    EXPECT_EQ(MarvikinPankkiBicista(QStringLiteral("XXXXFIHH")), "");

    QTemporaryDir d;
    const QString tiedosto = d.path() + QStringLiteral("/maksu.xml");
    // The bank follows from the digits after the check digits, and for some of them from the date
    // too: 444 is Aktia on 1.11.2014 and Sp a day later. 353 gives an empty name, while 700 falls
    // back to the default passed in.
    struct {
        const char* iban;
        QDate paiva;
        const char* pankki;
    } tapaukset[] = {
        {"FI2112345600000785", QDate(2026, 1, 1), "Nordea"},   {"FI2133345600000785", QDate(2026, 1, 1), "Skandinaviska Enskilda Banken"},
        {"FI2135345600000785", QDate(2026, 1, 1), ""},         {"FI2147145600000785", QDate(2015, 1, 1), "Aktia"},
        {"FI2147145600000785", QDate(2015, 2, 7), "POP"},      {"FI2140545600000785", QDate(2026, 1, 1), "Aktia"},
        {"FI2144445600000785", QDate(2014, 11, 1), "Aktia"},   {"FI2144445600000785", QDate(2014, 11, 2), "Sp"},
        {"FI2170045600000785", QDate(2026, 1, 1), "oletus"},
    };
    for (const auto& t : tapaukset) {
        // The creditor's IBAN comes first as a decoy. The right one is the IBAN after the DbtrAcct
        // tag, which here stands on a later line than the tag itself.
        KirjoitaRivit(tiedosto, {QStringLiteral("<CdtrAcct><IBAN>FI9980000000000001</IBAN>"), QStringLiteral("<DbtrAcct>"),
                                 QStringLiteral("  <Id>"), QStringLiteral("    <IBAN>") + QString::fromLatin1(t.iban) + QStringLiteral("</IBAN>")});
        EXPECT_EQ(MarvikinPankkiMaksutiedostosta(tiedosto, QStringLiteral("oletus"), t.paiva), QString::fromUtf8(t.pankki))
            << t.iban << " " << t.paiva.toString().toStdString();
    }
    // The tags differ in case from each other and from the name asked for, so matching must ignore
    // case. A missing tag and a missing file both give an empty text.
    KirjoitaRivit(tiedosto, {QStringLiteral("<Asiakas>"), QStringLiteral("  <PANKKI>OP</Pankki>")});
    EXPECT_EQ(fe_TaginArvoTiedostosta(tiedosto, QStringLiteral("Pankki")), "OP");
    EXPECT_EQ(fe_TaginArvoTiedostosta(tiedosto, QStringLiteral("Puuttuu")), "");
    EXPECT_EQ(fe_TaginArvoTiedostosta(d.path() + QStringLiteral("/ei.xml"), QStringLiteral("Pankki")), "");
}

}  // namespace
