// The data root and the file and folder primitives.
#include "pulmavahti.h"
#include "support/skripti.h"
#include "platform/db/virhe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes just as given, making the missing folders first. Line ends aren't changed, so a
// test decides itself whether a file has "\r\n".
void Kirjoita(const QString& polku, const QByteArray& tavut)
{
    QDir().mkpath(QFileInfo(polku).absolutePath());
    QFile f(polku);
    // A failure here leaves only this helper: it is recorded, but the calling test goes on. ASSERT
    // also requires the function to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
}

// A home folder of the test's own, no data root known.
class TestiKoti {
public:
    // The old values are read in the initialiser list, before the body changes them.
    TestiKoti() : home_(qgetenv("HOME")), xdg_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toLocal8Bit());
        // Unset so that the settings folder is found under the test's own home, in ".config",
        // where the tests write the redirect file.
        qunsetenv("XDG_CONFIG_HOME");
        gJuurenPolku.clear();
        // The root is looked up once and then remembered, so it must be forgotten here or a root
        // found by an earlier test would be used.
        UnohdaDatajuuri();
    }
    ~TestiKoti()
    {
        qputenv("HOME", home_);
        // qgetenv gives the same empty value for an unset variable and an empty one. In both cases
        // the variable is left unset.
        if (!xdg_.isEmpty())
            qputenv("XDG_CONFIG_HOME", xdg_);
        // The remembered root may lie in the temporary folder, which is removed right after this
        // body when dir_ is destroyed.
        UnohdaDatajuuri();
    }
    QString koti() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray home_, xdg_;
};

}  // namespace

// A leading "*" stands for the documents folder, or home when there is none; "%X%", "$X" and
// "${X}" are environment variables. An unknown variable becomes empty, which is why one case
// expects "/srv/kirjat//x" with two slashes. A "%" or "$" that begins no name stays as written.
TEST(Datajuuri, OhjaustiedostonEnsimmainenRivi)
{
    TestiKoti koti;
    qputenv("TAMLOR_KOE", "/srv/kirjat");
    struct Tapaus {
        QString rivi, juuri;
    } tapaukset[] = {
        {QString(), QString()},
        {QStringLiteral("*"), koti.koti()},  // no documents folder: home
        {QStringLiteral("  *  "), koti.koti()},
        {QStringLiteral("*Kirjanpito"), koti.koti() + QStringLiteral("/Kirjanpito")},
        {QStringLiteral("* Kirjanpito "), koti.koti() + QStringLiteral("/Kirjanpito")},
        {QStringLiteral("*/Kirjanpito"), koti.koti() + QStringLiteral("/Kirjanpito")},
        {QStringLiteral("%HOME%/x"), koti.koti() + QStringLiteral("/x")},
        {QStringLiteral("%TAMLOR_KOE%/%EI_OLEMASSA_XYZ%/x"), QStringLiteral("/srv/kirjat//x")},
        // The shell's forms too, as the README promises.
        {QStringLiteral("$HOME/Kirjat"), koti.koti() + QStringLiteral("/Kirjat")},
        {QStringLiteral("${TAMLOR_KOE}/a$TAMLOR_KOE"), QStringLiteral("/srv/kirjat/a/srv/kirjat")},
        {QStringLiteral("$EI_OLEMASSA_XYZ/x"), QStringLiteral("/x")},
        {QStringLiteral("/data/100% $ varma$"), QStringLiteral("/data/100% $ varma$")},
        {QStringLiteral("/data/Tamlor Kirjat"), QStringLiteral("/data/Tamlor Kirjat")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.rivi.toStdString());
        EXPECT_EQ(DatajuuriOhjauksesta(t.rivi).toStdString(), t.juuri.toStdString());
    }
    // Made only now, because the cases above expect "*" to mean home while the folder is missing.
    QDir().mkpath(koti.koti() + QStringLiteral("/Documents"));
    EXPECT_EQ(DatajuuriOhjauksesta(QStringLiteral("*")), koti.koti() + QStringLiteral("/Documents"));
    qunsetenv("TAMLOR_KOE");
}

