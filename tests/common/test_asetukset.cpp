// Settings files: reading a key, writing one, one-line files and scopes.
#include "pulmavahti.h"
#include "support/tiedostoapu.h"
#include "support/skripti.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

}  // namespace

// Checks the readers and writers of settings files, which hold "name = value" lines in
// Windows-1252 with CRLF line ends. The usual path is to seed a file with raw bytes in a temporary
// data root, call a writer or reader, and compare the bytes or the value that comes back.
// PulmaVahti catches problem dialogs and SkriptatutVastaukset answers ordinary messages, so a test
// can tell which of the two the user would see. The later tests add a second thread holding the
// file's lock, the choice of file by block name, and the main user's protected keys.
TEST(Asetukset, AvaimenLukuTaulukko)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku(QStringLiteral("koe.oma"));
    // Besides the odd keys, the seed has one line ending in a bare LF and a last line with no line
    // end; both must still be found.
    Kirjoita(polku, "KIELI = 2\r\nA = 1\r\nA = 7\r\nX = \r\nX = 5\r\n Y = 3\r\nZ=4\r\nP = a = b  \r\n"
                    "\xC4\xE4kk\xF6set = \xF6ljy\r\nLF = lf-rivi\nVIIMEINEN = loppu");
    struct Tapaus {
        const char* avain;
        const char* arvo;
    } tapaukset[] = {
        {"KIELI", "2"}, {"kieli", "2"}, {" Kieli ", "2"},      // case-blind, key trimmed
        {"A", "1"},                                            // the first line wins
        {"X", ""},                                             // an empty value stops the search
        {"Y", ""},      {"Z", ""},                             // a line starting with a blank, no " = "
        {"P", "a = b"},                                        // the rest of the line, trimmed
        {"ääkköset", "öljy"},                                  // Windows-1252, case-blind
        {"lf", "lf-rivi"}, {"viimeinen", "loppu"}, {"puuttuu", ""},
    };
    // Both readers must agree on the whole table. A null QString turns into an empty std::string,
    // so a missing key and an empty value look the same here.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.avain);
        EXPECT_EQ(fe_LueAsetus(polku, QString(), QString::fromUtf8(t.avain)).toStdString(), t.arvo);
        EXPECT_EQ(fe_LueIni(polku, QString(), QString::fromUtf8(t.avain)).toStdString(), t.arvo);
    }
}

TEST(Asetukset, PuuttuvaTiedostoOnTyhjaIlmanIlmoitusta)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    // Qt treats a null and an empty string as equal, so these checks accept either. What matters
    // is that a missing file is an ordinary case and brings up no problem dialog.
    EXPECT_EQ(fe_LueAsetus(juuri.polku(QStringLiteral("ei.oma")), QString(), QStringLiteral("A")), QString());
    EXPECT_EQ(fe_LueIni(juuri.polku(QStringLiteral("ei.oma")), QString(), QStringLiteral("A")), QString());
    EXPECT_EQ(fe_LueEkaRivi(juuri.polku(QStringLiteral("ei.oma"))), QString());
    EXPECT_TRUE(vahti.naytot.isEmpty());
}

TEST(Asetukset, KirjoitusKorvaaEnsimmaisenJaSailyttaaMuut)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku(QStringLiteral("koe.oma"));
    // The line A = 1 ends in a bare LF on purpose, to show that saving brings the file to CRLF
    // throughout.
    Kirjoita(polku, "# muu rivi\r\nKIELI = 2\r\nA = 1\nA = 7\r\n");

    // The key is found without regard to case but written in the caller's spelling, so KIELI = 2
    // becomes kieli = 3. The block name lohko leaves no trace in the file.
    se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("kieli"), QStringLiteral("3"));
    se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("A"), QStringLiteral("5"));
    se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("Uusi"), QStringLiteral("öljy"));

    // The second A keeps its 7, since a reader stops at the first one anyway. The unknown key goes
    // to the end and the line that is no setting stays in place.
    EXPECT_EQ(Lue(polku), QByteArray("# muu rivi\r\nkieli = 3\r\nA = 5\r\nA = 7\r\nUusi = \xF6ljy\r\n"));
    EXPECT_EQ(fe_LueAsetus(polku, QString(), QStringLiteral("KIELI")), QStringLiteral("3"));
}

