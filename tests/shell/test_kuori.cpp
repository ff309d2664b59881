// The shell: start-up tables, the journal choice, phase switches with fake
// windows, and the exit closing the open period.
#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/frmPulma.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "company/yritystaulukko.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/ainoakopio.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostolukot.h"
#include "periods/formVelhoTava.h"
#include "periods/formVelhoTka.h"
#include "periods/formVelhoTpr.h"
#include "shell/formMDI.h"
#include "shell/frm6eiEnsiasennettu.h"
#include "shell/kaynnistys.h"
#include "shell/paivakirjavalinta.h"
#include "shell/rekisteri.h"
#include "shell/tyovaiheet.h"
#include "shell/vaihto.h"
#include "support/kirjanpito.h"
#include "support/skripti.h"
#include "support/toinenprosessi.h"
#include "vatreturn/yhteiskansio.h"
#include "common/kayttajaapu.h"
#include "common/kayttajakohtainen.h"
#include "common/lomakeapu.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Replaces the whole file with one-byte Latin-1 text. The ASSERT ends only this helper, which has
// to return void for it: if the file can't be opened, the calling test runs on and fails at its
// own checks.
void Kirjoita(const QString& polku, const QString& teksti)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(teksti.toLatin1());
}

void LuoPvk(Tietokanta& db, const QString& taulu)
{
    paivakirjat::LuoTaulu(db, taulu);
}

// The open file descriptors of this process that name `polku`.
int AvoimetKahvat(const QString& polku)
{
    // Linux lists each open descriptor as a link under /proc/self/fd. The links hold resolved
    // paths, so `polku` is made canonical before the comparison. Two open handles on one file
    // count as two, so zero means that every one has been closed.
    int n = 0;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString& e : fd.entryList(QDir::Files | QDir::System))
        if (QFile::symLinkTarget(fd.filePath(e)) == QFileInfo(polku).canonicalFilePath())
            ++n;
    return n;
}

}  // namespace

TEST(Kaynnistys, PvkSarakeTaulu)
{
    TestiDatajuuri juuri;
    const QString f = juuri.polku(QStringLiteral("pvkKentLev.oma"));
    // No file: the defaults.
    EXPECT_EQ(PvkKenttaLeveydetTiedostosta(f), (QList<int>{0, 5, 11, 8, 8, 8, 30, 30, 8, 8, 12, 1}));
    Kirjoita(f, "optPerus = False\r\nopt3 = True\r\ntxtSelite13 = 35\r\ntxtTosno3 = abc\r\ntxtPvm3 = 0\r\n"
                "txtLsNo3 = 3\r\n");
    // With opt3 chosen, only the 35 gets through as written. The text abc, the 0 and the 3 leave
    // no trace in the list, and the second 30 becomes 40 although the file has no line for it.
    EXPECT_EQ(PvkKenttaLeveydetTiedostosta(f), (QList<int>{0, 5, 11, 8, 8, 8, 35, 40, 8, 8, 12, 1}));
    Kirjoita(f, "optPerus = True\r\nopt3 = False\r\ntxtSelite13 = 99\r\n");
    // With optPerus chosen the typed widths don't count: the 99 is passed over and element 6 is
    // back at its default of 30.
    EXPECT_EQ(PvkKenttaLeveydetTiedostosta(f).value(6), 30);

    gPvkKenttaLeveydet = {0, 5, 11, 8, 8, 8, 30, 30, 8, 8, 12, 1};
    AsetaAvoinIstunto(nullptr);
    // Spaces round the name and its letter case don't matter, so " KUSTP " finds the 8. The last
    // name matches no column and still gets a usable length, 30.
    EXPECT_EQ(PvkKentanPituus(QStringLiteral(" KUSTP ")), 8);
    EXPECT_EQ(PvkKentanPituus(QStringLiteral("selite1")), 30);
    EXPECT_EQ(PvkKentanPituus(QStringLiteral("mikälie")), 30);

    Kirjoita(juuri.polku(QStringLiteral("rivikerr.oma")), "txt = 0\r\n");
    // A factor of zero would leave rows without height, so it reads as 1.0. The next case has a
    // decimal comma: "1,5" must come out as 1.5, not as 1.
    EXPECT_EQ(LueRivikerroin(), 1.0);
    Kirjoita(juuri.polku(QStringLiteral("rivikerr.oma")), "txt = 1,5\r\n");
    EXPECT_EQ(LueRivikerroin(), 1.5);
}