// With no redirect file, the first question for the root both chooses the default folder and makes
// it.
TEST(Datajuuri, OletuksenaKotikansionTamlorJokaLuodaan)
{
    TestiKoti koti;
    EXPECT_EQ(fe_apppath(), koti.koti() + QStringLiteral("/Tamlor"));
    EXPECT_TRUE(QFileInfo(koti.koti() + QStringLiteral("/Tamlor")).isDir());
    // Made readable by its owner alone.
    EXPECT_EQ(QFile::permissions(koti.koti() + QStringLiteral("/Tamlor")) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The narrow rights of the previous test are for a folder the program makes itself. One that is
// there already, perhaps shared with a group, keeps its own.
TEST(Datajuuri, OlemassaOlevaJuuriPitaaOikeutensa)
{
    TestiKoti koti;
    const QString juuri = koti.koti() + QStringLiteral("/Tamlor");
    QDir().mkpath(juuri);
    const auto jaettu = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
    // Set explicitly, because the rights mkpath gives depend on the process's umask.
    QFile::setPermissions(juuri, jaettu);
    EXPECT_EQ(fe_apppath(), juuri);
    // The mask leaves out Qt's User bits (0x0700), which tell the current user's rights and would
    // come on top of the Owner bits being compared.
    EXPECT_EQ(QFile::permissions(juuri) & 0x7077, jaettu);
}

TEST(Datajuuri, OhjausOlemassaOlevaanKansioon)
{
    TestiKoti koti;
    QDir().mkpath(koti.koti() + QStringLiteral("/Kirjanpito"));
    // The line end must not become part of the folder name. There is no Documents folder, so
    // "*Kirjanpito" is looked for directly under home.
    Kirjoita(koti.koti() + QStringLiteral("/.config/tamlor/ainehake.oma"), "*Kirjanpito\r\n");
    EXPECT_EQ(fe_apppath(), koti.koti() + QStringLiteral("/Kirjanpito"));
    // Found once: a changed redirect takes effect at the next start.
    Kirjoita(koti.koti() + QStringLiteral("/.config/tamlor/ainehake.oma"), "*Muu\r\n");
    // "Muu" was never made, so reading the redirect again would have to give some other path than
    // this.
    EXPECT_EQ(fe_apppath(), koti.koti() + QStringLiteral("/Kirjanpito"));
}

TEST(Datajuuri, OhjausPuuttuvaanKansioonJattaaOletuksen)
{
    TestiKoti koti;
    Kirjoita(koti.koti() + QStringLiteral("/.config/tamlor/ainehake.oma"), "$HOME/ei/ole/olemassa\r\n");
    // Must be in place before fe_apppath is called, since the message is shown during that call.
    SkriptatutVastaukset ui;
    EXPECT_EQ(fe_apppath(), koti.koti() + QStringLiteral("/Tamlor"));
    // The user is told, naming the folder that was looked for and the one used.
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tiedostossa ainehake.oma nimettyä kansiota ei löydy:\n") + koti.koti() +
                               QStringLiteral("/ei/ole/olemassa")));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("oletuskansiosta ") + koti.koti() + QStringLiteral("/Tamlor")));
}

TEST(Datajuuri, AsetaDatajuuri)
{
    TestiKoti koti;
    // The closing slash is cut from the answer of fe_apppath, while gJuurenPolku keeps it. Code
    // that joins names to either one must know which form it has.
    AsetaDatajuuri(koti.koti() + QStringLiteral("/juuri/"));
    EXPECT_EQ(fe_apppath(), koti.koti() + QStringLiteral("/juuri"));
    EXPECT_EQ(gJuurenPolku, koti.koti() + QStringLiteral("/juuri/"));
}

TEST(Tiedostot, Polunosat)
{
    EXPECT_EQ(fe_PaljasTiedosto(QStringLiteral("/x/y.txt")), QStringLiteral("y.txt"));
    EXPECT_EQ(fe_PaljasTiedosto(QStringLiteral("y.txt")), QStringLiteral("y.txt"));
    EXPECT_EQ(fe_PaljasHakemisto(QStringLiteral("/x/y.txt")), QStringLiteral("/x"));
    // A name without a folder gives an empty string, not "."; the form with the closing slash does
    // the same.
    EXPECT_EQ(fe_PaljasHakemisto(QStringLiteral("y.txt")), QString());
    EXPECT_EQ(fe_PaljasHakemistoKenolla(QStringLiteral("/x/y.txt")), QStringLiteral("/x/"));
    EXPECT_EQ(fe_PaljasHakemistoKenolla(QStringLiteral("y.txt")), QString());
    EXPECT_EQ(fe_HakemistoOsa(QStringLiteral("/x/Y.txt")), QStringLiteral("/x/"));
    EXPECT_EQ(fe_PolunTiedostoOsa(QStringLiteral("/x/Y.txt")), QStringLiteral("Y.txt"));
    EXPECT_EQ(fe_eiext(QStringLiteral("/a/Kausi.QOP")), QStringLiteral("/a/Kausi"));
    // The dot belongs to a folder's name, so nothing is cut.
    EXPECT_EQ(fe_eiext(QStringLiteral("/data.old/kausi")), QStringLiteral("/data.old/kausi"));
    // Only the last extension goes.
    EXPECT_EQ(fe_eiext(QStringLiteral("kausi.2026.qop")), QStringLiteral("kausi.2026"));
    EXPECT_EQ(fe_eiext(QStringLiteral("kausi")), QStringLiteral("kausi"));
}