TEST(Asetukset, KirjoitusTyhjaanJaPuuttuvaanTiedostoon)
{
    TilapainenJuuri juuri;
    const QString tyhja = juuri.polku(QStringLiteral("tyhja.oma"));
    // An existing file of zero bytes and a file that does not exist must give the same result: a
    // single line, with no blank line before it.
    Kirjoita(tyhja, QByteArray());
    se_IniKirjoita(tyhja, QString(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(Lue(tyhja), QByteArray("A = 1\r\n"));

    const QString uusi = juuri.polku(QStringLiteral("uusi.oma"));
    se_IniKirjoita(uusi, QString(), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(Lue(uusi), QByteArray("B = 2\r\n"));
}

TEST(Asetukset, RivinvaihtoArvossaEiKirjoitaUuttaAvainta)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku(QStringLiteral("koe.oma"));
    // Every CR and LF in the value turns into one space, so the CRLF leaves two spaces and the
    // lone LF one. Otherwise the text after the break would become a line of its own and be read
    // as the key SALASANA.
    se_IniKirjoita(polku, QString(), QStringLiteral("Nimi"), QStringLiteral("Oy\r\nSALASANA = x\ny"));
    EXPECT_EQ(Lue(polku), QByteArray("Nimi = Oy  SALASANA = x y\r\n"));
    EXPECT_EQ(fe_LueAsetus(polku, QString(), QStringLiteral("SALASANA")), QString());
}

// The write fails half way (the file size limit is hit): the settings file
// keeps its old content whole, and the failure is reported with its stage.
TEST(Asetukset, EpaonnistunutKirjoitusJattaaVanhanTiedostonEhjaksi)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    const QString polku = juuri.polku(QStringLiteral("koe.oma"));
    const QByteArray vanha = "A = 1\r\nB = 2\r\n";
    Kirjoita(polku, vanha);

    rlimit entinen{};
    getrlimit(RLIMIT_FSIZE, &entinen);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignoring
    // it makes the write return an error instead, and that error is what the test needs.
    const auto entinenSignaali = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = entinen;
    // The new line alone takes 206 bytes (4 for the key part, 200 for the value, 2 for the line
    // end), well over 64. Lowering just the soft limit lets the process raise it again afterwards.
    raja.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &raja);
    se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("A"), QString(200, QLatin1Char('x')));
    // The limit covers all files the process writes, so it is lifted before the checks. It goes
    // before the signal handler, so that no write can meet the low limit with the default action
    // back in force.
    setrlimit(RLIMIT_FSIZE, &entinen);
    std::signal(SIGXFSZ, entinenSignaali);

    // The old bytes must be there in full: neither cut at 64 bytes nor emptied by opening the file
    // for writing.
    EXPECT_EQ(Lue(polku), vanha);
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.endsWith(QStringLiteral("Kutsurivi     2001\r\nModuulista   euro\r\n"
                                                              "Rutiinista     se_IniKirjoita")));
    EXPECT_TRUE(vahti.naytot[0].vaihe.startsWith(QStringLiteral("Vaihe: tiedosto:") + polku +
                                                 QStringLiteral(", lohko:lohko, avain:A = , arvo:xxx")));
}