// Where the program runs from does not make a developer: only the variable
// TAMLOR_KEHITTAJA=1 does. A user's debug mode comes from the user's own switch.
TEST(Kaynnistys, KehittajaTilaVainYmparistomuuttujasta)
{
    KayttajaYmparisto y;
    SkriptatutVastaukset ui;
    // The variable belongs to the whole test process, so its value is kept and put back at the
    // end. A null array means it was not set, which is different from set but empty; the restore
    // below tells the two apart with isNull.
    const QByteArray vanha = qgetenv("TAMLOR_KEHITTAJA");
    // Modes are 0 for off and -1 for on. "0" and an empty value count the same as no variable. "1"
    // turns on both modes even when the user's own switch is off, while the switch alone turns on
    // debug mode and leaves developer mode at 0.
    const struct {
        const char* muuttuja;  // nullptr: not set
        bool debugTiedosto;
        int debugTila, kehittajaTila;
    } tapaukset[] = {
        {nullptr, false, 0, 0}, {"0", false, 0, 0}, {"", false, 0, 0},
        {nullptr, true, -1, 0}, {"1", false, -1, -1}, {"1", true, -1, -1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << (t.muuttuja ? t.muuttuja : "(ei)") << " " << t.debugTiedosto);
        if (t.muuttuja)
            qputenv("TAMLOR_KEHITTAJA", t.muuttuja);
        else
            qunsetenv("TAMLOR_KEHITTAJA");
        se_TallennaDebugTila(t.debugTiedosto ? -1 : 0);
        // 7 is neither of the expected values, so a mode that AsetaKayttotilat failed to set would
        // show up here instead of passing on what the previous round left behind.
        gDebugTila = 7;
        gKehittajaTila = 7;
        AsetaKayttotilat();
        EXPECT_EQ(gDebugTila, t.debugTila);
        EXPECT_EQ(gKehittajaTila, t.kehittajaTila);
        Lomake ikkuna;
        ikkuna.setObjectName(QStringLiteral("formYritykset"));
        ikkuna.setWindowTitle(QStringLiteral("TAMLOR KIRJANPITO - yritysluettelo"));
        se_DebugOtsikko(&ikkuna);
        // The window's object name is added to its title in debug mode only. The original title
        // doesn't contain formYritykset, so finding it there proves the addition.
        EXPECT_EQ(ikkuna.windowTitle().contains(QStringLiteral("formYritykset")), t.debugTila == -1);
    }
    se_TallennaDebugTila(0);
    if (vanha.isNull())
        qunsetenv("TAMLOR_KEHITTAJA");
    else
        qputenv("TAMLOR_KEHITTAJA", vanha);
}

TEST(Kaynnistys, KomentorivinTulkinta)
{
    TestiKirjanpito k;
    gPaakayttaja = true;
    QDir().mkpath(k.polku(QStringLiteral("MUU")));
    // This copy lies directly in the data root, outside any company folder. It has to exist, or
    // its refusal below would prove no more than the refusal of a missing file does.
    QFile::copy(k.tietokantaPolku(), k.juuri() + QStringLiteral("irti.qop"));
    // The text after the asterisk is the journal, and it may be left out. Either slash is
    // accepted, and so is a ".." that comes back inside the root. Refused are a path leading out
    // of the root, a database directly in the root and a file that doesn't exist.
    const struct {
        QString rivi;
        bool ok;
        QString pvk;
    } tapaukset[] = {
        {"TESTI\\kausi2026.qop*tammikuu", true, "tammikuu"},
        {"TESTI/kausi2026.qop", true, ""},
        {"TESTI/../TESTI/kausi2026.qop*x", true, "x"},
        {"../kausi2026.qop*x", false, ""},
        {"irti.qop*x", false, ""},
        {"TESTI/puuttuu.qop*x", false, ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rivi.toStdString());
        const Pikakohde p = TulkitseKomentorivi(t.rivi, k.juuri());
        EXPECT_EQ(p.virhe.isEmpty(), t.ok) << p.virhe.toStdString();
        if (t.ok) {
            // The result is the resolved path, so "TESTI/../TESTI/kausi2026.qop" and the plain
            // spelling give the same string.
            EXPECT_EQ(p.polku, QFileInfo(k.tietokantaPolku()).canonicalFilePath());
            EXPECT_EQ(p.pvk, t.pvk);
        }
    }
    // A named user without the company's right is refused.
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("maija");
    // This same target was accepted above for the main user, so it is the user's right alone that
    // decides here, not the path.
    EXPECT_FALSE(TulkitseKomentorivi(QStringLiteral("TESTI/kausi2026.qop*x"), k.juuri()).virhe.isEmpty());
}

