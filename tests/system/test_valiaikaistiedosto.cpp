// The owner of a temporary file or work folder: the ownership moves with
// the object, and a lasting name is taken only when it is free.
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"
#include "support/tiedostoapu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QStringList tiedostot(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(OmaValiaikainen, OmistusSiirtyyOlionMukanaJaPoistuuSenKanssa)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    OmaValiaikainen eka(kansio, QStringLiteral("~kopio-"), QStringLiteral(".tmp"));
    const QString polku = eka.Polku();
    Kirjoita(polku + QStringLiteral("-journal"), "j");

    OmaValiaikainen toinen = std::move(eka);
    EXPECT_TRUE(eka.Polku().isEmpty());
    EXPECT_EQ(toinen.Polku(), polku);
    EXPECT_TRUE(OmistaakoTamaKopio(polku));
    { OmaValiaikainen tyhja = std::move(eka); }  // owns nothing: removes nothing
    EXPECT_TRUE(QFile::exists(polku));

    // One put over another: the old one goes with its journal at once.
    toinen = OmaValiaikainen(kansio, QStringLiteral("~kopio-"), QStringLiteral(".tmp"));
    EXPECT_FALSE(QFile::exists(polku));
    EXPECT_FALSE(QFile::exists(polku + QStringLiteral("-journal")));
    EXPECT_FALSE(OmistaakoTamaKopio(polku));
    const QString uusi = toinen.Polku();
    EXPECT_TRUE(OmistaakoTamaKopio(uusi));
    toinen = OmaValiaikainen();
    EXPECT_FALSE(OmistaakoTamaKopio(uusi));
    EXPECT_EQ(tiedostot(kansio), QStringList());
}

TEST(OmaValiaikainen, NimiOtetaanVainVapaana)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    const QString varattu = kansio + QStringLiteral("/varattu.qop"), vapaa = kansio + QStringLiteral("/vapaa.qop");
    Kirjoita(varattu, "vanha");
    {
        OmaValiaikainen t(kansio, QStringLiteral("~kopio-"), QStringLiteral(".tmp"));
        Kirjoita(t.Polku(), "uusi");
        EXPECT_FALSE(t.OtaNimi(varattu));
        EXPECT_EQ(Lue(varattu), "vanha");
        EXPECT_TRUE(QFile::exists(t.Polku()));
        const QString polku = t.Polku();
        ASSERT_TRUE(t.OtaNimi(vapaa));
        EXPECT_TRUE(t.Polku().isEmpty());
        EXPECT_FALSE(OmistaakoTamaKopio(polku));
    }
    EXPECT_EQ(Lue(vapaa), "uusi");

    // A work folder the same way; one not named goes with its contents.
    QDir().mkdir(kansio + QStringLiteral("/yritys"));
    {
        OmaTyokansio tyo(kansio, QStringLiteral("~uusiyritys-"));
        Kirjoita(tyo.filePath(QStringLiteral("a.qop")), "a");
        EXPECT_FALSE(tyo.OtaNimi(kansio + QStringLiteral("/yritys")));
        EXPECT_EQ(tiedostot(kansio + QStringLiteral("/yritys")), QStringList());
    }
    {
        OmaTyokansio tyo(kansio, QStringLiteral("~uusiyritys-"));
        Kirjoita(tyo.filePath(QStringLiteral("b.qop")), "b");
        ASSERT_TRUE(tyo.OtaNimi(kansio + QStringLiteral("/toinen")));
    }
    EXPECT_EQ(tiedostot(kansio), (QStringList{"toinen", "vapaa.qop", "varattu.qop", "yritys"}));
    // Named, it is no work folder: nothing of its ownership stays in it.
    EXPECT_EQ(tiedostot(kansio + QStringLiteral("/toinen")), QStringList{"b.qop"});
    EXPECT_EQ(Lue(kansio + QStringLiteral("/toinen/b.qop")), "b");
}

