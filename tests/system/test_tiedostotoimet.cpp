// The file steps: each lands where the write check judged, takes a name by
// one rename, and never writes through a link at the name or on the way.
#include "platform/db/virhe.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"

#include "support/tiedostoapu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Everything under the folder "muu" is another company's: refused.
void KieltaaMuunKansion(const QString&, const QString& kohde)
{
    if (kohde.contains(QLatin1String("/muu/")) || kohde.endsWith(QLatin1String("/muu")))
        throw Virhe(virhe::LupaEvatty, QStringLiteral("ei: ") + kohde);
}

class Tiedostotoimet : public ::testing::Test {
protected:
    QTemporaryDir t;
    QString juuri;
    void SetUp() override
    {
        ASSERT_TRUE(t.isValid());
        juuri = QFileInfo(t.path()).canonicalFilePath();
        QDir(juuri).mkpath(QStringLiteral("oma"));
        QDir(juuri).mkpath(QStringLiteral("muu"));
        AsetaKirjoituksenTarkistus(KieltaaMuunKansion);
    }
    void TearDown() override { AsetaKirjoituksenTarkistus(nullptr); }
    QString P(const QString& s) const { return juuri + QLatin1Char('/') + s; }
    QStringList Muun() const
    {
        QStringList l;
        for (QDirIterator it(P(QStringLiteral("muu")), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            l << it.next();
        return l;
    }
};

}  // namespace

TEST_F(Tiedostotoimet, KopioJaSiirtoOttavatNimenKokonaanJaKieltavatOlemassaolevanJaLinkin)
{
    enum class Askel { Kopio, Siirto };
    enum class Kohteessa { Ei, Tiedosto, LinkkiMuuhun };
    const struct {
        const char* nimi;
        Askel askel;
        Kohteessa kohteessa;
        Olemassaoleva olemassa;
        bool onnistuu;
    } tapaukset[] = {
        {"kopio vapaalle nimelle", Askel::Kopio, Kohteessa::Ei, Olemassaoleva::Virhe, true},
        {"kopio olemassaolevan päälle", Askel::Kopio, Kohteessa::Tiedosto, Olemassaoleva::Korvataan, true},
        {"kopio ei korvaa", Askel::Kopio, Kohteessa::Tiedosto, Olemassaoleva::Virhe, false},
        {"kopio linkin läpi", Askel::Kopio, Kohteessa::LinkkiMuuhun, Olemassaoleva::Korvataan, false},
        {"siirto vapaalle nimelle", Askel::Siirto, Kohteessa::Ei, Olemassaoleva::Virhe, true},
        {"siirto olemassaolevan päälle", Askel::Siirto, Kohteessa::Tiedosto, Olemassaoleva::Korvataan, true},
        {"siirto ei korvaa", Askel::Siirto, Kohteessa::Tiedosto, Olemassaoleva::Virhe, false},
        {"siirto linkin läpi", Askel::Siirto, Kohteessa::LinkkiMuuhun, Olemassaoleva::Korvataan, false},
        {"siirto linkin nimelle", Askel::Siirto, Kohteessa::LinkkiMuuhun, Olemassaoleva::Virhe, false},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        QDir(P(QStringLiteral("oma"))).removeRecursively();
        QDir(juuri).mkpath(QStringLiteral("oma"));
        const QString lahde = P(QStringLiteral("oma/lahde.txt")), kohde = P(QStringLiteral("oma/kohde.txt"));
        Kirjoita(lahde, "uusi");
        if (c.kohteessa == Kohteessa::Tiedosto) {
            Kirjoita(kohde, "vanha");
        }
        if (c.kohteessa == Kohteessa::LinkkiMuuhun) {
            ASSERT_TRUE(QFile::link(P(QStringLiteral("muu/tehty.txt")), kohde));
        }
        QString virhe;
        try {
            if (c.askel == Askel::Kopio)
                KopioiTiedostoksi(lahde, kohde, c.olemassa);
            else
                SiirraTiedostoksi(lahde, kohde, c.olemassa);
        } catch (const Virhe& v) {
            virhe = v.viesti;
        }
        EXPECT_EQ(virhe.isEmpty(), c.onnistuu) << virhe.toStdString();
        EXPECT_TRUE(Muun().isEmpty()) << Muun().join(' ').toStdString();
        if (c.onnistuu) {
            EXPECT_EQ(Lue(kohde), "uusi");
            EXPECT_EQ(QFileInfo::exists(lahde), c.askel == Askel::Kopio);
        } else {
            EXPECT_TRUE(virhe.contains(QLatin1String("kohde.txt")) || virhe.contains(QLatin1String("muu/"))) << virhe.toStdString();
            EXPECT_EQ(Lue(lahde), "uusi");
            if (c.kohteessa == Kohteessa::Tiedosto) {
                EXPECT_EQ(Lue(kohde), "vanha");
            }
        }
        // No temporary stays behind.
        EXPECT_TRUE(QDir(P(QStringLiteral("oma"))).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

TEST_F(Tiedostotoimet, KorvattuSailyyAikakansiossaJaVanhimmatKarsitaan)
{
    const QString kohde = P(QStringLiteral("oma/kausi.qop"));
    Kirjoita(kohde, "0");
    QStringList sailytetyt;
    for (const char* sisalto : {"1", "2", "3"}) {
        const QString valmis = P(QStringLiteral("oma/valmis.tmp"));
        Kirjoita(valmis, sisalto);
        sailytetyt << KorvaaSailyttaen(valmis, kohde, 2);
        EXPECT_EQ(Lue(kohde), sisalto);
        EXPECT_FALSE(QFileInfo::exists(valmis));
    }
    EXPECT_TRUE(sailytetyt.last().startsWith(KorvatutKansio(P(QStringLiteral("oma"))) + QLatin1Char('/')));
    EXPECT_EQ(Lue(sailytetyt.last()), "2");
    QStringList jaljella;
    for (QDirIterator it(KorvatutKansio(P(QStringLiteral("oma"))), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        jaljella << Lue(it.next());
    jaljella.sort();
    EXPECT_EQ(jaljella, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(Tiedostotoimet, LinkkiKorvattujenTaiKansionPaikallaEiTeeMitaanMuualle)
{
    // "korvatut" leads into the other folder: the replacement is refused
    // before anything moves, the old file stays where it was.
    ASSERT_TRUE(QFile::link(P(QStringLiteral("muu")), KorvatutKansio(P(QStringLiteral("oma")))));
    const QString kohde = P(QStringLiteral("oma/kausi.qop")), valmis = P(QStringLiteral("oma/valmis.tmp"));
    Kirjoita(kohde, "vanha");
    Kirjoita(valmis, "uusi");
    EXPECT_THROW(KorvaaSailyttaen(valmis, kohde, 5), Virhe);
    EXPECT_EQ(Lue(kohde), "vanha");
    EXPECT_TRUE(Muun().isEmpty()) << Muun().join(' ').toStdString();

    // A folder made through a link lands there and is refused too.
    ASSERT_TRUE(QFile::link(P(QStringLiteral("muu/uusi")), P(QStringLiteral("oma/uusi"))));
    EXPECT_THROW(LuoKansiot(P(QStringLiteral("oma/uusi/ali"))), Virhe);
    EXPECT_TRUE(Muun().isEmpty());

    // Removing a link to a folder removes the link, not what it leads to.
    Kirjoita(P(QStringLiteral("muu/tieto.txt")), "muun");
    ASSERT_TRUE(QFile::link(P(QStringLiteral("muu")), P(QStringLiteral("oma/linkki"))));
    PoistaPolku(P(QStringLiteral("oma/linkki")));
    EXPECT_FALSE(QFileInfo(P(QStringLiteral("oma/linkki"))).isSymLink());
    EXPECT_EQ(Lue(P(QStringLiteral("muu/tieto.txt"))), "muun");
}

// A step asks before it acts at both ends: the file a copy reads and the name
// a move or a remove takes away are judged like a target, so another
// company's file reached through a folder link or a link to the file is
// neither copied, moved out nor removed. A link in the user's own folder goes
// as a link.
TEST_F(Tiedostotoimet, LahdeJaPoistettavaKysytaanEnnenAskelta)
{
    Kirjoita(P(QStringLiteral("muu/b.txt")), "muun");
    ASSERT_TRUE(QFile::link(P(QStringLiteral("muu")), P(QStringLiteral("oma/d"))));
    ASSERT_TRUE(QFile::link(P(QStringLiteral("muu/b.txt")), P(QStringLiteral("oma/l"))));
    const QString kohde = P(QStringLiteral("oma/k.txt"));
    const QStringList ennen = Muun();
    const struct {
        const char* nimi;
        std::function<void(const QString&)> askel;
    } askeleet[] = {
        {"KopioiTiedostoksi", [&](const QString& l) { KopioiTiedostoksi(l, kohde); }},
        {"KopioiValiaikaiseksi", [&](const QString& l) { KopioiValiaikaiseksi(l, kohde); }},
        {"SiirraTiedostoksi", [&](const QString& l) { SiirraTiedostoksi(l, kohde, Olemassaoleva::Korvataan); }},
        {"PoistaPolku", [](const QString& l) { PoistaPolku(l); }},
    };
    for (const auto& a : askeleet) {
        SCOPED_TRACE(a.nimi);
        EXPECT_THROW(a.askel(P(QStringLiteral("oma/d/b.txt"))), Virhe);
        EXPECT_EQ(Muun(), ennen);
        EXPECT_EQ(Lue(P(QStringLiteral("muu/b.txt"))), "muun");
        EXPECT_FALSE(QFileInfo::exists(kohde));
    }
    // Read through a link to the file: the bytes are the other company's.
    EXPECT_THROW(KopioiTiedostoksi(P(QStringLiteral("oma/l")), kohde), Virhe);
    EXPECT_FALSE(QFileInfo::exists(kohde));
    // The links themselves lie in the user's folder: removed as links.
    PoistaPolku(P(QStringLiteral("oma/l")));
    PoistaPolku(P(QStringLiteral("oma/d")));
    EXPECT_FALSE(QFileInfo(P(QStringLiteral("oma/d"))).isSymLink());
    EXPECT_FALSE(QFileInfo(P(QStringLiteral("oma/l"))).isSymLink());
    EXPECT_EQ(Muun(), ennen);
}