TEST(Kaynnistys, YrityksenAvausSiivoaaTapettujenAjojenJaanteet)
{
    TestiKirjanpito kp;
    const QString yritys = kp.yritysKansio(), juuri = kp.juuri();
    // Makes one leftover and returns its path. A name ending in a slash becomes a folder with a
    // file in it, so that removing it takes more than deleting an empty folder; the slash is cut
    // from the returned path.
    const auto tee = [](const QString& polku) {
        if (polku.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(polku);
            QFile f(polku + QStringLiteral("osa.qop"));
            f.open(QIODevice::WriteOnly);
            return polku.chopped(1);
        }
        QFile f(polku);
        f.open(QIODevice::WriteOnly);
        f.write("jaanne");
        return polku;
    };
    // What killed runs of every routine that makes or replaces a file left.
    QStringList jaanteet;
    // The names ending in -journal and -mj with digits are side files that SQLite keeps next to a
    // database, and they must go with it. The name with two tildes is a temporary made while
    // replacing another temporary, so the pattern has to match when nested.
    for (const char* n : {"~uusikausi-5e.tmp", "~uusikausi-5e.tmp-journal", "~uusikausi-5e.tmp-mj1A2B3C4D", "~~uusikausi-6f.tmp.7a.tmp",
                          "~kausi.qop.1b.tmp",
                          "~kausi.qop.1b.tmp-journal", "~runko.wtr.8b.tmp", "~kopio-1a.tmp", "~kopio-1a.tmp-journal",
                          "~arkisto-Ab12Cd/", "~purku-Xy34Zw/", "~2024.qo_-3c.tmp"})
        jaanteet << tee(yritys + QString::fromLatin1(n));
    // These lie one level up, in the data root. Opening a single company must clean there too, and
    // in the shared folder below, not just in the company's own folder.
    for (const char* n : {"~uusiyritys-Qw12/", "~purku-Er34/"})
        jaanteet << tee(juuri + QString::fromLatin1(n));
    // The tax-account database's, in the folder shared with the payroll program.
    const QString yhteinen = fe_YtunnuksenYhteiskansio();
    for (const char* n : {"~verotili.vet.5f3a.tmp", "~verotili.vet.5f3a.tmp-journal"})
        jaanteet << tee(yhteinen + QString::fromLatin1(n));
    // Work files of killed runs (a listing's, a search's, a check's).
    for (const char* n : {"~haku-3fa9.tmp", "~tiltark-4e.tmp", "~leikep-1b.txt", "ruutu-c0.tmp"})
        jaanteet << tee(yritys + QString::fromLatin1(n));
    // Files of the program's own that only look like temporaries, and a
    // temporary and a search file a running copy is still making.
    const QStringList pysyvat = {tee(yritys + QStringLiteral("~tiltark.tmp")), tee(yritys + QStringLiteral("~alvlask.txt")),
                                 tee(yritys + QStringLiteral("~haku-77.tmp")), tee(yritys + QStringLiteral("~kopio-99.tmp"))};
    // The two claims are made in another process, because a file claimed by this one would not
    // show that the cleaning respects other running copies. `toinen` stays in scope to the end of
    // the test, past the opening of the company. The throw reports a failed claim through ok().
    ToinenProsessi toinen([&] {
        if (!OmistaValiaikainen(pysyvat.last()) || !OmistaValiaikainen(pysyvat[2])) throw 1;
    });
    ASSERT_TRUE(toinen.ok());
    {
        SkriptatutVastaukset ui;
        AvaaYritys(kp.yritysKansio());
    }
    for (const QString& j : jaanteet) EXPECT_FALSE(QFileInfo::exists(j)) << j.toStdString();
    for (const QString& p : pysyvat) EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
}

