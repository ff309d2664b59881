// Filing bundles: joining a folder of return files into one.
#include "support/kirjanpito.h"
#include "support/skripti.h"
#include "support/nimettykayttaja.h"
#include "company/yritysovi.h"
#include "vatreturn/nippu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture gives each test its own temporary tree with three paths: the source folder lahde,
// the move folder siirto and the bundle file nippu. SetUp makes only lahde, so the joining call
// has to make the other two folders itself.
class NippuTesti : public ::testing::Test {
protected:
    void Tiedosto(const QString& nimi, const QByteArray& tavut)
    {
        // The file closes when f goes out of scope, so the bytes are on disk before a test goes
        // on. A failed ASSERT leaves only this helper, not the test that called it.
        QFile f(lahde + nimi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
    }
    QByteArray Lue(const QString& polku)
    {
        QFile f(polku);
        // The marker text keeps a file that can't be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<puuttuu>");
    }
    QStringList Lahteessa() { return NiputettavatTiedostot(lahde); }

    void SetUp() override
    {
        lahde = juuri.path() + "/ilmoitin/osaset/";
        siirto = juuri.path() + "/ilmoitin/lahetetyt/";
        nippu = juuri.path() + "/ilmoitin/lahetys/nippu.nip";
        QDir().mkpath(lahde);
    }
    QTemporaryDir juuri;
    QString lahde, siirto, nippu;
};

TEST_F(NippuTesti, KaksiIlmoitustaJaTekstitiedosto)
{
    Tiedosto("b.100", "000:VSRALVKV\r\n999:1\r\n");
    // Traced through the join: A.100 comes first, its bare \n line ends become \r\n and its
    // missing last line end is added. Its closing lines stay 999:1 and 999:2, so b.100's own 999:1
    // is renumbered to 999:3.
    Tiedosto("A.100", "000:VSRALVKV\n301:1,00\n999:1\n999:2");
    Tiedosto("c.txt", "tavallinen teksti\r\n");
    // An empty file adds nothing to the bundle but is still moved along with the joined ones.
    Tiedosto("d.100", "");
    Tiedosto("e.100", "000:VSRALVKV\r\n\r\n");  // a trailing empty line: not joined
    // The link must not be listed, or the contents of b.100 would be joined twice.
    QFile::link(lahde + "b.100", lahde + "linkki.100");
    EXPECT_EQ(Lahteessa(), (QStringList{"A.100", "b.100", "c.txt", "d.100", "e.100"}));

    EXPECT_TRUE(nipilm_YhdisteleIlmoitustiedostotKansiossa(lahde, nippu, siirto).isEmpty());
    EXPECT_EQ(Lue(nippu), QByteArray("000:VSRALVKV\r\n301:1,00\r\n999:1\r\n999:2\r\n000:VSRALVKV\r\n999:3\r\n"));
    EXPECT_EQ(NiputettavatTiedostot(siirto), (QStringList{"A.100", "b.100", "d.100"}));
    EXPECT_EQ(Lahteessa(), (QStringList{"c.txt", "e.100"}));
}

TEST_F(NippuTesti, LukuvirheJattaaKaikenPaikalleen)
{
    Tiedosto("a.100", "000:VSRALVKV\r\n999:1\r\n");
    Tiedosto("b.100", "000:VSRALVKV\r\n999:1\r\n");
    // Without read permission b.100 can't be opened. a.100 is readable, and it must stay in place
    // too, with no bundle made.
    QFile::setPermissions(lahde + "b.100", QFileDevice::WriteOwner);
    if (QFile(lahde + "b.100").open(QIODevice::ReadOnly)) GTEST_SKIP() << "run as a user who reads every file";
    EXPECT_THROW(nipilm_YhdisteleIlmoitustiedostotKansiossa(lahde, nippu, siirto), Virhe);
    EXPECT_EQ(Lahteessa(), (QStringList{"a.100", "b.100"}));
    EXPECT_FALSE(QFile::exists(nippu));
}

TEST_F(NippuTesti, KansiotVerrataanKanonisina)
{
    EXPECT_TRUE(TarkistaNippukansiot(lahde, nippu, siirto).isEmpty());
    EXPECT_EQ(TarkistaNippukansiot(lahde, lahde + "./nippu.nip", siirto),
              "Nipputiedostoa ei voi tehdä siihen kansioon, jossa niputettavat tiedostot ovat.");
    // As text these paths differ from lahde; only resolving "." and ".." shows that the folder is
    // the same.
    EXPECT_EQ(TarkistaNippukansiot(lahde, juuri.path() + "/ilmoitin/../ilmoitin/osaset/n.nip", siirto),
              "Nipputiedostoa ei voi tehdä siihen kansioon, jossa niputettavat tiedostot ovat.");
    // Dropping the final slash must not make the source folder look like another one.
    EXPECT_EQ(TarkistaNippukansiot(lahde, nippu, lahde.chopped(1)),
              "Siirtokansio ei voi olla sama kansio, jossa niputettavat tiedostot ovat.");
}

}  // namespace

// A dangling link in the move folder of his own company, leading into
// another company's folder, makes nothing there: the move is refused and
// the filed file stays where it was.
TEST(Nippu, SiirtoEiKirjoitaLinkinKauttaToiseenYritykseen)
{
    TestiKirjanpito k;
    const QString lahde = k.yritysKansio() + "ilmoitin/osaset/", siirto = k.yritysKansio() + "ilmoitin/lahetetyt/";
    const QString beta = k.polku("BETA");
    QDir().mkpath(lahde);
    QDir().mkpath(siirto);
    // The other company's folder really exists, so a write through the link would succeed if
    // nothing refused it.
    QDir().mkpath(beta);
    {
        QFile f(lahde + "b.100");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("000:VSRALVKV\r\n999:1\r\n");
    }
    // QFile::exists gives false for a link whose target is missing, so a plain check for a free
    // name would not notice this one.
    ASSERT_TRUE(QFile::link(beta + "/b.100", siirto + "b.100"));
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    // Two outcomes are accepted: the file is returned by name, or a Virhe names BETA. The checks
    // after the try block hold for both.
    try {
        const QStringList jaljella = nipilm_YhdisteleIlmoitustiedostotKansiossa(lahde, k.yritysKansio() + "ilmoitin/nippu.nip", siirto);
        EXPECT_EQ(jaljella, QStringList{"b.100"});
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains("BETA")) << v.viesti.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(beta + "/b.100"));
    EXPECT_TRUE(QFileInfo::exists(lahde + "b.100"));
}
