/*
 * Exercises login, the user list and the permission lists of the companies against real files in a
 * data root that each test builds for itself. A test stores passwords or writes raw files, runs
 * the login with a callback that answers in place of a user, and reads the outcome from the return
 * value, the globals gPaakayttaja and gKayttajanimi, and the bytes on disk. Those globals outlive
 * a test, so the fixture sets them to known values before the test body runs. Hand-made files in
 * the older scrambled form are built with the values from LueKirjautumisArvot, which the tests
 * read after the fixture has set up the root.
 */
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/yritysovi.h"
#include "kirjanpito.h"
#include "skripti.h"
#include "common/pulmavahti.h"

#include "platform/db/tietokanta.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A data root set up as the program sets up a fresh one: at start-up
// nobody is logged in yet and the door is in place. The tests then stage
// their files without it.
struct Juuri : TestiDatajuuri {
    // The order matters. The door is installed before AlustaDatajuuri runs with nobody logged in,
    // so the setup's success shows that the door lets it through; clearing the two checks earlier
    // would prove nothing. The name "ei asetettu" is one that no test logs in with, so a check of
    // gKayttajanimi fails if a login leaves it unset.
    Juuri()
    {
        AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
        gPaakayttaja = false;
        gKayttajanimi.clear();
        AsennaOviKirjoittajiin();
        EXPECT_TRUE(AlustaDatajuuri());
        AsetaKirjoituksenTarkistus(nullptr);
        AsetaTietokannanTarkistus(nullptr);
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("ei asetettu");
    }
    // The path of the shipped files is a global setting. It is cleared here so that it does not
    // stay in force for the next test in the same process.
    ~Juuri() override
    {
        AsetaToimitetutTiedostot(QString());
    }
    // Every byte of every file under the data root.
    QByteArray kaikkiTavut() const
    {
        // The files are joined without a separator, in whatever order the iterator gives. The
        // result suits a search for a byte sequence, not a check of which file holds it.
        QByteArray b;
        QDirIterator it(juuri(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            b += LueTavut(it.next());
        return b;
    }
};

// Builds the callback that answers the login question. The name and the password are captured by
// value, but the counter only by pointer, so it must outlive the callback. A count still at zero
// after a login shows that the outcome was decided without asking.
KirjautumisKysyja Kirjoittaa(const QString& nimi, const QString& salasana, int* kysytty = nullptr)
{
    return [=](QString& n, QString& s) {
        if (kysytty)
            ++*kysytty;
        n = nimi;
        s = salasana;
        return true;
    };
}

}  // namespace

TEST(Kirjautuminen, SekoitusPalauttaaRivinJaPysyyYhdellaRivilla)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    ASSERT_TRUE(a.kunnossa());
    for (const QString& t : {QStringLiteral("salasana"), QStringLiteral("rivi\r\nkaksi\nkolme"),
                             QStringLiteral("ääkköset = €"), QString()}) {
        SCOPED_TRACE(t.toStdString());
        const QByteArray s = SekoitaRivi(t, a);
        EXPECT_FALSE(s.contains('\n'));
        EXPECT_FALSE(s.contains('\r'));
        // A text without a line feed is left out of the round trip when its scrambled bytes happen
        // to contain "[10]" or "[13]". The text with real line breaks is compared whatever its
        // bytes are, since restoring those breaks is the point of that case.
        if ((!s.contains("[10]") && !s.contains("[13]")) || t.contains(QLatin1Char('\n'))) {
            EXPECT_EQ(PuraRivi(s, a), t);
        }
    }
}

TEST(Kirjautuminen, TuoreJuuriAlkaaPaakayttajanaJaPoistettuAloitustiedostoEiPalaa)
{
    Juuri j;
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("tamlorvelmo1.oma"))),
              Koodaa(LueKirjautumisArvot().aloitusarvo) + "\r\n");
    // Every file the program ships is in the data root as shipped.
    for (const QString& nimi : QDir(QStringLiteral(TAMLOR_LAHDE_DATA)).entryList(QDir::Files)) {
        SCOPED_TRACE(nimi.toStdString());
        EXPECT_EQ(LueTavut(j.polku(nimi)), LueTavut(QStringLiteral(TAMLOR_LAHDE_DATA) + nimi));
    }
    // With the untouched start file, the login succeeds without calling the callback: the count
    // stays 0, the user is the main user and the name becomes empty, replacing the fixture's "ei
    // asetettu".
    int kysytty = 0;
    EXPECT_TRUE(SaaKaynnistaa(Kirjoittaa(QString(), QString(), &kysytty)));
    EXPECT_TRUE(gPaakayttaja);
    EXPECT_TRUE(gKayttajanimi.isEmpty());
    EXPECT_EQ(kysytty, 0);

    // A used data root (a company folder) does not get the start file back.
    QDir().mkpath(j.polku(QStringLiteral("FIRMA")));
    QFile::remove(j.polku(QStringLiteral("tamlorvelmo1.oma")));
    EXPECT_TRUE(AlustaDatajuuri());
    EXPECT_FALSE(QFile::exists(j.polku(QStringLiteral("tamlorvelmo1.oma"))));
    // The same empty name and password that went with success on the fresh root now end in a
    // message and false, because the start file is gone.
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("En löydä tiedostoa 'tamlorvelmo1.oma'"));
    EXPECT_FALSE(SaaKaynnistaa(Kirjoittaa(QString(), QString())));
}

