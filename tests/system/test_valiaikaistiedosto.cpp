// The owner of a temporary file or work folder: the ownership moves with
// the object, and a lasting name is taken only when it is free.
#include "platform/system/tiedostolukot.h"
#include "platform/system/valiaikaistiedosto.h"
#include "support/tiedostoapu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_EQ(Lue(kansio + QStringLiteral("/toinen/b.qop")), "b");
}

}  // namespace
