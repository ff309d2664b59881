// The work files of runs: each run of a listing, search or check gets a
// file of its own, owned from the moment it exists, kept while it is shown
// and removed after; what a killed run left goes with the next run.
#include "platform/db/virhe.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tyotiedostot.h"
#include "support/tiedostoapu.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList tyotiedostotKansiossa(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Two runs of every kind at once in one folder: each has its own file and
// its own rows, and the file a killed run left goes with the next run of
// its kind while the running ones stay.
TEST(Tyotiedostot, JokaisenLajinKaksiAjoaSamanaikaisestiOmillaRiveillaan)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    for (const QString& laji : TyotiedostojenLajit()) {
        SCOPED_TRACE(laji.toStdString());
        OmaValiaikainen a = UusiTyotiedosto(kansio, laji);
        OmaValiaikainen b = UusiTyotiedosto(kansio, laji);
        ASSERT_NE(a.Polku(), b.Polku());
        for (const OmaValiaikainen* t : {&a, &b}) {
            const QString nimi = QFileInfo(t->Polku()).fileName();
            EXPECT_NE(nimi, laji);
            EXPECT_EQ(TyotiedostonLaji(nimi), laji);
            EXPECT_TRUE(OnkoValiaikaisenNimi(nimi));
            EXPECT_TRUE(OmistaakoTamaKopio(t->Polku()));
        }
        Kirjoita(a.Polku(), "A:n rivit");
        Kirjoita(b.Polku(), "B:n rivit");

        // A third run of the kind, after a killed one's file was left.
        OmaValiaikainen tapettu = UusiTyotiedosto(kansio, laji);
        const QString orpo = tapettu.Polku();
        tapettu.Jata();
        ASSERT_TRUE(QFile::exists(orpo));
        OmaValiaikainen c = UusiTyotiedosto(kansio, laji);
        EXPECT_FALSE(QFile::exists(orpo));
        EXPECT_EQ(Lue(a.Polku()), QByteArray("A:n rivit"));
        EXPECT_EQ(Lue(b.Polku()), QByteArray("B:n rivit"));

        // Each goes with its run.
        const QString pa = a.Polku();
        a = OmaValiaikainen();
        EXPECT_FALSE(QFile::exists(pa));
        EXPECT_EQ(Lue(b.Polku()), QByteArray("B:n rivit"));
    }
    EXPECT_EQ(tyotiedostotKansiossa(kansio), QStringList());
}

TEST(Tyotiedostot, NimiJotaEiOleLuettelossaEiKelpaa)
{
    QTemporaryDir d;
    EXPECT_THROW(UusiTyotiedosto(d.path(), QStringLiteral("~tuntematon.tmp")), Virhe);
    for (const char* nimi : {"~haku.tmp", "~haku-.tmp", "~haku-xyz.tmp", "~haku-12.txt", "haku-12.tmp", "~tiliriv-1x.tmp"})
        EXPECT_EQ(TyotiedostonLaji(QString::fromLatin1(nimi)), QString()) << nimi;
    EXPECT_EQ(TyotiedostonLaji(QStringLiteral("~vt-0a.tmp")), QStringLiteral("~vt.tmp"));
    EXPECT_EQ(TyotiedostonLaji(QStringLiteral("~vtalv-0a.tmp")), QStringLiteral("~vtalv.tmp"));
}

// A shown file stays while its window does and goes with it; a file shown
// outside the program stays for the run, only the newest of its kind.
TEST(Tyotiedostot, NaytettyPysyyIkkunanAjanJaPoistuuSenMukana)
{
    QTemporaryDir d;
    const QString kansio = d.path();
    auto ikkuna = std::make_unique<QObject>();
    OmaValiaikainen t = UusiTyotiedosto(kansio, QStringLiteral("~tiltark.tmp"));
    const QString polku = t.Polku();
    PidaTyotiedosto(std::move(t), ikkuna.get());
    EXPECT_TRUE(OmistaakoTamaKopio(polku));
    ikkuna.reset();
    EXPECT_FALSE(QFile::exists(polku));

    QStringList ulos;
    for (int i = 0; i < 4; ++i) {
        OmaValiaikainen u = UusiTyotiedosto(kansio, QStringLiteral("~leikep.txt"));
        ulos << u.Polku();
        PidaTyotiedosto(std::move(u));
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(QFile::exists(ulos[i])) << i;
    EXPECT_TRUE(OmistaakoTamaKopio(ulos[3]));
    // Another kind in the same folder keeps its own newest.
    OmaValiaikainen toinen = UusiTyotiedosto(kansio, QStringLiteral("~ruutu.txt"));
    const QString toisenPolku = toinen.Polku();
    PidaTyotiedosto(std::move(toinen));
    EXPECT_TRUE(QFile::exists(toisenPolku));
    EXPECT_TRUE(QFile::exists(ulos[3]));
}

} // namespace
