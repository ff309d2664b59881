// Where a write lands: links followed, also to missing files and folders,
// and every writer of the layer opens the place the check judged.
#include "platform/db/virhe.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/rivihakemisto.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

class Kirjoituskohde : public ::testing::Test {
protected:
    QTemporaryDir t;
    QString juuri;
    void SetUp() override
    {
        ASSERT_TRUE(t.isValid());
        juuri = QFileInfo(t.path()).canonicalFilePath();
        QDir(juuri).mkpath(QStringLiteral("oma"));
        QDir(juuri).mkpath(QStringLiteral("muu"));
        QFile f(juuri + QStringLiteral("/muu/olemassa.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vanha");
    }
    void TearDown() override { AsetaKirjoituksenTarkistus(nullptr); }
    QString P(const QString& s) const { return juuri + QLatin1Char('/') + s; }
    void Linkki(const QString& kohde, const QString& nimi) const { ASSERT_TRUE(QFile::link(kohde, P(nimi))); }
};

// Judged places of the check below; it refuses every write, copy or
// remove under "muu" (reads are the next check's).
QStringList gNahdyt;
void KieltaaMuun(const QString&, const QString& kohde, Tiedostokaytto kaytto)
{
    if (kaytto == Tiedostokaytto::Avaus) return;
    gNahdyt << kohde;
    if (kohde.contains(QLatin1String("/muu/")) || kohde.endsWith(QLatin1String("/muu")))
        throw Virhe(virhe::LupaEvatty, QStringLiteral("ei: ") + kohde);
}

// Refuses the readers under "muu", reading a file itself as it decides.
QStringList gLuetut;
void KieltaaMuunLukemisen(const QString& polku, const QString& kohde, Tiedostokaytto kaytto)
{
    if (kaytto != Tiedostokaytto::Avaus) return;
    gLuetut << polku;
    LueTavut(kohde);  // the check's own read is not judged again
    if (kohde.contains(QLatin1String("/muu/"))) throw Virhe(virhe::LupaEvatty, QStringLiteral("ei: ") + kohde);
}

}  // namespace

TEST_F(Kirjoituskohde, LinkitSeurataanMyosPuuttuvaanKohteeseen)
{
    Linkki(P(QStringLiteral("muu/olemassa.txt")), QStringLiteral("oma/olemassa"));
    Linkki(P(QStringLiteral("muu/uusi.txt")), QStringLiteral("oma/puuttuva"));
    Linkki(QStringLiteral("../muu/suhteellinen.txt"), QStringLiteral("oma/suhteellinen"));
    Linkki(P(QStringLiteral("oma/puuttuva")), QStringLiteral("oma/ketju"));
    Linkki(P(QStringLiteral("muu")), QStringLiteral("oma/kansio"));
    Linkki(P(QStringLiteral("muu/ei/ole")), QStringLiteral("oma/puuttuvaKansio"));
    Linkki(P(QStringLiteral("oma/silmukka2")), QStringLiteral("oma/silmukka1"));
    Linkki(P(QStringLiteral("oma/silmukka1")), QStringLiteral("oma/silmukka2"));
    const struct {
        const char* polku;
        const char* kohde;
    } tapaukset[] = {
        {"oma/tavallinen.txt", "oma/tavallinen.txt"},
        {"oma/olemassa", "muu/olemassa.txt"},
        {"oma/puuttuva", "muu/uusi.txt"},
        {"oma/suhteellinen", "muu/suhteellinen.txt"},
        {"oma/ketju", "muu/uusi.txt"},
        {"oma/kansio/x.txt", "muu/x.txt"},
        {"oma/kansio/../oma/y.txt", "oma/y.txt"},  // ".." in the folder the link leads to
        {"oma/puuttuvaKansio/z.txt", "muu/ei/ole/z.txt"},
        {"oma/./ei/../w.txt", "oma/w.txt"},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.polku);
        EXPECT_EQ(KirjoituksenKohde(P(QString::fromUtf8(c.polku))), P(QString::fromUtf8(c.kohde)));
    }
    EXPECT_THROW(KirjoituksenKohde(P(QStringLiteral("oma/silmukka1"))), Virhe);
    EXPECT_EQ(KirjoituksenKohde(QString()), QString());
}