// Another workstation holding a settings file's name lock mid-save (a thread
// here, holding it as another running copy does): the later write waits for
// it and then wins, keeping what the holder saved meanwhile. A holder that
// does not let go in time leaves the file as it was, and the user is told
// which settings file was not saved.
TEST(Asetukset, ToisenTallennusOdotetaanJaMyohempiVoittaa)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku(QStringLiteral("yhteinen.oma"));
    Kirjoita(polku, "A = 1\r\n");
    struct Odotus {
        // The wait is a setting shared by the whole program. The initialiser sets the new value
        // and keeps the old one, and the destructor restores it however the test ends. 10000 is
        // ample for a holder that sleeps 300 milliseconds.
        qint64 entinen = Nimilukko::AsetaOdotus(10000);
        ~Odotus() { Nimilukko::AsetaOdotus(entinen); }
    } odotus;
    // The holder takes the lock, saves B a moment later and lets go.
    std::promise<void> otettu, paasta;
    std::thread toinen([&] {
        // The lock is taken on what KirjoituksenKohde gives for the path, and is held until the
        // lambda ends, so the write of B happens under it.
        const Nimilukko lukko(KirjoituksenKohde(polku));
        otettu.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        KirjoitaRivit(polku, {QStringLiteral("A = 1"), QStringLiteral("B = 2")});
    });
    // Without this wait the main thread might save C first, and the holder, which writes just A
    // and B, would then wipe it out.
    otettu.get_future().wait();
    {
        PulmaVahti vahti;
        // The file held only A when this call began. B survives only if the writer reads the file
        // after getting the lock; content read before the wait would give A and C.
        se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("C"), QStringLiteral("3"));
        EXPECT_TRUE(vahti.naytot.isEmpty());
    }
    toinen.join();
    EXPECT_EQ(Lue(polku), QByteArray("A = 1\r\nB = 2\r\nC = 3\r\n"));
    // Waiting must leave the hourglass count balanced, both here after a successful wait and below
    // after one that ran out.
    EXPECT_EQ(TiimalasinSyvyys(), 0);

    // A holder that stays: each writer gives up after the set wait and says so.
    Nimilukko::AsetaOdotus(200);
    std::promise<void> otettu2;
    std::thread pitaa([&] {
        const Nimilukko lukko(KirjoituksenKohde(polku));
        otettu2.set_value();
        // The holder stays here until paasta is set, so the lock outlasts both writers.
        paasta.get_future().wait();
    });
    otettu2.get_future().wait();
    // Two ways to save are tried: one changes a key, the other replaces the whole file. The lock
    // must stop both.
    const std::function<void()> kirjoittajat[] = {
        [&] { se_IniKirjoita(polku, QStringLiteral("lohko"), QStringLiteral("C"), QStringLiteral("4")); },
        [&] { se_KirjoitaTiedosto(polku, QStringLiteral("yksi rivi")); },
    };
    // The checks in this loop are EXPECT, not ASSERT: an early return would destroy a thread that
    // has not been joined, which ends the program.
    for (const auto& kirjoita : kirjoittajat) {
        SkriptatutVastaukset ui;
        PulmaVahti vahti;
        // A busy file is told in an ordinary message that names the path, not in a problem dialog,
        // so vahti must stay empty.
        ui->Vastaa(vbOK, QStringLiteral("Asetuksia ei tallennettu tiedostoon ") + polku +
                             QStringLiteral(": toinen työasema tallentaa sitä parhaillaan."));
        kirjoita();
        EXPECT_TRUE(vahti.naytot.isEmpty());
        EXPECT_EQ(Lue(polku), QByteArray("A = 1\r\nB = 2\r\nC = 3\r\n"));
        EXPECT_EQ(TiimalasinSyvyys(), 0);
    }
    // This has to come before the join; otherwise the holder would wait for the promise and the
    // join for the holder, without end.
    paasta.set_value();
    pitaa.join();
}

TEST(Asetukset, YksirivisetTiedostot)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku(QStringLiteral("nimi.oma"));
    // se_KirjoitaTiedosto replaces the whole content and se_LisaaTiedostoon adds a line after it.
    // Both end their line with CRLF, so an added text starts on a line of its own.
    se_KirjoitaTiedosto(polku, QStringLiteral("Matti Meikäläinen"));
    EXPECT_EQ(Lue(polku), QByteArray("Matti Meik\xE4l\xE4inen\r\n"));
    EXPECT_EQ(fe_LueEkaRivi(polku), QStringLiteral("Matti Meikäläinen"));
    se_LisaaTiedostoon(polku, QStringLiteral("toinen"));
    EXPECT_EQ(Lue(polku), QByteArray("Matti Meik\xE4l\xE4inen\r\ntoinen\r\n"));
    se_KirjoitaTiedosto(polku, QStringLiteral("uusi"));
    EXPECT_EQ(Lue(polku), QByteArray("uusi\r\n"));
}

TEST(Asetukset, PerustiedonLohkot)
{
    TilapainenJuuri juuri;
    // The name has two dots on purpose. The period's settings are in kausi.2026.oma, so just the
    // last extension is swapped; cutting at the first dot would look for kausi.oma.
    gTilikausiTietokanta = juuri.polku(QStringLiteral("kausi.2026.qop"));
    gYritysKansio = juuri.juuri();
    Kirjoita(juuri.polku(QStringLiteral("kausi.2026.oma")), "optKuvaTosno = 1\r\n");
    // Y is in both this file and velmo.oma with different values, so the value returned shows
    // which file a block name led to.
    Kirjoita(juuri.polku(QStringLiteral("yritys.oma")), "Y = yritys\r\n");
    Kirjoita(juuri.polku(QStringLiteral("velmo.oma")), "Y = ohjelma\r\n");

    EXPECT_EQ(LuePerustieto(QStringLiteral("Tilikauden"), QStringLiteral("optkuvatosno")), QStringLiteral("1"));
    EXPECT_EQ(LuePerustieto(QStringLiteral("yritys"), QStringLiteral("Y")), QStringLiteral("yritys"));
    EXPECT_EQ(LuePerustieto(QStringLiteral("hakemisto"), QStringLiteral("Y")), QStringLiteral("yritys"));
    EXPECT_EQ(LuePerustieto(QStringLiteral("YLEINEN"), QStringLiteral("Y")), QStringLiteral("ohjelma"));
    {
        SkriptatutVastaukset ui;
        // An unknown block name returns an empty value and also shows one message that quotes the
        // name.
        EXPECT_EQ(LuePerustieto(QStringLiteral("muu"), QStringLiteral("Y")), QString());
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        EXPECT_EQ(ui->Naytetyt()[0].teksti, QStringLiteral("Tuntematon perustieto-lohko:muu"));
    }
}