TEST(Kirjautuminen, KayttajatJaPaasalasanaTaulukkona)
{
    Juuri j;
    AsetaPaaSalasana(QString());  // the no-password marker
    {
        int kysytty = 0;
        // The callback would give a password that was never set, but it is not called, so its text
        // cannot matter.
        EXPECT_TRUE(SaaKaynnistaa(Kirjoittaa(QString(), QStringLiteral("mitä vain"), &kysytty)));
        EXPECT_EQ(kysytty, 0);
        EXPECT_TRUE(gPaakayttaja);
    }
    AsetaPaaSalasana(QStringLiteral("Pää#7x"));
    ss_TallennaHenkilonSalasana(QStringLiteral("liisa"), QStringLiteral("a=b=c"));
    ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QString());

    // An empty name means the main user. The rows fix these rules: a wrong main password gives
    // message 1.1 and every other refusal here 1.2, so an unknown name and a wrong password look
    // alike; "Liisa" does not match "liisa"; a user may have an empty password; and the main
    // password does not open a user's login.
    struct Tapaus {
        const char* nimi;
        const char* salasana;
        bool paasee;
        bool paakayttaja;
        const char* viesti;
    } tapaukset[] = {
        {"", "Pää#7x", true, true, nullptr},
        {"", "väärä", false, false, "Vaihe 1.1."},
        {"liisa", "a=b=c", true, false, nullptr},
        {"liisa", "a=b", false, false, "Vaihe 1.2."},
        {"Liisa", "a=b=c", false, false, "Vaihe 1.2."},
        {"pekka", "", true, false, nullptr},
        {"tuntematon", "", false, false, "Vaihe 1.2."},
        {"liisa", "Pää#7x", false, false, "Vaihe 1.2."},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.nimi) + "/" + t.salasana);
        SkriptatutVastaukset ui;
        if (t.viesti)
            ui->Vastaa(vbOK, QString::fromUtf8(t.viesti));
        // The "?" matches no expected name, so a successful login that forgets to set
        // gKayttajanimi fails the comparison below, also for the main user, whose expected name is
        // empty.
        gKayttajanimi = QStringLiteral("?");
        EXPECT_EQ(SaaKaynnistaa(Kirjoittaa(QString::fromUtf8(t.nimi), QString::fromUtf8(t.salasana))), t.paasee);
        if (t.paasee) {
            EXPECT_EQ(gPaakayttaja, t.paakayttaja);
            EXPECT_EQ(gKayttajanimi, t.paakayttaja ? QString() : QString::fromUtf8(t.nimi));
        }
    }
    // No password in clear in any file.
    const QByteArray kaikki = j.kaikkiTavut();
    // The password with "ä" is searched for in the form Koodaa gives, since its bytes depend on
    // the encoding. The other one is plain ASCII and can be searched for as it stands.
    EXPECT_FALSE(kaikki.contains(Koodaa(QStringLiteral("Pää#7x"))));
    EXPECT_FALSE(kaikki.contains("a=b=c"));
    EXPECT_EQ(ss_Kayttajanimet(), (QStringList{QStringLiteral("liisa"), QStringLiteral("pekka")}));
}