// A work folder is owned through the lock of a file inside it. Another
// workstation's running restore or backup is seen by that lock alone (its
// share carries the locks of files, not of folders), so the clean-up of
// left work folders and a copy that would take one over leave it; one that
// nobody holds goes, also one a killed run left before its lock file.
TEST(OmaTyokansio, OmistusNakyyKansionTiedostonLukosta)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    {
        OmaTyokansio oma(kansio, QStringLiteral("~purku-"));
        EXPECT_TRUE(QFileInfo(TyokansionLukko(oma.path())).isFile());
        EXPECT_TRUE(OmistaakoTamaKopio(oma.path()));
    }
    EXPECT_EQ(tiedostot(kansio), QStringList());

    const struct {
        const char* nimi;
        bool lukkotiedosto;
        bool toinenPitaa;  // another workstation holds the lock file's lock
        bool jaa;
    } tapaukset[] = {
        {"toisen työasemalla käynnissä", true, true, true},
        {"kukaan ei pidä", true, false, false},
        {"tapettu ennen lukkotiedostoa", false, false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString tyo = kansio + QStringLiteral("/~purku-1a2b");
        ASSERT_TRUE(QDir().mkpath(tyo));
        Kirjoita(tyo + QStringLiteral("/suunnitelma"), "x");
        if (t.lukkotiedosto) Kirjoita(TyokansionLukko(tyo), "");
        // Held through a descriptor of its own, as another workstation's
        // lock is seen; the folder itself stays unlocked.
        const int fd = t.toinenPitaa ? ::open(QFile::encodeName(TyokansionLukko(tyo)).constData(), O_RDONLY) : -1;
        if (t.toinenPitaa) {
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        EXPECT_EQ(OmistaValiaikainen(tyo), !t.jaa);
        VapautaValiaikainen(tyo);
        SiivoaOrvotValiaikaiset(kansio);
        EXPECT_EQ(Lue(tyo + QStringLiteral("/suunnitelma")), t.jaa ? "x" : "");
        EXPECT_EQ(QFileInfo::exists(tyo), t.jaa);
        if (fd >= 0) ::close(fd);
        QDir(tyo).removeRecursively();
    }
}

// A share that keeps an open removed file as a hidden file (".nfs…",
// ".fuse_hidden…") leaves a work folder behind when its lock file is
// removed while the lock is held. Each removal step of the file module is
// watched here: the lock file is removed only after its lock was let go and
// every other entry was gone, whichever way the folder goes (its owner
// object, the remove of an owned folder a finished restore makes, the
// clean-up of a folder a run left), and nothing stays.
struct Poistoaskel {
    bool lukkotiedosto;  // the lock file is still there
    bool pidetty;        // its lock is held
    bool muita;          // other entries are still there
};
QString gVahdittu;
std::vector<Poistoaskel> gAskeleet;

bool kirjaaPoisto(Tiedostoaskel askel, qint64)
{
    if (askel != Tiedostoaskel::Poisto || gVahdittu.isEmpty()) return true;
    const QString lukko = TyokansionLukko(gVahdittu);
    Poistoaskel a{QFileInfo::exists(lukko), false, false};
    if (a.lukkotiedosto) {
        // A lock of its own description meets the holder's, in this process too.
        const int fd = ::open(QFile::encodeName(lukko).constData(), O_RDONLY);
        a.pidetty = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
    }
    a.muita = (tiedostot(gVahdittu).size() - (a.lukkotiedosto ? 1 : 0)) > 0;
    gAskeleet.push_back(a);
    return true;
}

TEST(OmaTyokansio, LukkotiedostoSuljetaanViimeisena)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    const struct {
        const char* nimi;
        std::function<void()> tee;  // makes the folder (gVahdittu) and removes it
    } tapaukset[] = {
        {"omistajaolio",
         [&] {
             OmaTyokansio oma(kansio, QStringLiteral("~palautus-"));
             gVahdittu = oma.path();
             Kirjoita(oma.filePath(QStringLiteral("suunnitelma")), "x");
             ASSERT_TRUE(QDir().mkpath(oma.filePath(QStringLiteral("ali"))));
             Kirjoita(oma.filePath(QStringLiteral("ali/kausi.qop")), "y");
         }},
        {"valmiin palautuksen kansio",
         [&] {
             // Left empty on a share by an earlier run; the next open owns it
             // and removes it.
             gVahdittu = kansio + QStringLiteral("/~palautus-5e6f");
             ASSERT_TRUE(QDir().mkpath(gVahdittu));
             ASSERT_TRUE(OmistaValiaikainen(gVahdittu));
             ValiaikaisenOmistus omistus(gVahdittu);
             PoistaPolku(gVahdittu);
         }},
        {"tapetun ajon kansio",
         [&] {
             gVahdittu = kansio + QStringLiteral("/~arkisto-3c4d");
             ASSERT_TRUE(QDir().mkpath(gVahdittu));
             Kirjoita(gVahdittu + QStringLiteral("/kausi.qop"), "y");
             SiivoaOrvotValiaikaiset(kansio);
         }},
    };
    const Tiedostovahti ennen = AsetaTiedostovahti(kirjaaPoisto);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        gAskeleet.clear();
        t.tee();
        const QString tyo = gVahdittu;
        gVahdittu.clear();
        EXPECT_FALSE(QFileInfo::exists(tyo));
        EXPECT_EQ(tiedostot(kansio), QStringList());
        // The step that removes the lock file: its lock let go, nothing else left.
        const auto viimeinen = std::find_if(gAskeleet.rbegin(), gAskeleet.rend(),
                                            [](const Poistoaskel& a) { return a.lukkotiedosto; });
        if (viimeinen == gAskeleet.rend()) {
            ADD_FAILURE() << "lukkotiedosto poistettiin ilmoittamatta askelta";
        } else {
            EXPECT_FALSE(viimeinen->pidetty);
            EXPECT_FALSE(viimeinen->muita);
        }
        QDir(tyo).removeRecursively();
    }
    AsetaTiedostovahti(ennen);
}

}  // namespace