// Every writer of the layer asks the check at the landing place and writes
// nothing where it is refused; where it passes, the bytes land at the link's
// target (the link stays).
TEST_F(Kirjoituskohde, KirjoittajatKysyvatLaskeutumispaikalta)
{
    Linkki(P(QStringLiteral("muu/olemassa.txt")), QStringLiteral("oma/olemassa"));
    Linkki(P(QStringLiteral("muu/uusi.txt")), QStringLiteral("oma/puuttuva"));
    Linkki(P(QStringLiteral("muu")), QStringLiteral("oma/kansio"));
    const struct {
        const char* nimi;
        std::function<void(const QString&)> kirjoita;
    } kirjoittajat[] = {
        {"KirjoitaTavut", [](const QString& p) { KirjoitaTavut(p, "uusi"); }},
        {"KirjoitaTeksti", [](const QString& p) { KirjoitaTeksti(p, QStringLiteral("uusi")); }},
        {"KirjoitaRivit", [](const QString& p) { KirjoitaRivit(p, {QStringLiteral("uusi")}); }},
        {"LisaaTekstia", [](const QString& p) { LisaaTekstia(p, QStringLiteral("uusi")); }},
        {"Tekstikirjoittaja",
         [](const QString& p) {
             Tekstikirjoittaja k(p);
             k.Rivi(QStringLiteral("uusi"));
             k.Valmis();
         }},
    };
    AsetaKirjoituksenTarkistus(&KieltaaMuun);
    for (const auto& k : kirjoittajat) {
        SCOPED_TRACE(k.nimi);
        for (const char* linkki : {"oma/olemassa", "oma/puuttuva", "oma/kansio/uusi2.txt"}) {
            SCOPED_TRACE(linkki);
            gNahdyt.clear();
            EXPECT_THROW(k.kirjoita(P(QString::fromUtf8(linkki))), Virhe);
            ASSERT_EQ(gNahdyt.size(), 1);
            EXPECT_TRUE(gNahdyt[0].startsWith(P(QStringLiteral("muu/"))));
        }
        EXPECT_EQ(QDir(P(QStringLiteral("muu"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("olemassa.txt")});
        EXPECT_EQ(LueTavut(P(QStringLiteral("muu/olemassa.txt"))), QByteArray("vanha"));
    }
    // Without the check the same writes land at the targets.
    AsetaKirjoituksenTarkistus(nullptr);
    KirjoitaTavut(P(QStringLiteral("oma/puuttuva")), "tuli");
    EXPECT_EQ(LueTavut(P(QStringLiteral("muu/uusi.txt"))), QByteArray("tuli"));
    EXPECT_TRUE(QFileInfo(P(QStringLiteral("oma/puuttuva"))).isSymLink());
}

// Another process swaps the written name between a file and a link to a
// place the check refuses while the text writers write it again and again:
// whatever they meet, nothing lands where the link leads. The writers write
// through a temporary beside the judged place, renamed over the name, so a
// link swapped in after the check is replaced, never followed. The count of
// writes comes from TAMLOR_LINKKIKIERROKSIA.
TEST_F(Kirjoituskohde, KirjoittajaEiSeuraaVaihdettuaLinkkia)
{
    const QString nimi = P(QStringLiteral("oma/tieto.txt"));
    const QByteArray n = QFile::encodeName(nimi), linkki = QFile::encodeName(P(QStringLiteral("oma/linkki"))),
                     tiedosto = QFile::encodeName(P(QStringLiteral("oma/tiedosto"))),
                     kohde = QFile::encodeName(P(QStringLiteral("muu/olemassa.txt")));
    AsetaKirjoituksenTarkistus(&KieltaaMuun);
    std::atomic<bool> seis{false};
    std::thread vaihtaja([&] {
        while (!seis.load()) {
            if (::symlink(kohde.constData(), linkki.constData()) == 0) ::rename(linkki.constData(), n.constData());
            const int fd = ::open(tiedosto.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) ::close(fd);
            ::rename(tiedosto.constData(), n.constData());
        }
    });
    const int kierroksia = qEnvironmentVariableIsSet("TAMLOR_LINKKIKIERROKSIA")
                               ? qEnvironmentVariableIntValue("TAMLOR_LINKKIKIERROKSIA")
                               : 1500;
    for (int i = 0; i < kierroksia; ++i) {
        try {
            if (i % 2)
                KirjoitaTavut(nimi, "oma");
            else {
                Tekstikirjoittaja k(nimi);
                k.Rivi(QStringLiteral("oma"));
                k.Valmis();
            }
        } catch (const Virhe&) {
        }
    }
    seis = true;
    vaihtaja.join();
    EXPECT_EQ(QDir(P(QStringLiteral("muu"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("olemassa.txt")});
    EXPECT_EQ(LueTavut(P(QStringLiteral("muu/olemassa.txt"))), QByteArray("vanha"));
}

// The file layer's readers ask the check before they open (a link to the
// refused place too); what the check reads to decide, and what a routine
// reads inside a decision's scope, is not judged.
TEST_F(Kirjoituskohde, LukijatKysyvatEnnenAvaamista)
{
    Linkki(P(QStringLiteral("muu")), QStringLiteral("oma/linkki"));
    QFile f(P(QStringLiteral("oma/a.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\n");
    f.close();
    AsetaKirjoituksenTarkistus(&KieltaaMuunLukemisen);
    gLuetut.clear();
    for (const QString& p : {P(QStringLiteral("muu/olemassa.txt")), P(QStringLiteral("oma/linkki/olemassa.txt"))}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_THROW(LueTavut(p), Virhe);
        EXPECT_THROW(Rivilukija{p}, Virhe);
        EXPECT_THROW(Rivihakemisto{p}, Virhe);
    }
    EXPECT_EQ(LueTavut(P(QStringLiteral("oma/a.txt"))), QByteArray("a\r\n"));
    EXPECT_EQ(gLuetut.size(), 7);
    {
        const PaatoksenLuku paatos;
        EXPECT_EQ(LueTavut(P(QStringLiteral("muu/olemassa.txt"))), QByteArray("vanha"));
    }
    EXPECT_EQ(gLuetut.size(), 7);
    EXPECT_THROW(LueTavut(P(QStringLiteral("muu/olemassa.txt"))), Virhe);
}