TEST(Paivakirjavalinta, SarjaNimiJaKirjainkoko)
{
    TestiKirjanpito k;
    for (const char* t : {"pvk01_tammikuu", "pvk02_helmikuu", "pvk05_toukokuu"})
        LuoPvk(k.db(), QString::fromLatin1(t));
    // The functions below are given the file's path instead of this connection, so the test lets
    // go of its own handle first.
    k.suljeDb();
    const QStringList lista = PaivakirjojenNimet(k.tietokantaPolku());
    // The names come in series order without the "pvk01_" part of the table name.
    EXPECT_EQ(lista, (QStringList{"tammikuu", "helmikuu", "toukokuu"}));

    auto uusi = PaivakirjanValintaOK(QStringLiteral("kesäkuu"), lista, k.tietokantaPolku());
    ASSERT_TRUE(uusi);
    // The new number is the highest series plus one: 01, 02 and 05 give 06. The gap at 03 isn't
    // filled, and the count of journals, three, plays no part.
    EXPECT_EQ(uusi->taulu, QStringLiteral("pvk06_kesäkuu"));
    EXPECT_FALSE(uusi->olemassa);

    auto vanha = PaivakirjanValintaOK(QStringLiteral("HELMIKUU"), lista, k.tietokantaPolku());
    ASSERT_TRUE(vanha);
    // An existing journal is found whatever the letter case, and the result carries the table's
    // stored spelling, not the typed one.
    EXPECT_EQ(vanha->taulu, QStringLiteral("pvk02_helmikuu"));
    EXPECT_TRUE(vanha->olemassa);

    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Avaatko vanhan"));
        // Answering No to the question about the old journal gives an empty result, the same as a
        // refused name, so callers must test the result before using it.
        EXPECT_FALSE(PaivakirjanValintaOK(QStringLiteral("tammikuu"), lista, k.tietokantaPolku()));
    }
    // 59 letters and the six characters of a prefix such as "pvk06_" make a table name of 65
    // characters, which is refused as too long.
    const QString pitka(59, QLatin1Char('a'));
    for (const QString& nimi : {QStringLiteral("a.b"), QStringLiteral("a!"), QStringLiteral("[x]"),
                                QStringLiteral("x\"y"), QStringLiteral("x\ty"), QString(QChar(21)), pitka,
                                QString()}) {
        SCOPED_TRACE(nimi.toStdString());
        SkriptatutVastaukset ui;
        EXPECT_FALSE(PaivakirjanValintaOK(nimi, lista, k.tietokantaPolku()));
        // Each bad name gets exactly one message; a second one would mean that the checks go on
        // after the first refusal.
        EXPECT_EQ(ui->Naytetyt().size(), 1);
    }
}

TEST(Paivakirjavalinta, Sarja99Torjutaan)
{
    TestiKirjanpito k;
    LuoPvk(k.db(), QStringLiteral("pvk99_viimeinen"));
    k.suljeDb();
    SkriptatutVastaukset ui;
    // The series number has two digits, so nothing can follow 99. The choice is refused with a
    // message that names the number, instead of wrapping round or growing to three digits.
    EXPECT_FALSE(PaivakirjanValintaOK(QStringLiteral("uusi"), {"viimeinen"}, k.tietokantaPolku()));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("99")));
}

TEST(Tyovaiheet, TuoreinOnKorkeinSarja)
{
    TestiKirjanpito k;
    // A period without journals gives an empty string, not an error. With 01 and 03 present the
    // highest wins, gap or not.
    EXPECT_EQ(TuoreinPaivakirja(k.tietokantaPolku()), QString());
    LuoPvk(k.db(), QStringLiteral("pvk01_a"));
    LuoPvk(k.db(), QStringLiteral("pvk03_c"));
    k.suljeDb();
    EXPECT_EQ(TuoreinPaivakirja(k.tietokantaPolku()), QStringLiteral("pvk03_c"));
}

namespace {
// The object name is all a fake needs, since the phase code and the checks below look windows up
// by it.
class Valeikkuna : public Tyoikkuna {
public:
    explicit Valeikkuna(const QString& nimi) { setObjectName(nimi); }
};
}  // namespace

TEST(Tyovaiheet, IkkunatLadataanJaPuretaanUusiEnnenVanhaa)
{
    TestiKirjanpito k;
    k.suljeDb();
    QStringList loki;
    const QStringList kaikki = {"formTilirunko", "formTilikartta", "formAlvPros", "formTilinavaus", "formKirjaus",
                                "formDebet", "formKredit", "formKirjausluntit", "formKirjausmakrot"};
    for (const QString& n : kaikki)
        AsetaIkkunatehdas(n, [n, &loki] {
            // This runs at the moment the window is created, so the log line records which windows
            // were loaded just then. That is how the test sees the order of loading and unloading,
            // which the end state alone would not show.
            QStringList auki;
            for (QWidget* w : LadatutIkkunat())
                auki << w->objectName();
            loki << n + QStringLiteral(" (auki: ") + auki.join(QLatin1Char(',')) + QLatin1Char(')');
            return new Valeikkuna(n);
        });
    gTyovaihe.clear();
    // The fifth step, pvk to tpr, leaves the phase at pvk, so the sixth step is a move from pvk to
    // tka and not from tpr.
    const QStringList jarjestys = {"tka", "tpr", "ava", "pvk", "tpr", "tka", "ava", "tka", "pvk"};
    for (const QString& c : jarjestys) {
        SCOPED_TRACE(c.toStdString());
        // Taken before the switch, which overwrites the global; the checks below need both the old
        // phase and the new one.
        const QString edellinen = gTyovaihe;
        loki.clear();
        VaihdaTyovaihe(c);
        if (c == QLatin1String("tpr") && edellinen == QLatin1String("pvk")) {
            EXPECT_EQ(gTyovaihe, QStringLiteral("pvk"));  // only the frame window is maximised
            EXPECT_TRUE(IsLoaded(QStringLiteral("formKirjaus")));
            continue;
        }
        EXPECT_EQ(gTyovaihe, c);
        for (const QString& n : TyovaiheenLadattavat(c))
            EXPECT_TRUE(IsLoaded(n)) << n.toStdString();
        // Windows of the old phase must be gone, with two exceptions: those the new phase also
        // uses, and formTilirunko on the way to pvk, where the test accepts either state.
        for (const QString& n : TyovaiheenPurettavat(edellinen))
            if (!TyovaiheenLadattavat(c).contains(n) && !(c == QLatin1String("pvk") && n == QLatin1String("formTilirunko"))) {
                EXPECT_FALSE(IsLoaded(n)) << n.toStdString();
            }
        // The first new window was made while the old phase's windows were still loaded.
        if (!loki.isEmpty() && !TyovaiheenLadattavat(edellinen).isEmpty()) {
            // The first log entry must name a window of the old phase. When the new phase needs no
            // new windows the log is empty and there is no order to check.
            EXPECT_TRUE(loki.first().contains(TyovaiheenLadattavat(edellinen).first())) << loki.first().toStdString();
        }
    }
    // The factories hold a reference to the local `loki`, so they must be emptied before the test
    // returns, or a later load by the same name would write into a dead list.
    for (const QString& n : kaikki) {
        Unload(n);
        AsetaIkkunatehdas(n, {});
    }
}