TEST(Tiedostot, YmparistoJaTilapaiskansio)
{
    qputenv("TAMLOR_A", "/a");
    qputenv("TAMLOR_B", "b");
    // The two "%" in the middle are the end of one name and the start of the next, not an escaped
    // percent sign.
    EXPECT_EQ(fe_MuodostaHakemistopolkuEnv(QStringLiteral("%TAMLOR_A%%TAMLOR_B%")), QStringLiteral("/ab"));
    EXPECT_EQ(fe_MuodostaHakemistopolkuEnv(QStringLiteral("%EI_OLEMASSA_XYZ%/x")), QStringLiteral("/x"));
    EXPECT_EQ(GetEnvVar(QStringLiteral("EI_OLEMASSA_XYZ")), QString());
    qunsetenv("TAMLOR_A");
    qunsetenv("TAMLOR_B");
    const QString temp = fe_TempHakemisto();
    // Callers can add a file name straight after it.
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(fe_OnkoHakemisto(temp));
}

TEST(Tiedostot, KansiotJaOlemassaolo)
{
    TilapainenJuuri juuri;
    const QString a = juuri.polku(QStringLiteral("a"));
    ASSERT_TRUE(fe_LuoHakemisto(a + QLatin1Char('/')));
    // False doesn't mean that the folder is missing, only that this call didn't make it.
    EXPECT_FALSE(fe_LuoHakemisto(a));  // existed already
    // The upper folder exists already and two levels are missing; both are made in one call.
    se_LuoKokoPolku(a + QStringLiteral("/b/c/"));
    EXPECT_TRUE(fe_OnkoHakemisto(a + QStringLiteral("/b/c")));
    {
        SkriptatutVastaukset ui;
        // A relative path is refused with a message, and nothing appears under the working
        // directory.
        se_LuoKokoPolku(QStringLiteral("suhteellinen/polku"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Pulma 6")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("suhteellinen")));
    }

    Kirjoita(a + QStringLiteral("/x1.txt"), "1");
    Kirjoita(a + QStringLiteral("/.piilo.txt"), "2");
    EXPECT_TRUE(fe_OnkoTiedosto(a + QStringLiteral("/x1.txt")));
    // Wildcards are accepted in the file name, so a true answer means that at least one file
    // matches.
    EXPECT_TRUE(fe_OnkoTiedosto(a + QStringLiteral("/x*.txt")));
    EXPECT_TRUE(fe_OnkoTiedosto(a + QStringLiteral("/x?.txt")));
    // Letter case matters here, unlike in UudenNimenTila.
    EXPECT_FALSE(fe_OnkoTiedosto(a + QStringLiteral("/X1.TXT")));
    // A hidden file isn't counted even when its exact name is given.
    EXPECT_FALSE(fe_OnkoTiedosto(a + QStringLiteral("/.piilo.txt")));
    // A folder is not a file, and an empty path is simply false.
    EXPECT_FALSE(fe_OnkoTiedosto(a + QStringLiteral("/b")));
    EXPECT_FALSE(fe_OnkoTiedosto(QString()));
    EXPECT_FALSE(fe_OnkoHakemisto(a + QStringLiteral("/x1.txt")));
    EXPECT_TRUE(fe_VoikoAvata(a + QStringLiteral("/x1.txt")));
    EXPECT_FALSE(fe_VoikoAvata(a + QStringLiteral("/puuttuu.txt")));

    EXPECT_FALSE(fe_PoistaHakemisto(a + QStringLiteral("/b")));  // not empty
    // The inner folder goes first, with or without a closing slash; the line above was refused
    // because it was still there.
    EXPECT_TRUE(fe_PoistaHakemisto(a + QStringLiteral("/b/c/")));
    EXPECT_TRUE(fe_PoistaTiedosto(a + QStringLiteral("/x1.txt")));
    EXPECT_FALSE(QFileInfo::exists(a + QStringLiteral("/x1.txt")));
    // With the second argument 1, a file that was missing to begin with counts as removed.
    EXPECT_TRUE(fe_PoistaTiedosto(a + QStringLiteral("/puuttuu.txt"), 1));
}

TEST(Tiedostot, KopiointiKorvaaKohteen)
{
    TilapainenJuuri juuri;
    // Gathers the errors that the copying shows, so the test can count them: none after the first
    // copy, one after the second and two after the third.
    PulmaVahti vahti;
    Kirjoita(juuri.polku(QStringLiteral("l.txt")), "uusi");
    // Longer than the new content on purpose: if the target were overwritten without being
    // shortened, the old tail would remain after "uusi".
    Kirjoita(juuri.polku(QStringLiteral("k.txt")), "vanha sisalto");
    se_KopioiTiedosto(juuri.polku(QStringLiteral("l.txt")), juuri.polku(QStringLiteral("k.txt")));
    QFile k(juuri.polku(QStringLiteral("k.txt")));
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), QByteArray("uusi"));
    EXPECT_TRUE(vahti.naytot.isEmpty());

    // With false as the third argument, an existing target is an error, which is shown and not
    // thrown.
    se_KopioiTiedosto2(juuri.polku(QStringLiteral("l.txt")), juuri.polku(QStringLiteral("k.txt")), false);
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     2346\r\nModuulista   euro:se_KopioiTiedosto2")));

    // A failed copy (the source is missing) leaves the old target whole.
    se_KopioiTiedosto(juuri.polku(QStringLiteral("puuttuu.txt")), juuri.polku(QStringLiteral("k.txt")));
    EXPECT_EQ(vahti.naytot.size(), 2);
    // A fresh QFile reads from the start; the first one has already been read to its end.
    QFile k2(juuri.polku(QStringLiteral("k.txt")));
    ASSERT_TRUE(k2.open(QIODevice::ReadOnly));
    EXPECT_EQ(k2.readAll(), QByteArray("uusi"));
}

