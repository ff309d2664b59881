// The file steps: each lands where the write check judged, takes a name by
// one rename, never writes through a link at the name or on the way, and
// never makes what it copies or moves executable.
#include "platform/db/virhe.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"

#include "support/tiedostoapu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Everything under the folder "muu" is another company's: refused.
void KieltaaMuunKansion(const QString&, const QString& kohde, Tiedostokaytto)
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
        // A program copied or moved arrives as data: no execute bit.
        QFile::setPermissions(lahde, QFile::permissions(lahde) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                         QFileDevice::ExeOther);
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
            EXPECT_FALSE(QFileInfo(kohde).isExecutable());
            EXPECT_TRUE(QFileInfo(kohde).isWritable());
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

// A file the program writes is data, never a program: saved over an
// executable script (the separate notepad's program, say), appended to, or
// written anew, it carries no execute bit, and keeps its other permissions.
TEST_F(Tiedostotoimet, KirjoitettuTiedostoEiOleKoskaanAjettava)
{
    QDir(juuri).mkpath(QStringLiteral("oma"));
    const struct {
        const char* nimi;
        std::function<void(const QString&)> kirjoita;
    } kirjoittajat[] = {
        {"tavut", [](const QString& p) { KirjoitaTavut(p, "#!/bin/sh\necho x\n"); }},
        {"teksti", [](const QString& p) { KirjoitaTeksti(p, QStringLiteral("#!/bin/sh\necho x\n")); }},
        {"rivit kirjoittajalla",
         [](const QString& p) {
             Tekstikirjoittaja k(p);
             k.Rivi(QStringLiteral("#!/bin/sh"));
             k.Valmis();
         }},
        {"lisäys", [](const QString& p) { LisaaTekstia(p, QStringLiteral("echo x\n")); }},
    };
    for (const auto& k : kirjoittajat) {
        SCOPED_TRACE(k.nimi);
        const QString ohjelma = P(QStringLiteral("oma/tamlor-muistio"));
        QFile::remove(ohjelma);
        Kirjoita(ohjelma, "#!/bin/sh\nexit 0\n");
        const QFileDevice::Permissions oikeudet = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(ohjelma, oikeudet));
        k.kirjoita(ohjelma);
        EXPECT_FALSE(QFileInfo(ohjelma).isExecutable());
        EXPECT_EQ(QFile::permissions(ohjelma) & 0x7077, IlmanSuoritusta(oikeudet) & 0x7077);
        // A new file likewise.
        const QString uusi = P(QStringLiteral("oma/uusi"));
        QFile::remove(uusi);
        k.kirjoita(uusi);
        EXPECT_FALSE(QFileInfo(uusi).isExecutable());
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

namespace {

// Another running copy that replaces the same file in the same second: it
// keeps its own old file under the kept name just as this one has listed
// the time folder (at this replacement's second rename).
QString gToisenKorvatut;
int gNimeyksia = 0;
bool ToinenSailyttaaSamallaNimella(Tiedostoaskel askel, qint64)
{
    if (askel != Tiedostoaskel::Nimeys || ++gNimeyksia != 2) return true;
    for (const QFileInfo& aika : QDir(gToisenKorvatut).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(aika.absoluteFilePath() + QStringLiteral("/kausi.qop"));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.write("toisen vanha");
    }
    return true;
}

// A full disk for every write of the file steps.
bool TaysiLevyKirjoituksille(Tiedostoaskel askel, qint64) { return askel != Tiedostoaskel::Kirjoitus; }

QStringList KorvattujenSisallot(const QString& kansio)
{
    QStringList l;
    for (QDirIterator it(KorvatutKansio(kansio), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        l << QString::fromUtf8(Lue(it.next()));
    l.sort();
    return l;
}

}  // namespace

TEST_F(Tiedostotoimet, KaksiSamanSekunninKorvaustaSailyttavatKumpikinVanhansa)
{
    const QString kohde = P(QStringLiteral("oma/kausi.qop")), valmis = P(QStringLiteral("oma/valmis.tmp"));
    Kirjoita(kohde, "vanha");
    Kirjoita(valmis, "uusi");
    gToisenKorvatut = KorvatutKansio(P(QStringLiteral("oma")));
    gNimeyksia = 0;
    const Tiedostovahti vanhaVahti = AsetaTiedostovahti(ToinenSailyttaaSamallaNimella);
    const QString sailytetty = KorvaaSailyttaen(valmis, kohde, 5);
    AsetaTiedostovahti(vanhaVahti);
    EXPECT_EQ(Lue(kohde), "uusi");
    // The other copy's kept file stays; this one's takes the next number.
    EXPECT_EQ(Lue(sailytetty), "vanha");
    EXPECT_TRUE(sailytetty.endsWith(QLatin1String("/kausi-1.qop"))) << sailytetty.toStdString();
    EXPECT_EQ(KorvattujenSisallot(P(QStringLiteral("oma"))), (QStringList{QStringLiteral("toisen vanha"), QStringLiteral("vanha")}));
}

namespace {

// A share whose client numbers each name itself (sshfs): a hard link in the
// kept copies shows a number of its own, not the file's.
quint64 LinkillaOmaNumero(const QString& polku, quint64 numero)
{
    return polku.contains(QStringLiteral("/korvatut/")) ? numero ^ 0x5a5a5a5aULL : numero;
}

// A disk with room for names and folders but not for a byte of content.
bool EiTilaaSisallolle(Tiedostoaskel askel, qint64 tavua)
{
    return askel != Tiedostoaskel::Kirjoitus || tavua == 0;
}

}  // namespace

TEST_F(Tiedostotoimet, VahvistamatonLinkkiSailyttaaKokonaisenaKopionaEikaJataTyhjaaKansiota)
{
    const QString oma = P(QStringLiteral("oma"));
    const QString kohde = oma + QStringLiteral("/kausi.qop"), valmis = oma + QStringLiteral("/valmis.tmp");
    for (const bool taysi : {false, true}) {
        SCOPED_TRACE(taysi ? "täysi levy" : "tilaa on");
        QDir(KorvatutKansio(oma)).removeRecursively();
        Kirjoita(kohde, "vanha");
        Kirjoita(valmis, "uusi");
        const Tiedostonumerointi vanhaNumerointi = AsetaTiedostonumerointi(LinkillaOmaNumero);
        const Tiedostovahti vanhaVahti = AsetaTiedostovahti(taysi ? EiTilaaSisallolle : nullptr);
        QString sailytetty, virhe;
        try {
            sailytetty = KorvaaSailyttaen(valmis, kohde, 5);
        } catch (const Virhe& v) {
            virhe = v.viesti;
        }
        AsetaTiedostovahti(vanhaVahti);
        AsetaTiedostonumerointi(vanhaNumerointi);
        QStringList korvatut;
        for (QDirIterator it(KorvatutKansio(oma), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            korvatut << it.next().mid(oma.size());
        if (taysi) {
            // The old file cannot be kept: nothing is replaced, and nothing
            // is left of the try.
            EXPECT_EQ(virhe, QStringLiteral("Levy on täynnä: tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa."));
            EXPECT_EQ(Lue(kohde), "vanha");
            EXPECT_EQ(korvatut, QStringList());
        } else {
            ASSERT_EQ(virhe, QString());
            EXPECT_EQ(Lue(kohde), "uusi");
            EXPECT_EQ(Lue(sailytetty), "vanha");
            EXPECT_EQ(korvatut.size(), 2) << korvatut.join(' ').toStdString();
        }
        QFile::remove(valmis);
    }
}

TEST_F(Tiedostotoimet, KokonainenKopioSamastaSisallostaEiJaaKorvattuihin)
{
    // Killed replacements on a file system without hard links: each left a
    // whole copy of the old file waiting. The one whose replacement never
    // came holds what the live file holds and goes; the other is the old
    // version and takes its kept name.
    const QString oma = P(QStringLiteral("oma"));
    const QString aika = KorvatutKansio(oma) + QStringLiteral("/20260301-101010/");
    QDir().mkpath(aika);
    Kirjoita(oma + QStringLiteral("/kausi.qop"), "sama");
    Kirjoita(aika + kOdottavanEtuliite + QStringLiteral("1a-kausi.qop"), "sama");
    Kirjoita(oma + QStringLiteral("/runko.wtr"), "uusi");
    Kirjoita(aika + kOdottavanEtuliite + QStringLiteral("2b-runko.wtr"), "vanha");
    SiivoaKorvatutKansio(oma, 5);
    QStringList jaljella = QDir(aika).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(jaljella, QStringList{QStringLiteral("runko.wtr")});
    EXPECT_EQ(Lue(aika + QStringLiteral("runko.wtr")), "vanha");
    EXPECT_EQ(Lue(oma + QStringLiteral("/kausi.qop")), "sama");
}

TEST_F(Tiedostotoimet, TaysiLevySanotaanJaNimeaaTiedoston)
{
    const QString lahde = P(QStringLiteral("oma/tiedot.dat"));
    Kirjoita(lahde, "tiedot");
    const struct {
        const char* nimi;
        std::function<void()> askel;
        QString nimettava;
    } tapaukset[] = {
        // A folder is no file: the routine that makes it on the way names its file.
        {"kansio", [&] { LuoKansiot(P(QStringLiteral("oma/uusi/ali"))); }, QString()},
        {"kopio", [&] { KopioiTiedostoksi(lahde, P(QStringLiteral("oma/kopio.dat"))); }, P(QStringLiteral("oma/kopio.dat"))},
        {"kopio valiaikaiseksi", [&] { KopioiValiaikaiseksi(lahde, P(QStringLiteral("oma/kausi.kpt"))); },
         P(QStringLiteral("oma/kausi.kpt"))},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Tiedostovahti vanhaVahti = AsetaTiedostovahti(TaysiLevyKirjoituksille);
        QString viesti;
        try {
            t.askel();
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::LevyTaynna);
            viesti = v.viesti;
        }
        AsetaTiedostovahti(vanhaVahti);
        EXPECT_EQ(viesti, t.nimettava.isEmpty() ? QStringLiteral("Levy on täynnä.")
                                                : QStringLiteral("Levy on täynnä: tiedostoa ") + t.nimettava +
                                                      QStringLiteral(" ei voitu kirjoittaa."));
        EXPECT_FALSE(viesti.contains(QLatin1String("/~"))) << viesti.toStdString();
        EXPECT_TRUE(QDir(P(QStringLiteral("oma"))).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

TEST_F(Tiedostotoimet, KorvausjoukkoPalauttaaKaikkiKunYksiEpaonnistuu)
{
    const QString oma = P(QStringLiteral("oma"));
    Kirjoita(oma + QStringLiteral("/runko.wtr"), "vanha runko");
    Kirjoita(oma + QStringLiteral("/asetus.oma"), "vanha asetus");
    // A folder at the third file's name: its replacement is refused.
    QDir().mkpath(oma + QStringLiteral("/kausi.qop"));
    for (const char* n : {"runko.wtr", "asetus.oma", "uusi.oma", "kausi.qop"})
        Kirjoita(oma + QStringLiteral("/valmis-") + QLatin1String(n), QByteArray("uusi ") + n);
    KorvausJoukko joukko(5);
    joukko.Korvaa(oma + QStringLiteral("/valmis-runko.wtr"), oma + QStringLiteral("/runko.wtr"));
    joukko.Korvaa(oma + QStringLiteral("/valmis-asetus.oma"), oma + QStringLiteral("/asetus.oma"));
    joukko.Korvaa(oma + QStringLiteral("/valmis-uusi.oma"), oma + QStringLiteral("/uusi.oma"));
    EXPECT_EQ(Lue(oma + QStringLiteral("/runko.wtr")), "uusi runko.wtr");
    EXPECT_THROW(joukko.Korvaa(oma + QStringLiteral("/valmis-kausi.qop"), oma + QStringLiteral("/kausi.qop")), Virhe);
    EXPECT_TRUE(joukko.Peru().isEmpty());
    EXPECT_EQ(Lue(oma + QStringLiteral("/runko.wtr")), "vanha runko");
    EXPECT_EQ(Lue(oma + QStringLiteral("/asetus.oma")), "vanha asetus");
    EXPECT_FALSE(QFileInfo::exists(oma + QStringLiteral("/uusi.oma")));
    EXPECT_TRUE(QFileInfo(oma + QStringLiteral("/kausi.qop")).isDir());
    EXPECT_TRUE(KorvattujenSisallot(oma).isEmpty()) << KorvattujenSisallot(oma).join(' ').toStdString();
}

// A roll-back that meets files another running copy wrote after they were
// replaced (a database committed in place, its own replacement, a file
// that did not exist before): it leaves them as they are now, keeps the old
// ones and names both; the files nobody touched are put back.
TEST_F(Tiedostotoimet, KorvausjoukonPeruutusPalauttaaVainOmansa)
{
    const QString oma = P(QStringLiteral("oma"));
    enum class Toinen { EiKoske, KirjoittaaPaikalleen, Korvaa };
    const struct {
        const char* nimi;
        const char* vanha;  // nullptr: no file before
        Toinen toinen;
    } tapaukset[] = {
        {"runko.wtr", "vanha runko", Toinen::EiKoske},
        {"asetus.oma", "vanha asetus", Toinen::KirjoittaaPaikalleen},
        {"teksti.txt", "vanha teksti", Toinen::Korvaa},
        {"uusi.oma", nullptr, Toinen::Korvaa},
        {"tyhja.oma", nullptr, Toinen::EiKoske},
    };
    KorvausJoukko joukko(5);
    for (const auto& c : tapaukset) {
        const QString nimi = QString::fromUtf8(c.nimi);
        if (c.vanha) Kirjoita(oma + QLatin1Char('/') + nimi, c.vanha);
        // The restored content is as long as the other's, so only the
        // bytes tell them apart.
        Kirjoita(oma + QStringLiteral("/valmis-") + nimi, "palautettu");
        joukko.Korvaa(oma + QStringLiteral("/valmis-") + nimi, oma + QLatin1Char('/') + nimi);
    }
    for (const auto& c : tapaukset) {
        const QString kohde = oma + QLatin1Char('/') + QString::fromUtf8(c.nimi);
        if (c.toinen == Toinen::KirjoittaaPaikalleen) Kirjoita(kohde, "toisen tie");
        if (c.toinen == Toinen::Korvaa) {
            Kirjoita(oma + QStringLiteral("/toisen.tmp"), "toisen tie");
            KorvaaSailyttaen(oma + QStringLiteral("/toisen.tmp"), kohde, 5);
        }
    }
    const QStringList jaivat = joukko.Peru();
    const QString sanottu = jaivat.join(QLatin1Char('\n'));
    EXPECT_EQ(jaivat.size(), 3) << sanottu.toStdString();
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        const QString kohde = oma + QLatin1Char('/') + QString::fromUtf8(c.nimi);
        if (c.toinen == Toinen::EiKoske) {
            EXPECT_EQ(QFileInfo::exists(kohde), c.vanha != nullptr);
            if (c.vanha) {
                EXPECT_EQ(Lue(kohde), c.vanha);
            }
            EXPECT_FALSE(sanottu.contains(kohde));
            continue;
        }
        EXPECT_EQ(Lue(kohde), "toisen tie");
        EXPECT_TRUE(sanottu.contains(kohde)) << sanottu.toStdString();
    }
    // The old files of those left as they are stay kept, named in the
    // message and among the kept copies.
    const QStringList sailytetyt = joukko.Sailytetyt();
    ASSERT_EQ(sailytetyt.size(), 2);
    for (const QString& s : sailytetyt) EXPECT_TRUE(sanottu.contains(s)) << s.toStdString();
    EXPECT_EQ(KorvattujenSisallot(oma), (QStringList{QStringLiteral("palautettu"), QStringLiteral("palautettu"),
                                                    QStringLiteral("vanha asetus"), QStringLiteral("vanha teksti")}));
}

namespace {

QString KorvattujenAikakansioNyt(const QString& kansio)
{
    const QStringList l = QDir(KorvatutKansio(kansio)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& n : l)
        if (!n.startsWith(QLatin1String("2099"))) return KorvatutKansio(kansio) + QLatin1Char('/') + n;
    return QString();
}

}  // namespace

// Kept copies go oldest first by when they were kept. The folders are
// named by the clock of the workstation that kept them: one whose clock is
// ahead, or the hour the autumn clock change repeats, names later copies
// with earlier times.
TEST_F(Tiedostotoimet, KorvattujenKarsintaEiNojaaKellonaikaan)
{
    const QString oma = P(QStringLiteral("oma")), kohde = oma + QStringLiteral("/kausi.qop"), valmis = oma + QStringLiteral("/valmis.tmp");
    Kirjoita(kohde, "0");
    // Two copies kept by a workstation whose clock went back between them.
    for (const char* kello : {"20991231-120000", "20991231-110000"}) {
        QThread::msleep(30);  // the file system's own time of keeping differs
        const QByteArray seuraava = QByteArray::number(Lue(kohde).toInt() + 1);
        Kirjoita(valmis, seuraava);
        KorvaaSailyttaen(valmis, kohde, 5);
        ASSERT_TRUE(QDir().rename(KorvattujenAikakansioNyt(oma), KorvatutKansio(oma) + QLatin1Char('/') + QLatin1String(kello)));
    }
    QThread::msleep(30);
    Kirjoita(valmis, "3");
    const QString sailytetty = KorvaaSailyttaen(valmis, kohde, 2);
    EXPECT_EQ(Lue(sailytetty), "2");
    EXPECT_EQ(KorvattujenSisallot(oma), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

namespace {

// Another running copy that replaces the same file while this one holds
// between keeping the old file and renaming the new one into place: a
// child process started at this copy's rename, which tells through a pipe
// how its replacement went.
pid_t gTamaKopio = 0;
pid_t gToinenKopio = -1;
int gToisenTulos = -1;
QString gToisenKohde, gToisenValmis;
bool ToinenKorvaaSamaanAikaan(Tiedostoaskel askel, qint64)
{
    if (askel != Tiedostoaskel::Nimeys || ::getpid() != gTamaKopio || gToinenKopio >= 0) return true;
    int putki[2];
    if (::pipe(putki) != 0) return true;
    gToinenKopio = ::fork();
    if (gToinenKopio == 0) {
        ::close(putki[0]);
        QByteArray tulos = "ok";
        try {
            KorvaaSailyttaen(gToisenValmis, gToisenKohde, 5);
        } catch (const Virhe& v) {
            tulos = v.viesti.toUtf8();
        }
        (void)!::write(putki[1], tulos.constData(), size_t(tulos.size()));
        ::_exit(0);
    }
    ::close(putki[1]);
    gToisenTulos = putki[0];
    QThread::msleep(200);  // the other reaches the old file meanwhile
    return true;
}

QByteArray ToisenTulos()
{
    QByteArray tulos;
    char b[256];
    for (ssize_t n; (n = ::read(gToisenTulos, b, sizeof b)) > 0;) tulos.append(b, n);
    ::close(gToisenTulos);
    ::waitpid(gToinenKopio, nullptr, 0);
    return tulos;
}

}  // namespace

TEST_F(Tiedostotoimet, KaksiYhtaaikaistaKorvaustaOnnistuvatJaSailyttavatKumpikinVanhansa)
{
    const QString oma = P(QStringLiteral("oma"));
    const QString kohde = oma + QStringLiteral("/kausi.qop");
    Kirjoita(kohde, "vanha");
    Kirjoita(oma + QStringLiteral("/a.tmp"), "A");
    Kirjoita(oma + QStringLiteral("/b.tmp"), "B");
    gTamaKopio = ::getpid();
    gToinenKopio = -1;
    gToisenKohde = kohde;
    gToisenValmis = oma + QStringLiteral("/b.tmp");
    const Tiedostovahti vanhaVahti = AsetaTiedostovahti(ToinenKorvaaSamaanAikaan);
    const QString sailytetty = KorvaaSailyttaen(oma + QStringLiteral("/a.tmp"), kohde, 5);
    AsetaTiedostovahti(vanhaVahti);
    ASSERT_GT(gToinenKopio, 0);
    // The later one waited for the earlier and kept its file as the old one.
    EXPECT_EQ(ToisenTulos(), "ok");
    EXPECT_EQ(Lue(sailytetty), "vanha");
    EXPECT_EQ(Lue(kohde), "B");
    EXPECT_EQ(KorvattujenSisallot(oma), (QStringList{QStringLiteral("A"), QStringLiteral("vanha")}));
}

namespace {

// Another running copy that puts its own file at the name (a settings text,
// a copy over it, a move onto it) while this one is at its rename: a child
// process started at this copy's first rename, which tells through a pipe
// how its write went.
std::function<void()> gToisenKirjoitus;
bool ToinenKirjoittaaNimeen(Tiedostoaskel askel, qint64)
{
    if (askel != Tiedostoaskel::Nimeys || ::getpid() != gTamaKopio || gToinenKopio >= 0) return true;
    int putki[2];
    if (::pipe(putki) != 0) return true;
    gToinenKopio = ::fork();
    if (gToinenKopio == 0) {
        ::close(putki[0]);
        QByteArray tulos = "ok";
        try {
            gToisenKirjoitus();
        } catch (const Virhe& v) {
            tulos = v.viesti.toUtf8();
        }
        (void)!::write(putki[1], tulos.constData(), size_t(tulos.size()));
        ::_exit(0);
    }
    ::close(putki[1]);
    gToisenTulos = putki[0];
    QThread::msleep(200);  // the other's write reaches its rename meanwhile
    return true;
}

}  // namespace

// Every routine that puts a file at a name by rename holds the name's lock
// from its look to its rename: another copy's write that comes while this
// one replaces the file waits and lands after it, and neither is lost (the
// replaced file is kept, the other's write is the live file). The same
// between two writers of one name.
TEST_F(Tiedostotoimet, ToisenKirjoitusNimeenOdottaaEikaKatoa)
{
    const QString oma = P(QStringLiteral("oma")), kohde = oma + QStringLiteral("/ALVTLAJI.OMA");
    const QString toisenLahde = oma + QStringLiteral("/toisen.txt");
    const struct {
        const char* nimi;
        std::function<QString()> tama;  // this copy's write; returns the kept copy
        std::function<void()> toinen;
        QStringList sailytetyt;  // the kept copies' contents afterwards
    } tapaukset[] = {
        {"korvaus ja asetusteksti", [&] { return KorvaaSailyttaen(oma + QStringLiteral("/a.tmp"), kohde, 5); },
         [&] { KirjoitaTavut(kohde, "toisen"); }, {QStringLiteral("vanha")}},
        {"korvaus ja kopio", [&] { return KorvaaSailyttaen(oma + QStringLiteral("/a.tmp"), kohde, 5); },
         [&] { KopioiTiedostoksi(toisenLahde, kohde); }, {QStringLiteral("vanha")}},
        {"korvaus ja siirto", [&] { return KorvaaSailyttaen(oma + QStringLiteral("/a.tmp"), kohde, 5); },
         [&] { SiirraTiedostoksi(toisenLahde, kohde, Olemassaoleva::Korvataan); }, {QStringLiteral("vanha")}},
        {"asetusteksti ja korvaus",
         [&] {
             KirjoitaTavut(kohde, "uusi");
             return QString();
         },
         [&] {
             Kirjoita(oma + QStringLiteral("/b.tmp"), "toisen");
             KorvaaSailyttaen(oma + QStringLiteral("/b.tmp"), kohde, 5);
         },
         {QStringLiteral("uusi")}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDir(KorvatutKansio(oma)).removeRecursively();
        Kirjoita(kohde, "vanha");
        Kirjoita(oma + QStringLiteral("/a.tmp"), "uusi");
        Kirjoita(toisenLahde, "toisen");
        gTamaKopio = ::getpid();
        gToinenKopio = -1;
        gToisenKirjoitus = t.toinen;
        const Tiedostovahti vanhaVahti = AsetaTiedostovahti(ToinenKirjoittaaNimeen);
        const QString sailytetty = t.tama();
        AsetaTiedostovahti(vanhaVahti);
        ASSERT_GT(gToinenKopio, 0);
        EXPECT_EQ(ToisenTulos(), "ok");
        // The other's write came after this one's: it is the live file, and
        // every replaced version is kept.
        EXPECT_EQ(Lue(kohde), "toisen");
        if (!sailytetty.isEmpty()) {
            EXPECT_EQ(Lue(sailytetty), "vanha");
        }
        EXPECT_EQ(KorvattujenSisallot(oma), t.sailytetyt);
        // The lock's side file went with the lock.
        EXPECT_FALSE(QFileInfo::exists(Nimilukko::Tiedosto(kohde)));
        EXPECT_TRUE(QDir(oma).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << QDir(oma).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
    }
}

TEST(Valiaikaiset, JokaiseenKopioonTehtyTunnetaanJaMuutEivat)
{
    const struct {
        const char* nimi;
        bool valiaikainen;
    } tapaukset[] = {
        {"~tiedot.dat.9c1f.tmp", true},  {"~kausi.qop.1a.tmp", true},     {"~runko.wtr.2b.tmp-journal", true},
        {"~nimeton.3c.tmp", true},       {"~tiltark.tmp", false},         {"~alvlask.txt", false},
        {"tiedot.dat", false},           {"~ALV10tilit.txt", false},      {"~ALVTLAJI.OMA.lukko", true},
        // A run's work file a killed run left, and names only like one.
        {"~ALV10tilit-3e.txt", true},    {"~haku-0f9.tmp", true},         {"~haku.tmp", false},
    };
    QTemporaryDir t;
    ASSERT_TRUE(t.isValid());
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        EXPECT_EQ(OnkoValiaikaisenNimi(QString::fromUtf8(c.nimi)), c.valiaikainen);
        Kirjoita(t.filePath(QString::fromUtf8(c.nimi)), "x");
    }
    SiivoaOrvotValiaikaiset(t.path());
    for (const auto& c : tapaukset) EXPECT_EQ(QFileInfo::exists(t.filePath(QString::fromUtf8(c.nimi))), !c.valiaikainen) << c.nimi;
}