// The settings every user's program follows that choose a program to start,
// where a program (or the task tracker's database) is looked for or where
// the main user's backup goes are his
// alone: a named user's save through any settings writer keeps them as the
// main user stored them (also when he spells a key in another case) and
// saves his other choices; a company's own file of the same name is his to
// write, and the main user's own save goes through whole.
TEST(Asetukset, PaakayttajanAsetuksetPysyvatNimetynKayttajanTallennuksessa)
{
    TilapainenJuuri juuri;
    // Options remembered from an earlier data root would otherwise be used in this one.
    UnohdaKayttajaasetukset();
    const auto tiedosto = [&](const char* nimi) { return juuri.polku(QString::fromUtf8(nimi)); };
    const auto rivit = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l) r << QString::fromUtf8(s);
        return r;
    };
    // The main user saves first, which stores the values that the named user's saves must not
    // change.
    gPaakayttaja = true;
    KirjoitaLomaketila(tiedosto("tamlorts.oma"),
                       rivit({"optC = True", "optMuistionSijaanOhjelma = True", "txtMuistionSijaanOhjelma = /usr/bin/gedit",
                              "chkKaytaChromea = 0", "chkTutkiVarattu = 0"}));
    KirjoitaLomaketila(tiedosto("varmuusi.oma"),
                       rivit({"optKopioimallaHakemistoon = True", "optSuorittamalla = False", "txtVarmuuspuunPolku = /varmuus",
                              "optTamaYritys = True", "optKaikkiYritykset = False", "optHakeSuoraan = False",
                              "optHakeVVVVKKPP = True", "chkAlaTarkistaHakemistopolkua = 0"}));
    KirjoitaLomaketila(tiedosto("taseerit.oma"), rivit({"textTeksturi = /usr/bin/localc", "optPitka = True"}));
    KirjoitaAsetustiedosto(tiedosto("tasekrja.oma"), {QStringLiteral("/usr/bin/soffice")});
    KirjoitaLomaketila(tiedosto("dorva.oma"), rivit({"txtDorvaKansio = /opt/seuranta", "optKyllaVainALV = True", "optEi = False"}));

    gPaakayttaja = false;
    // From here on the saves are a named user's: the flag is off and a name is set.
    gKayttajanimi = QStringLiteral("pekka");
    // The list mixes protected and free keys. optC = False must lose to the stored True,
    // optHakemistopolku was not stored by the main user and so must not appear, while
    // chkTutkiVarattu is free and goes from 0 to 1.
    KirjoitaLomaketila(tiedosto("tamlorts.oma"),
                       rivit({"optC = False", "optHakemistopolku = True", "cboHakemistopolku = /data/A",
                              "optMuistionSijaanOhjelma = False", "optTamlorMuistio2 = True",
                              "txtMuistionSijaanOhjelma = /bin/sh", "TXTMUISTIONSIJAANOHJELMA = /bin/sh", "chkKaytaChromea = 1",
                              "chkTutkiVarattu = 1"}));
    KirjoitaLomaketila(tiedosto("varmuusi.oma"),
                       rivit({"optKopioimallaHakemistoon = True", "txtVarmuuspuunPolku = /data/A", "optTamaYritys = False",
                              "optKaikkiYritykset = True", "optHakeSuoraan = True", "optHakeVVVVKKPP = False",
                              "txtOhjelma = /bin/sh", "chkAlaTarkistaHakemistopolkua = 1"}));
    KirjoitaLomaketila(tiedosto("taseerit.oma"), rivit({"textTeksturi = /bin/sh", "optPitka = False"}));
    KirjoitaLomaketila(tiedosto("dorva.oma"), rivit({"txtDorvaKansio = /data/A", "optKyllaVainALV = False", "optEi = True"}));
    // The same protected key is tried through the single-key writer, so the rule cannot depend on
    // the form writer alone.
    se_IniKirjoita(tiedosto("taseerit.oma"), QString(), QStringLiteral("textTeksturi"), QStringLiteral("/bin/sh"));
    // tasekrja.oma has no keys, just one line, so here the file as a whole is protected, against
    // both writers.
    KirjoitaAsetustiedosto(tiedosto("tasekrja.oma"), {QStringLiteral("/bin/sh")});
    se_KirjoitaTiedosto(tiedosto("tasekrja.oma"), QStringLiteral("/bin/sh"));
    QDir().mkpath(tiedosto("A"));
    // The same file name in a subfolder of the data root is not protected, so this write must go
    // through.
    KirjoitaAsetustiedosto(tiedosto("A/tasekrja.oma"), {QStringLiteral("A_alkuosa.odt")});

    const struct {
        const char* tiedosto;
        const char* avain;
        const char* arvo;  // nullptr: no line of the key
    } odotetut[] = {
        {"tamlorts.oma", "optC", "True"},
        {"tamlorts.oma", "optHakemistopolku", nullptr},
        {"tamlorts.oma", "cboHakemistopolku", nullptr},
        {"tamlorts.oma", "optTamlorMuistio2", nullptr},
        {"tamlorts.oma", "optMuistionSijaanOhjelma", "True"},
        {"tamlorts.oma", "txtMuistionSijaanOhjelma", "/usr/bin/gedit"},
        {"tamlorts.oma", "TXTMUISTIONSIJAANOHJELMA", nullptr},
        {"tamlorts.oma", "chkKaytaChromea", "0"},
        {"tamlorts.oma", "chkTutkiVarattu", "1"},
        {"varmuusi.oma", "txtVarmuuspuunPolku", "/varmuus"},
        {"varmuusi.oma", "optTamaYritys", "True"},
        {"varmuusi.oma", "optKaikkiYritykset", "False"},
        {"varmuusi.oma", "optHakeSuoraan", "False"},
        {"varmuusi.oma", "optHakeVVVVKKPP", "True"},
        {"varmuusi.oma", "txtOhjelma", nullptr},
        {"varmuusi.oma", "chkAlaTarkistaHakemistopolkua", "1"},
        {"taseerit.oma", "textTeksturi", "/usr/bin/localc"},
        {"taseerit.oma", "optPitka", "False"},
        {"dorva.oma", "txtDorvaKansio", "/opt/seuranta"},
        {"dorva.oma", "optEi", "True"},
    };
    // Passed as the default value, this character stands for a missing line. It is in none of the
    // files, so a missing key can be told from one with an empty value.
    const QString puuttuu = QStringLiteral("\x01");
    for (const auto& o : odotetut) {
        SCOPED_TRACE(std::string(o.tiedosto) + " " + o.avain);
        // The lookup here minds case: the txt spelling gives the stored path, while the capital
        // spelling gives the default, which proves that no second line slipped in.
        EXPECT_EQ(LomakkeenArvo(tiedosto(o.tiedosto), QString::fromUtf8(o.avain), puuttuu),
                  o.arvo ? QString::fromUtf8(o.arvo) : puuttuu);
    }
    EXPECT_EQ(Lue(tiedosto("tasekrja.oma")), QByteArray("/usr/bin/soffice\r\n"));
    EXPECT_EQ(fe_LueEkaRivi(tiedosto("A/tasekrja.oma")), QStringLiteral("A_alkuosa.odt"));
    // Forgetting first makes the next read come from the files. The options must then show the
    // main user's choices: optC gives Koti and the kept program path gives SijaanOhjelma.
    UnohdaKayttajaasetukset();
    const Kayttajaasetukset a = LueKayttajaasetukset();
    EXPECT_EQ(a.levy, Kayttajaasetukset::Levyasema::Koti);
    EXPECT_EQ(a.muistio, Kayttajaasetukset::Muistio::SijaanOhjelma);
    EXPECT_EQ(a.sijaanOhjelma, QStringLiteral("/usr/bin/gedit"));

    // The main user changes them.
    gKayttajanimi.clear();
    // With the name cleared and the flag back on, the same two writers must change the very values
    // they left alone above.
    gPaakayttaja = true;
    KirjoitaLomaketila(tiedosto("taseerit.oma"), rivit({"textTeksturi = /usr/bin/gnumeric"}));
    se_KirjoitaTiedosto(tiedosto("tasekrja.oma"), QStringLiteral("/usr/bin/abiword"));
    EXPECT_EQ(LomakkeenArvo(tiedosto("taseerit.oma"), QStringLiteral("textTeksturi")), QStringLiteral("/usr/bin/gnumeric"));
    EXPECT_EQ(fe_LueEkaRivi(tiedosto("tasekrja.oma")), QStringLiteral("/usr/bin/abiword"));
    gPaakayttaja = false;
    UnohdaKayttajaasetukset();
}