TEST(Kirjautuminen, VanhatSekoitetutTiedostotSiirtyvatTiivisteisiinEnsimmaisessaTodistavassaKirjautumisessa)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    const QByteArray paa = SekoitaRivi(QStringLiteral("Vanha1"), a);
    const QByteArray u1 = SekoitaRivi(QStringLiteral("anna=Salainen9"), a);
    // An old line is the name, an equals sign and the password. The name ends at the first equals
    // sign, so "olli=x=y" is the user olli with the password "x=y", which the check near the end
    // confirms.
    const QByteArray u2 = SekoitaRivi(QStringLiteral("olli=x=y"), a);
    KirjoitaTavut(j.polku(QStringLiteral("tamlorvelmo1.oma")), paa + "\r\n");
    KirjoitaTavut(j.polku(QStringLiteral("tietomuu.oma")), u1 + "\r\n" + u2 + "\r\n");

    // A wrong password proves nothing: the files stay as they were.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Vaihe 1.2."));
        EXPECT_FALSE(SaaKaynnistaa(Kirjoittaa(QStringLiteral("anna"), QStringLiteral("väärin"))));
    }
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("tamlorvelmo1.oma"))), paa + "\r\n");

    // One proven login converts both files whole: anna's login also replaces the main password and
    // olli's line, though neither of those passwords has been typed.
    EXPECT_TRUE(SaaKaynnistaa(Kirjoittaa(QStringLiteral("anna"), QStringLiteral("Salainen9"))));
    EXPECT_EQ(gKayttajanimi, QStringLiteral("anna"));

    const QByteArray kaikki = j.kaikkiTavut();
    // The list holds the passwords in clear, the old scrambled lines, and one password scrambled
    // alone without its name, so a leftover in any of these forms is found.
    for (const QByteArray& kielletty : {QByteArray("Vanha1"), QByteArray("Salainen9"), QByteArray("x=y"), paa,
                                        SekoitaTeksti("Salainen9", true, a), u1, u2})
        EXPECT_FALSE(kaikki.contains(kielletty)) << kielletty.toStdString();

    // Every old password still opens, now through its hash.
    EXPECT_TRUE(ss_TarkistaPaaSalasana(QStringLiteral("Vanha1")));
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("olli"), QStringLiteral("x=y")));
    EXPECT_TRUE(SaaKaynnistaa(Kirjoittaa(QString(), QStringLiteral("Vanha1"))));
    EXPECT_TRUE(gPaakayttaja);
}

TEST(Kirjautuminen, KayttajaikkunanRivitSailyttavatTiivisteenJaTorjuvatKaksoisnimen)
{
    Juuri j;
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QStringLiteral("yksi"));
    QList<KayttajaRivi> rivit = LueKayttajarivit();
    ASSERT_EQ(rivit.size(), 1);
    // The row carries the stored hash along. As salasanaVaihdettu stays false for this row, saving
    // it under a new name must write the same hash back, and "yksi" must still open it.
    const QString tiiviste = rivit[0].tiiviste;
    rivit[0].nimi = QStringLiteral("Anna");  // renamed, password untouched
    KayttajaRivi uusi;
    // Names that differ only in case count as duplicates in the list, although the login itself
    // tells "Liisa" from "liisa". The save returns the refusal as text, and an empty string means
    // success, as with "ville" below.
    uusi.nimi = QStringLiteral("ANNA");
    uusi.uusiSalasana = QStringLiteral("kaksi");
    uusi.salasanaVaihdettu = true;
    rivit << uusi;
    EXPECT_TRUE(TallennaKayttajarivit(rivit).contains(QStringLiteral("esiintyy useammin kuin kerran")));
    rivit[1].nimi = QStringLiteral("ville");
    EXPECT_EQ(TallennaKayttajarivit(rivit), QString());
    const QList<KayttajaRivi> luetut = LueKayttajarivit();
    ASSERT_EQ(luetut.size(), 2);
    EXPECT_EQ(luetut[0].tiiviste, tiiviste);
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("Anna"), QStringLiteral("yksi")));
    EXPECT_TRUE(ss_TarkistaHenkilonSalasana(QStringLiteral("ville"), QStringLiteral("kaksi")));
}