TEST(Tyovaiheet, TilikarttaPaivakirjoillaMeneePaivakirjaan)
{
    TestiKirjanpito k;
    LuoPvk(k.db(), QStringLiteral("pvk01_a"));
    LuoPvk(k.db(), QStringLiteral("pvk03_c"));
    k.suljeDb();
    AvaaTilikausi(k.tietokantaPolku());
    gTyovaihe.clear();
    VaihdaTyovaihe(QStringLiteral("tka"));
    // The chart phase was asked for, but the period already has journals, so the switch ends in
    // pvk with the journal of the highest series open.
    EXPECT_EQ(gTyovaihe, QStringLiteral("pvk"));
    ASSERT_TRUE(AvoinIstunto());
    EXPECT_EQ(AvoinIstunto()->PvkTaulu(), QStringLiteral("pvk03_c"));

    // The wizard's values are consumed once.
    gVelhostaTultu = -1;
    gVelhoAvaus = QStringLiteral("tilikart");
    VaihdaTyovaihe(QStringLiteral("ava"));
    EXPECT_EQ(gVelhoAvaus, QString());
    // The flag is global and outlives the test, so it is cleared for the tests that follow.
    gVelhostaTultu = 0;
    SuljeTilikausi();
}

// The period wizard shows the main window at its steps: it is the one main
// window each time, and leaving from the journal phase afterwards unloads it
// with its windows before the backup is offered, so nothing is left to draw
// from the closed period.
TEST(Velho, VaiheetNayttavatSamanPaaikkunanJaLopetusPuraaSen)
{
    TestiKirjanpito k;
    LuoPvk(k.db(), QStringLiteral("pvk01_a"));
    k.suljeDb();
    RekisteroiKaikki();
    // Leaving the program calls this function; an empty one lets the exit run its course without
    // ending the test process.
    AsetaLopettaja([] {});
    // The company folder is kept without its last slash and the work folder with it, so the two
    // are not interchangeable when a file name is joined on.
    gYritysKansio = k.yritysKansio().chopped(1);
    gTyoKansio = k.yritysKansio();
    gTilikausiTietokanta = k.tietokantaPolku();
    AvaaTilikausi(gTilikausiTietokanta);
    gVelhostaTultu = -1;
    // Counts the main windows instead of asking IsLoaded, which would say yes just as well if a
    // wizard step had made a second one.
    const auto paaikkunoita = [] {
        int n = 0;
        for (QWidget* w : LadatutIkkunat())
            if (w->objectName() == QLatin1String("formMDI")) ++n;
        return n;
    };
    (new formVelhoTpr)->cmndKeskeyta_Click();
    EXPECT_EQ(paaikkunoita(), 1);
    (new formVelhoTka)->cmndKeskeyta_Click();
    (new formVelhoTava)->cmndPeruuta_Click();
    QApplication::processEvents();
    EXPECT_EQ(paaikkunoita(), 1);
    VaihdaTyovaihe(QStringLiteral("pvk"));
    QApplication::processEvents();
    ASSERT_TRUE(IsLoaded(QStringLiteral("formKirjaus")));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("varmuuskopio"));
        SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
        // The question came with the period closed and no window left
        // on the screen to draw from it.
        EXPECT_EQ(AvoinIstunto(), nullptr);
        EXPECT_EQ(paaikkunoita(), 0);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w->findChild<DataGrid*>()) << w->objectName().toStdString();
    }
    SuoritaToiminto(QStringLiteral("Lopeta"));
    EXPECT_TRUE(OhjelmaLopetettu());
    QApplication::processEvents();
    UnloadaaKaikkiIkkunat();
    AsetaLopettaja({});
}