QByteArray Sisalto(const QString& polku)
{
    QFile f(polku);
    // A readable mark for a file that can't be opened, so that it isn't taken for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<puuttuu>");
}

// Whatever goes wrong, the content must remain in at least one place. So each refused move is
// followed by a check that the source is still whole, and each successful one by a check that the
// source is gone.
TEST(Tiedostot, SiirtoEiHukkaaMitaan)
{
    TilapainenJuuri juuri;
    const QString a = juuri.polku(QStringLiteral("a.txt")), b = juuri.polku(QStringLiteral("b.txt"));
    Kirjoita(a, "aa");
    SiirraTiedosto(a, b);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(Sisalto(b), "aa");

    // An existing target: refused without `korvaa`, both files as they were.
    Kirjoita(a, "uusi");
    // Unlike the copying functions, which show their errors, the move throws, and the caller has
    // to handle it.
    EXPECT_THROW(SiirraTiedosto(a, b), Virhe);
    EXPECT_EQ(Sisalto(a), "uusi");
    EXPECT_EQ(Sisalto(b), "aa");
    SiirraTiedosto(a, b, true);
    EXPECT_EQ(Sisalto(b), "uusi");
    EXPECT_FALSE(QFileInfo::exists(a));

    // A missing source or folder of the target: the original stays.
    EXPECT_THROW(SiirraTiedosto(a, b), Virhe);
    // The folder of the target is not made on the way; a missing one makes the move fail.
    EXPECT_THROW(SiirraTiedosto(b, juuri.polku(QStringLiteral("puuttuu/b.txt"))), Virhe);
    EXPECT_EQ(Sisalto(b), "uusi");

    // Across file systems (when the machine has a memory file system apart).
    QTemporaryDir muisti(QStringLiteral("/dev/shm/siirto-XXXXXX"));
    // A rename can't cross file systems, so here the content has to be copied and the source
    // removed after that. Where the folder can't be made, this part is skipped.
    if (muisti.isValid()) {
        const QString c = muisti.path() + QStringLiteral("/c.txt");
        SiirraTiedosto(b, c);
        EXPECT_EQ(Sisalto(c), "uusi");
        EXPECT_FALSE(QFileInfo::exists(b));
    }
}