TEST(Oikeudet, YhdenKayttajanTallennusSailyttaaMuidenKaikilleAvoimetYritykset)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QString());
    ss_TallennaHenkilonSalasana(QStringLiteral("olli"), QString());
    for (const char* k : {"A1", "B2", "C3"})
        QDir().mkpath(j.polku(QString::fromLatin1(k)));
    // A1 and B2 are open to everyone through the marker line, while C3 has no list at all and so
    // is closed. The three rows read for anna are therefore true, true and false, in folder order.
    KirjoitaTavut(j.polku(QStringLiteral("A1/muutieto.oma")), SekoitaRivi(a.kaikille, a) + "\r\n");
    KirjoitaTavut(j.polku(QStringLiteral("B2/muutieto.oma")), SekoitaRivi(a.kaikille, a) + "\r\n");

    QList<SallittuRivi> rivit = ss_LueHenkilonSallitut(QStringLiteral("anna"));
    ASSERT_EQ(rivit.size(), 3);
    EXPECT_TRUE(rivit[0].sallittu);
    EXPECT_TRUE(rivit[1].sallittu);
    EXPECT_FALSE(rivit[2].sallittu);
    rivit[1].sallittu = false;
    rivit[2].sallittu = true;
    EXPECT_TRUE(ss_TallennaHenkilonSallitut(QStringLiteral("anna"), rivit));

    const auto saa = [&](const char* nimi, const char* kansio) {
        return ss_OnkoHenkilolleSallittuKansio(QString::fromLatin1(nimi), j.polku(QString::fromLatin1(kansio)));
    };
    // Taking B2 from anna has to turn its marker into names, or olli would lose it or anna would
    // keep it. Olli's rights stay as they were in all three folders, and a name missing from the
    // user list gets nothing.
    EXPECT_TRUE(saa("anna", "A1"));
    EXPECT_FALSE(saa("anna", "B2"));
    EXPECT_TRUE(saa("anna", "C3"));
    EXPECT_TRUE(saa("olli", "A1"));
    EXPECT_TRUE(saa("olli", "B2"));
    EXPECT_FALSE(saa("olli", "C3"));
    EXPECT_FALSE(saa("tuntematon", "A1"));
    // No list keeps the marker after the save, not even A1, whose tick for anna did not change.
    EXPECT_FALSE(j.kaikkiTavut().contains(SekoitaRivi(a.kaikille, a)));
}

TEST(Oikeudet, KeskenJaanytTallennusJattaaJokaisenListanEhjaksi)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QString());
    for (const char* k : {"A1", "B2", "C3"})
        QDir().mkpath(j.polku(QString::fromLatin1(k)));
    const QByteArray vanhaC = SekoitaRivi(QStringLiteral("olli"), a) + "\r\n";
    KirjoitaTavut(j.polku(QStringLiteral("C3/muutieto.oma")), vanhaC);
    // B2's list cannot be written: a folder stands in its place.
    QDir().mkpath(j.polku(QStringLiteral("B2/muutieto.oma")));

    QList<SallittuRivi> rivit = ss_LueHenkilonSallitut(QStringLiteral("anna"));
    for (SallittuRivi& r : rivit)
        r.sallittu = true;
    PulmaVahti vahti;
    EXPECT_FALSE(ss_TallennaHenkilonSallitut(QStringLiteral("anna"), rivit));
    // The failure at B2 is not rolled back: A1 already has anna's line, while C3 still has only
    // olli's bytes. Each list is thus either wholly new or wholly old, and the false result tells
    // the caller that the set is incomplete.
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("A1/muutieto.oma"))), SekoitaRivi(QStringLiteral("anna"), a) + "\r\n");
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("C3/muutieto.oma"))), vanhaC);
    EXPECT_FALSE(QDir(j.polku(QStringLiteral("A1"))).entryList(QDir::Files).join(' ').contains(QLatin1Char('~')));
}

// The everyone marker is no user name: it is refused when a user is added or
// renamed, and a user list that already holds it never opens a list to all.
TEST(Oikeudet, KaikilleMerkinNiminenKayttajaEiAvaaYrityksiaMuille)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    // The marker is recognised in upper case and with spaces around it too, so the comparison has
    // to ignore both. Liisa in the first row is an ordinary name, which leaves the second row as
    // the cause of the refusal.
    for (const QString& nimi : {a.kaikille, a.kaikille.toUpper(), QStringLiteral("  ") + a.kaikille + QStringLiteral(" ")}) {
        SCOPED_TRACE(nimi.toStdString());
        QList<KayttajaRivi> rivit(2);
        rivit[0].nimi = QStringLiteral("Liisa");
        rivit[1].nimi = nimi;
        EXPECT_TRUE(TallennaKayttajarivit(rivit).contains(QStringLiteral("on varattu"))) << TallennaKayttajarivit(rivit).toStdString();
        EXPECT_FALSE(ss_OnkoKayttajanimi(nimi));
    }
    // A list written before those names were refused: Liisa, Pekka and the marker.
    ss_TallennaHenkilonSalasana(QStringLiteral("Liisa"), QString());
    ss_TallennaHenkilonSalasana(QStringLiteral("Pekka"), QString());
    // This routine stores the marker as a name without refusing it, which is what lets the test
    // build such a list.
    ss_TallennaHenkilonSalasana(a.kaikille, QString());
    const QString A = j.polku(QStringLiteral("A"));
    QDir().mkpath(A);
    KirjoitaTavut(A + QStringLiteral("/muutieto.oma"), SekoitaRivi(a.kaikille, a) + "\r\n");
    // Once the user list holds the marker as a name, the line in the company's list stands for
    // that one user and no longer for everybody.
    EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(a.kaikille, A));
    EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("Liisa"), A));
    EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("Pekka"), A));
    // Opening a company to that name is refused; revoking it leaves nobody's name behind.
    EXPECT_THROW(ss_SalliHenkilolleKansio(a.kaikille, A), Virhe);
    ss_KiellaHenkiloltaKansio(a.kaikille, A);
    EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("Liisa"), A));
    EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("Pekka"), A));
    EXPECT_TRUE(LueTavut(A + QStringLiteral("/muutieto.oma")).trimmed().isEmpty());
    // Revoking another user keeps that line as it is, it is not spread into every name.
    KirjoitaTavut(A + QStringLiteral("/muutieto.oma"), SekoitaRivi(a.kaikille, a) + "\r\n");
    ss_KiellaHenkiloltaKansio(QStringLiteral("Liisa"), A);
    EXPECT_EQ(LueTavut(A + QStringLiteral("/muutieto.oma")), SekoitaRivi(a.kaikille, a) + "\r\n");
}