// The wizard's chart step: the model chart read into the chart editor as
// the phase opens leaves the editor showing its first column, the number.
TEST(Velho, MallikarttaAvautuuTilinumerosarakkeesta)
{
    TestiKirjanpito k;
    k.suljeDb();
    RekisteroiKaikki();
    AsetaLopettaja([] {});
    gYritysKansio = k.yritysKansio().chopped(1);
    gTyoKansio = k.yritysKansio();
    gTilikausiTietokanta = k.tietokantaPolku();
    AvaaTilikausi(gTilikausiTietokanta);
    gVelhostaTultu = -1;
    gVaiheittain = -1;
    // A fixed size gives the grid the same room in each run; whether it has to scroll sideways
    // depends on that.
    NaytaPaaikkuna()->resize(1024, 740);
    QApplication::processEvents();
    // The chart choice and the scripted file must both be in place before the switch, because the
    // model is read during the call to VaihdaTyovaihe.
    gVelhoTilikartta = QStringLiteral("malli");
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(QStringLiteral(TAMLOR_LAHDE_DATA "astk26.tka"));
        // Setting the phase by hand makes the next call a real move from tpr to tka without
        // loading the windows of tpr first.
        gTyovaihe = QStringLiteral("tpr");
        VaihdaTyovaihe(QStringLiteral("tka"));
    }
    QApplication::processEvents();
    QWidget* kartta = LadattuIkkuna(QStringLiteral("formTilikartta"));
    ASSERT_NE(kartta, nullptr);
    auto* g = kartta->findChild<DataGrid*>(QStringLiteral("gridTilikartta"));
    ASSERT_NE(g, nullptr);
    // Shows that the model was read. In an empty grid the two scroll checks below would pass
    // without proving anything.
    EXPECT_GT(g->tietue()->RecordCount(), 10);
    // The first column's position turns negative once the grid is scrolled to the right, so 0
    // means its left edge is in view.
    EXPECT_EQ(g->columnViewportPosition(0), 0);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    UnloadaaKaikkiIkkunat();
    SuljeTilikausi();
    QApplication::processEvents();
    AsetaLopettaja({});
}

TEST(Vaihto, LopetaSulkeeTilikaudenJaLeimaaKerran)
{
    TestiKirjanpito k;
    k.suljeDb();
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gYritysKansio = k.yritysKansio().chopped(1);
    // The end stamps written into the company's stamp file.
    const auto paattyneet = [&] {
        // The connection is local to the lambda and is gone when it returns; if it stayed open, it
        // would be counted among the handles on the stamp file in the next round.
        auto db = Tietokanta::Avaa(k.yritysKansio() + QStringLiteral("aikleima.oma"), true);
        return db->Arvo(QStringLiteral("SELECT COUNT(*) FROM Aikaleima WHERE \"Päättyi\" IS NOT NULL")).toInt();
    };
    int loppuja = 0;
    AsetaLopettaja([&] { ++loppuja; });
    gTaukoLeimattu = 0;

    // An ordinary exit writes one end stamp. The argument "ei aikaleimaa" or a pause already
    // stamped (-1) leaves it out. The file keeps its rows between rounds, so the expected running
    // total is 1, 1 and 1.
    const struct {
        QString argumentti;
        int tauko;
        int leimat;
    } tapaukset[] = {{"", 0, 1}, {"ei aikaleimaa", 0, 0}, {"", -1, 0}};
    int leimoja = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.argumentti.toStdString() + " tauko " + std::to_string(t.tauko));
        // Gives the exit a started row to close, so a round without an end stamp is the exit's
        // choice and not for want of a row.
        se_LeimaaAikaleima(gYrityksenNimi, gYritysKansio, QStringLiteral("alkoi"));
        AvaaTilikausi(k.tietokantaPolku());
        // Proves that the handle count sees an open period, without which the zero after the exit
        // would mean nothing.
        EXPECT_GT(AvoimetKahvat(k.tietokantaPolku()), 0);
        gTaukoLeimattu = t.tauko;
        Lopeta(t.argumentti);
        EXPECT_EQ(AvoinIstunto(), nullptr);
        EXPECT_EQ(AvoimetKahvat(k.tietokantaPolku()), 0);
        // The stamp file is closed too.
        EXPECT_EQ(AvoimetKahvat(k.yritysKansio() + QStringLiteral("aikleima.oma")), 0);
        leimoja += t.leimat;
        EXPECT_EQ(paattyneet(), leimoja);
    }
    EXPECT_EQ(loppuja, 3);
    EXPECT_TRUE(OhjelmaLopetettu());
    gTaukoLeimattu = 0;
    AsetaLopettaja({});
}