// The listing has a state between calls: a pattern starts it and gives the first name, and a call
// with an empty or no argument gives the next, until an empty string ends it. Two listings can't
// therefore be run inside each other.
TEST(Tiedostot, DirAntaaNimetYksiKerrallaan)
{
    TilapainenJuuri juuri;
    for (const char* n : {"b.oma", "a.oma", "c.oma", "d.txt"})
        Kirjoita(juuri.polku(QString::fromLatin1(n)), "x");
    // The files were made in the order b, a, c, but the names come in alphabetical order and
    // without the folder.
    EXPECT_EQ(fe_dir(juuri.polku(QStringLiteral("*.oma"))), QStringLiteral("a.oma"));
    EXPECT_EQ(fe_dir(QString()), QStringLiteral("b.oma"));
    EXPECT_EQ(fe_dir(), QStringLiteral("c.oma"));
    EXPECT_EQ(fe_dir(), QString());
    // A new pattern starts afresh after a finished listing; with no match the first answer is
    // already empty.
    EXPECT_EQ(fe_dir(juuri.polku(QStringLiteral("*.xyz"))), QString());
}

TEST(Tiedostot, KirjoitussuojausPoistetaanKahdeltaTasolta)
{
    TilapainenJuuri juuri;
    const QString ylin = juuri.polku(QStringLiteral("perus.oma"));
    const QString yrityksen = juuri.polku(QStringLiteral("YRITYS/kausi.qop"));
    const QString syvempi = juuri.polku(QStringLiteral("YRITYS/ali/x.oma"));
    // All three files are made read-only, one at each depth: in the root, in a folder under it and
    // one level deeper.
    for (const QString& p : {ylin, yrityksen, syvempi}) {
        Kirjoita(p, "x");
        QFile::setPermissions(p, QFileDevice::ReadOwner);
    }
    // Takes no path: it works from the data root, which is the temporary one here.
    se_PoistaKirjoitussuojaus();
    EXPECT_TRUE(QFile::permissions(ylin) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(yrityksen) & QFileDevice::WriteOwner);
    // The third level is beyond its reach and stays read-only.
    EXPECT_FALSE(QFile::permissions(syvempi) & QFileDevice::WriteOwner);
}

// The name of a new company folder or period file: equal to an existing entry
// ignoring letter case counts as existing; an empty base name is no name.
TEST(Tiedostot, UudenNimenTila)
{
    QTemporaryDir d;
    const QString k = d.path();
    QDir().mkdir(k + QStringLiteral("/firma"));
    // The temporary QFile closes at the end of the statement, leaving an empty file whose name
    // alone matters.
    QFile(k + QStringLiteral("/ab26.qop")).open(QIODevice::WriteOnly);
    const struct {
        const char* nimi;
        const char* tarkenne;
        UusiNimi tila;
    } tapaukset[] = {
        {"ab26.qop", ".qop", UusiNimi::OnJo},  {"AB26.qop", ".qop", UusiNimi::OnJo},
        {"Ab26.QOP", ".qop", UusiNimi::OnJo},  {"ab27.qop", ".qop", UusiNimi::Vapaa},
        {".qop", ".qop", UusiNimi::Tyhja},     {" .qop", ".qop", UusiNimi::Tyhja},
        {".QOP", ".qop", UusiNimi::Tyhja},     {"", ".qop", UusiNimi::Tyhja},
        {"firma", "", UusiNimi::OnJo},         {"FIRMA", "", UusiNimi::OnJo},
        {"Firma", "", UusiNimi::OnJo},         {"firma2", "", UusiNimi::Vapaa},
        {"", "", UusiNimi::Tyhja},             {"FIRMA.qop", ".qop", UusiNimi::Vapaa},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The whole name is compared with the entries, so "FIRMA.qop" is free although a folder
        // "firma" exists. The extension given serves to find the base name: " .qop" has only a
        // space before it and counts as empty.
        EXPECT_EQ(UudenNimenTila(k, QString::fromUtf8(t.nimi), QString::fromUtf8(t.tarkenne)), t.tila);
    }
}