// A main-password file that cannot be read as one never opens the program
// without a password: an empty file, blank lines (a frame's empty rows saved
// over it), a frame, a document or a user list written over it, an earlier-
// form line that unscrambles to no typed password. Nobody logs in, and the
// user is told the file is damaged and what to do.
TEST(Kirjautuminen, VioittunutPaasalasanatiedostoEiAvaaIlmanSalasanaa)
{
    Juuri j;
    const KirjautumisArvot a = LueKirjautumisArvot();
    const QString paa = j.polku(QStringLiteral("tamlorvelmo1.oma"));
    AsetaPaaSalasana(QStringLiteral("Pää#7x"));
    ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QStringLiteral("p"));
    const QByteArray kayttajat = LueTavut(j.polku(QStringLiteral("tietomuu.oma")));
    // The contents need explicit lengths where they hold zero bytes, since a plain literal would
    // be cut at the first one. The user list is written twice to give two well-formed lines of the
    // wrong kind. The last case puts a blank line before a valid hash: even the right password
    // must fail then, so the reader may not skip blank lines to find it.
    const struct {
        const char* nimi;
        QByteArray tavut;
    } tapaukset[] = {
        {"tyhjä", QByteArray()},
        {"tyhjiä rivejä", QByteArray(4000, '\r').replace("\r", "\r\n")},
        {"välilyöntejä", "   \r\n"},
        {"runko", "Tuloslaskelma\r\n3000\r\n3999\r\n+\r\n\r\n\r\n\r\n\r\n"},
        {"asiakirja", QByteArray("PK\x03\x04\x14", 5) + QByteArray(3, '\0') + "mimetype\napplication/odt\r\n"},
        {"käyttäjäluettelo", kayttajat + kayttajat},
        {"ohjausmerkki", SekoitaRivi(QStringLiteral("\x01salasana"), a) + "\r\n"},
        {"tyhjä ja tiiviste", "\r\n" + LueTavut(paa)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        KirjoitaTavut(paa, t.tavut);
        // The empty password shows that damage is not taken for "no password set", and the right
        // one that it cannot be bypassed. The count of 0 means the refusal comes before any
        // question.
        for (const QString& salasana : {QString(), QStringLiteral("Pää#7x")}) {
            gPaakayttaja = false;
            int kysytty = 0;
            SkriptatutVastaukset ui;
            ui->Vastaa(vbOK, QStringLiteral("Pääkäyttäjän salasanatiedosto 'tamlorvelmo1.oma' on vioittunut, joten ohjelmaa "
                                            "ei käynnistetä: palauta tiedosto varmuuskopiosta."));
            EXPECT_FALSE(SaaKaynnistaa(Kirjoittaa(QString(), salasana, &kysytty)));
            EXPECT_FALSE(gPaakayttaja);
            EXPECT_EQ(kysytty, 0);
            EXPECT_FALSE(ss_TarkistaPaaSalasana(salasana));
        }
    }
    // The main user's routine writes a sound file again.
    AsetaPaaSalasana(QStringLiteral("uusi"));
    EXPECT_TRUE(SaaKaynnistaa(Kirjoittaa(QString(), QStringLiteral("uusi"))));
    EXPECT_TRUE(gPaakayttaja);
}