// The exit keeps the main window's place whichever way the program ends, so
// a maximised main window reopens maximised.
TEST(Vaihto, LopetaTallentaaPaaikkunanPaikan)
{
    TestiDatajuuri juuri;
    // A plain form under the main window's name is enough, since the place is saved under that
    // name.
    auto* m = new Lomake;
    m->setObjectName(QStringLiteral("formMDI"));
    m->setGeometry(50, 60, 500, 400);
    m->showMaximized();
    // Gives the window system time to carry out the maximising before the exit reads the window's
    // state.
    QTest::qWait(10);
    AsetaLopettaja([] {});
    Lopeta(QStringLiteral("ei aikaleimaa"));
    AsetaLopettaja({});
    EXPECT_EQ(fe_LueIni(juuri.polku(QStringLiteral("mdipaikk.oma")), QString(), QStringLiteral("formMDI.WindowState")),
              QStringLiteral("2"));
    delete m;
}

TEST(Vaihto, AvattujenKausienLuetteloYksiPerPolku)
{
    gYritysTaulukko.clear();
    LisaaYritysTaulukkoon(QStringLiteral("Oy"), QStringLiteral("2026"), QStringLiteral("/a/b.qop"));
    LisaaYritysTaulukkoon(QStringLiteral("Oy"), QStringLiteral("2026"), QStringLiteral("/a/b.qop"));
    EXPECT_EQ(gYritysTaulukko.size(), 1);
}

TEST(Kaynnistys, PikakaynnistysAvaaPaivakirjan)
{
    TestiKirjanpito k;
    LuoPvk(k.db(), QStringLiteral("pvk01_tammikuu"));
    k.suljeDb();
    QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "kielipap.csv"), k.polku(QStringLiteral("kielipap.csv")));
    gPaakayttaja = true;
    int loppuja = 0;
    AsetaLopettaja([&] { ++loppuja; });
    const Pikakohde p = TulkitseKomentorivi(QStringLiteral("TESTI/kausi2026.qop*tammikuu"), k.juuri());
    ASSERT_TRUE(p.virhe.isEmpty());
    {
        SkriptatutVastaukset ui;
        Pikakaynnistys(p.polku, p.pvk);
        // A good start opens the journal without showing a single message; the recorder would have
        // caught one.
        EXPECT_TRUE(ui->Naytetyt().isEmpty());
    }
    EXPECT_EQ(loppuja, 0);
    EXPECT_TRUE(IsLoaded(QStringLiteral("formMDI")));
    EXPECT_EQ(gTyovaihe, QStringLiteral("pvk"));
    ASSERT_TRUE(AvoinIstunto());
    EXPECT_EQ(AvoinIstunto()->PvkTaulu(), QStringLiteral("pvk01_tammikuu"));
    EXPECT_EQ(gYritysTaulukko.size(), 1);

    // An unknown journal is refused with a message and the program ends.
    {
        SkriptatutVastaukset ui;
        // The first start has left a period open, so the refusal must also close that one, and the
        // exit runs exactly once.
        Pikakaynnistys(p.polku, QStringLiteral("helmikuu"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("helmikuu")));
    }
    EXPECT_EQ(loppuja, 1);
    EXPECT_EQ(AvoinIstunto(), nullptr);
    // The flag is raised for this one Unload only and lowered straight after, so a later closing
    // of the main window isn't taken for a deliberate one.
    gMdiSuljetaanTahallaan = -1;
    Unload(QStringLiteral("formMDI"));
    gMdiSuljetaanTahallaan = 0;
    gTyovaihe.clear();
    gYritysTaulukko.clear();
    AsetaLopettaja({});
}

// The first copy of the running-copy test: run in a process of its own by
// the test below, skipped when run as a test of its own.
TEST(Kaynnistys, EnsimmainenKopioApuri)
{
    const QString kansio = qEnvironmentVariable("TAMLOR_KOPIOTESTI");
    if (kansio.isEmpty())
        GTEST_SKIP() << "vain toisen kopion testin apuna";
    gJuurenPolku = kansio;
    QEventLoop silmukka;
    // The exit leaves a marker file that the parent process can look for, then stops the loop so
    // that this process can end normally.
    AsetaLopettaja([&] {
        QFile f(kansio + QStringLiteral("lopetettu"));
        f.open(QIODevice::WriteOnly);
        silmukka.quit();
    });
    ASSERT_TRUE(HoidaToinenKopio());
    {
        // Written only after HoidaToinenKopio has succeeded, so the parent, which waits for this
        // file, can't start its questions too early.
        QFile f(kansio + QStringLiteral("valmis"));
        f.open(QIODevice::WriteOnly);
    }
    // Ends the helper after 30 seconds even if no request comes, so a failed parent doesn't leave
    // it running.
    QTimer::singleShot(30000, &silmukka, &QEventLoop::quit);
    silmukka.exec();
    AsetaLopettaja({});
}

TEST(Kaynnistys, ToinenKopioPeruutusJaKylla_EiLopettaaEnsimmaisen)
{
    TestiDatajuuri juuri;
    QProcess eka;
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    ymparisto.insert(QStringLiteral("TAMLOR_KOPIOTESTI"), juuri.juuri());
    ymparisto.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    eka.setProcessEnvironment(ymparisto);
    // Starts this same test program again, with the filter set to the helper test alone. The
    // variable set above tells the helper that it is being used as one.
    eka.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=Kaynnistys.EnsimmainenKopioApuri")});
    ASSERT_TRUE(eka.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(juuri.polku(QStringLiteral("valmis"))); }, 20000));
    int loppuja = 0;
    AsetaLopettaja([&] { ++loppuja; });

    // Cancel: both run. Yes: this one is to end, the first goes on.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, QStringLiteral("on jo käynnissä"));
        EXPECT_TRUE(HoidaToinenKopio());
    }
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("on jo käynnissä"));
        EXPECT_FALSE(HoidaToinenKopio());
    }
    // A false result after half a second means that the first copy is still running; the missing
    // marker shows that its exit wasn't called either.
    EXPECT_FALSE(eka.waitForFinished(500));
    EXPECT_FALSE(QFile::exists(juuri.polku(QStringLiteral("lopetettu"))));

    // No: the first copy ends through its own exit routine, this one takes the lock.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("on jo käynnissä"));
        EXPECT_TRUE(HoidaToinenKopio());
    }
    EXPECT_TRUE(eka.waitForFinished(10000));
    EXPECT_EQ(eka.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(juuri.polku(QStringLiteral("lopetettu"))));
    // Another try at the same key in this process must find it taken, which shows that the lock
    // passed over when the first copy ended.
    AinoaKopio kolmas(KopionAvain());
    EXPECT_FALSE(kolmas.Ensimmainen());
    // Even the Yes answer didn't run this copy's exit: HoidaToinenKopio only returns false, and
    // ending is left to the caller.
    EXPECT_EQ(loppuja, 0);
    AsetaLopettaja({});
}

TEST(Kaynnistys, PaivityspaketinIlmoitusAvaaSivunJaLopettaa)
{
    TestiDatajuuri juuri;
    // With an empty viewer the problem is recorded without opening its window. Each of these
    // setters returns the previous handler, which is put back after use.
    auto vanhaNayttaja = AsetaPulmaIkkunanNayttaja([](frmPulma&) {});
    // Must come before the window is made, as its labels show the latest recorded problem: the
    // number 3044 and the message text.
    se_KirjaaPulma(Virhe(3044, QStringLiteral("Polku ei kelpaa")), 7, QString(), QStringLiteral("Testi"));
    AsetaPulmaIkkunanNayttaja(vanhaNayttaja);
    auto* w = new frm6eiEnsiasennettu;
    EXPECT_EQ(w->lblVirhenumero->text(), QStringLiteral("(Virhe 3044)"));
    EXPECT_EQ(w->lblVirheteksti->text(), QStringLiteral("(Virhe: Polku ei kelpaa)"));

    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* vanhaTallennin = AsetaJarjestelmanTallennin(&tallennin);
    int lopetuksia = 0;
    auto vanhaLopetus = AsetaOhjelmanLopetus([&] { ++lopetuksia; });
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Lataan 6-version"));
        w->cmdKylla_Click();
    }
    // After No nothing has happened: no page opened, no exit. Yes then gives exactly one of each.
    EXPECT_EQ(lopetuksia, 0);
    EXPECT_TRUE(tallennin.kutsut.isEmpty());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lataan 6-version"));
        w->cmdKylla_Click();
    }
    EXPECT_EQ(lopetuksia, 1);
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_TRUE(tallennin.kutsut[0].kohde.contains(QStringLiteral("paivitys")));
    AsetaOhjelmanLopetus(vanhaLopetus);
    // The recorder is a local object, so the old one must be back in place before the test
    // returns, or the global pointer would be left dangling.
    AsetaJarjestelmanTallennin(vanhaTallennin);
    Unload(w);
}
