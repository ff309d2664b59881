// A restore of a period archive killed part way, and the next open of the
// company: the restore writes down what it is about to replace before it
// replaces anything, and the open finishes it or puts everything back, so the
// company holds the whole archive or the whole present state, and the user is
// told which.
#include "common/globals.h"
#include "journal/istunto.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "shell/vaihto.h"
#include "support/kirjanpito.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Yes to every question of the restore (the frames, the settings, over the
// period on disk); a notice is only recorded.
class PalautuksenVastaaja : public VuorovaikutusSkripti {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        VuorovaikutusSkripti::MsgBox(teksti, tyyli, otsikko);
        const int napit = tyyli & 7;
        return napit == vbYesNo || napit == vbYesNoCancel ? vbYes : vbOK;
    }
};

QByteArray TiedostonTavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(puuttuu)");
}

// What the restore told the user, apart from what else the open shows.
QString PalautuksenViestit(const VuorovaikutusSkripti& ui)
{
    QStringList l;
    for (const VuorovaikutusSkripti::Naytetty& n : ui.Naytetyt())
        if (n.otsikko == QLatin1String("VARMUUSKOPION PALAUTTAMINEN")) l << n.teksti;
    return l.join(QStringLiteral(" | "));
}

// The program's own file steps of a run, in order (-1: the engine's).
std::vector<int> gPalautuksenAskeleet;
void KirjaaPalautuksenAskel(int askel) { gPalautuksenAskeleet.push_back(askel); }

class KeskenJaanytPalautus : public ::testing::Test {
protected:
    void SetUp() override
    {
        taysilevy::Asenna();
        paakayttaja_ = gPaakayttaja;
        gPaakayttaja = true;  // the archive lies in the data root, beside the company
        kp.suljeDb();
        {
            auto db = Tietokanta::Avaa(kausi());
            LisaaOmatTiedot(*db, QStringLiteral("Oy"), QStringLiteral("2026"), runko());
            db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('1000', 'Kassa')"));
        }
        kirjoita(runko(), "runko arkistossa\r\n");
        kirjoita(asetus(), "AL");
        QDir().mkpath(kp.polku(QStringLiteral("usb")));
        arkisto = KirjoitaTilikausiarkisto(kausi(), kp.polku(QStringLiteral("usb"))).polku;
        // Since the archive the period, its frame and a settings file changed.
        Tietokanta::Avaa(kausi())->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('2000', 'Pankki')"));
        kirjoita(runko(), "runko muutettu\r\n");
        kirjoita(asetus(), "XY");
        QDir().mkpath(pohja());
        for (const QString& n : QDir(kp.yritysKansio()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kp.yritysKansio() + n, pohja() + n));
    }
    void TearDown() override { gPaakayttaja = paakayttaja_; }

    QString kausi() const { return kp.tietokantaPolku(); }
    QString runko() const { return kp.yritysKansio() + QStringLiteral("runko26.wtr"); }
    QString asetus() const { return kp.yritysKansio() + QStringLiteral("ALVTLAJI.OMA"); }
    QString pohja() const { return kp.polku(QStringLiteral("pohja/")); }
    static void kirjoita(const QString& polku, const QByteArray& tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
    }
    // The company folder as it was before the restore.
    void alusta()
    {
        ASSERT_TRUE(QDir(kp.yritysKansio()).removeRecursively());
        QDir().mkpath(kp.yritysKansio());
        for (const QString& n : QDir(pohja()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(pohja() + n, kp.yritysKansio() + n));
    }
    // What the company holds: the frame, the settings file and the period's accounts.
    QString tila() const
    {
        QStringList tilit;
        try {
            for (const QVariantList& r : Tietokanta::Avaa(kausi(), true)->Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta ORDER BY 1")))
                tilit << r.value(0).toString();
        } catch (const Virhe& v) {
            tilit << v.viesti;
        }
        return QString::fromLatin1(TiedostonTavut(runko()).trimmed()) + QLatin1Char('|') +
               QString::fromLatin1(TiedostonTavut(asetus())) + QLatin1Char('|') + tilit.join(QLatin1Char(','));
    }
    // A whole restore in a child process killed before its file operation `kohta`.
    void tapaPalautus(std::int64_t kohta)
    {
        const pid_t lapsi = ::fork();
        ASSERT_GE(lapsi, 0);
        if (lapsi == 0) {
            PalautuksenVastaaja ui;
            AsetaVuorovaikutus(&ui);
            taysilevy::TapaOperaatiossa(kohta);
            try {
                PalautaVarmuusTilikausi(arkisto, kp.yritysKansio());
            } catch (...) {
            }
            ::_exit(1);
        }
        int tila = 0;
        ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
        ASSERT_TRUE(WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL) << "kohta " << kohta;
    }

    // The file operation right after the frame took its place, the first
    // file the restore replaces (the rename after the first kept link).
    std::int64_t kehyksenJalkeen()
    {
        alusta();
        PalautuksenVastaaja ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        gPalautuksenAskeleet.clear();
        taysilevy::AsetaKuuntelija(&KirjaaPalautuksenAskel);
        PalautaVarmuusTilikausi(arkisto, kp.yritysKansio());
        taysilevy::AsetaKuuntelija(nullptr);
        AsetaVuorovaikutus(vanha);
        alusta();
        const auto linkki = std::find(gPalautuksenAskeleet.begin(), gPalautuksenAskeleet.end(), static_cast<int>(Tiedostoaskel::Linkitys));
        const auto nimeys = std::find(linkki, gPalautuksenAskeleet.end(), static_cast<int>(Tiedostoaskel::Nimeys));
        EXPECT_NE(nimeys, gPalautuksenAskeleet.end());
        return std::int64_t(nimeys - gPalautuksenAskeleet.begin()) + 2;
    }
    // The restore's work folder in the company folder.
    QString tyokansio() const
    {
        const QStringList l = QDir(kp.yritysKansio()).entryList({QStringLiteral("~palautus-*")}, QDir::Dirs | QDir::Hidden);
        return l.size() == 1 ? kp.yritysKansio() + l[0] : QString();
    }
    QStringList korvatut() const
    {
        QStringList l;
        for (QDirIterator it(KorvatutKansio(kp.yritysKansio()), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        return l;
    }

    TestiKirjanpito kp;
    QString arkisto;
    bool paakayttaja_ = false;
};

// A restore held at a file operation in a child process until told to go on.
int gPitoPyynto[2], gPitoLupa[2];
std::int64_t gPitoKohta = 0, gPitoLaskuri = 0;
void PidaKohdassa(int)
{
    if (++gPitoLaskuri != gPitoKohta) return;
    char c = 1;
    if (::write(gPitoPyynto[1], &c, 1) == 1) (void)!::read(gPitoLupa[0], &c, 1);
}

// Kills at random points besides those after every rename: a few by
// default, TAMLOR_TAPPOJA sets another count.
int SatunnaisiaTappoja()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAMLOR_TAPPOJA", &ok);
    return ok && n > 0 ? n : 2;
}

}  // namespace

TEST_F(KeskenJaanytPalautus, SeuraavaAvausVieLoppuunTaiPalauttaaEnnalleen)
{
    const QString nykyinen = tila();
    // The whole restore once, to learn the archive's state and the file
    // operations on the way.
    QString arkistonTila;
    {
        PalautuksenVastaaja ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        gPalautuksenAskeleet.clear();
        taysilevy::AsetaKuuntelija(&KirjaaPalautuksenAskel);
        const bool ok = PalautaVarmuusTilikausi(arkisto, kp.yritysKansio());
        taysilevy::AsetaKuuntelija(nullptr);
        AsetaVuorovaikutus(vanha);
        ASSERT_TRUE(ok) << ui.Tekstit().join(QStringLiteral(" | ")).toStdString();
        arkistonTila = tila();
    }
    ASSERT_EQ(arkistonTila, QStringLiteral("runko arkistossa|AL|1000"));
    ASSERT_EQ(nykyinen, QStringLiteral("runko muutettu|XY|1000,2000"));
    const std::int64_t operaatioita = std::int64_t(gPalautuksenAskeleet.size());
    ASSERT_GT(operaatioita, 0);

    // Right after every rename (the files taking their places, the kept
    // copies their names), and at random points.
    std::vector<std::int64_t> kohdat;
    for (std::size_t i = 0; i < gPalautuksenAskeleet.size(); ++i)
        if (gPalautuksenAskeleet[i] == static_cast<int>(Tiedostoaskel::Nimeys)) kohdat.push_back(std::int64_t(i) + 2);
    std::mt19937 g(122);
    for (int i = 0; i < SatunnaisiaTappoja(); ++i) kohdat.push_back(1 + std::int64_t(g() % std::uint64_t(operaatioita)));

    int sekaisin = 0;
    for (const std::int64_t kohta : kohdat) {
        SCOPED_TRACE(kohta);
        alusta();
        tapaPalautus(kohta);
        const QString tapettu = tila();
        sekaisin += tapettu != nykyinen && tapettu != arkistonTila;
        VuorovaikutusSkripti ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        AvaaYritys(kp.yritysKansio());
        AsetaVuorovaikutus(vanha);
        const QString avattu = tila();
        const QString viestit = PalautuksenViestit(ui);
        // The whole archive, or the whole present company.
        EXPECT_TRUE(avattu == nykyinen || avattu == arkistonTila) << avattu.toStdString() << " / " << viestit.toStdString();
        EXPECT_EQ(Tietokanta::Avaa(kausi(), true)->Eheystarkistus(), QStringLiteral("ok"));
        // Where the kill left anything replaced, the user is told which way
        // it went.
        const bool loppuun = viestit.contains(QStringLiteral("vietiin loppuun"));
        const bool ennalleen = viestit.contains(QStringLiteral("ennallaan"));
        if (tapettu != nykyinen) {
            EXPECT_TRUE(loppuun || ennalleen) << viestit.toStdString();
        }
        if (loppuun) {
            EXPECT_EQ(avattu, arkistonTila);
        }
        if (ennalleen) {
            EXPECT_EQ(avattu, nykyinen);
        }
        // Nothing of the restore's own is left in the company folder, and a
        // second open has nothing more to say.
        EXPECT_EQ(QDir(kp.yritysKansio()).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden).join(' ').toStdString(), "");
        VuorovaikutusSkripti toinen;
        vanha = AsetaVuorovaikutus(&toinen);
        AvaaYritys(kp.yritysKansio());
        AsetaVuorovaikutus(vanha);
        EXPECT_EQ(PalautuksenViestit(toinen).toStdString(), "");
        EXPECT_EQ(tila(), avattu);
    }
    // The kills reached the middle of the restore.
    EXPECT_GT(sekaisin, 0);
}

// Where the restore cannot be finished (its new files lost) the open puts
// back what it had replaced, over the file it placed only, and names where
// the file it had placed was kept; a frame another copy wrote since stays,
// and the message names it with the kept copy of the file it replaced.
TEST_F(KeskenJaanytPalautus, AvausPeruuKunUusiaTiedostojaEiOle)
{
    const std::int64_t kohta = kehyksenJalkeen();
    for (const bool toinenKirjoitti : {false, true}) {
        SCOPED_TRACE(toinenKirjoitti);
        alusta();
        tapaPalautus(kohta);
        ASSERT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
        const QString tyo = tyokansio();
        ASSERT_FALSE(tyo.isEmpty());
        for (const QString& n : QDir(tyo).entryList(QDir::Files))
            if (n != QLatin1String("suunnitelma")) {
                ASSERT_TRUE(QFile::remove(tyo + QLatin1Char('/') + n));
            }
        if (toinenKirjoitti) {
            kirjoita(runko() + QStringLiteral(".toinen"), "toisen runko\r\n");
            ASSERT_EQ(::rename(QFile::encodeName(runko() + QStringLiteral(".toinen")).constData(), QFile::encodeName(runko()).constData()), 0);
        }
        VuorovaikutusSkripti ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        AvaaYritys(kp.yritysKansio());
        AsetaVuorovaikutus(vanha);
        const QString viesti = PalautuksenViestit(ui);
        EXPECT_TRUE(viesti.contains(QStringLiteral("ei voitu viedä loppuun"))) << viesti.toStdString();
        EXPECT_EQ(tila(), toinenKirjoitti ? QStringLiteral("toisen runko|XY|1000,2000") : QStringLiteral("runko muutettu|XY|1000,2000"));
        // The frame the restore had placed, and the one it had replaced, are kept and named.
        QString arkistonRunko, vanhaRunko;
        for (const QString& k : korvatut()) {
            if (TiedostonTavut(k) == "runko arkistossa\r\n") arkistonRunko = k;
            if (TiedostonTavut(k) == "runko muutettu\r\n") vanhaRunko = k;
        }
        ASSERT_FALSE(vanhaRunko.isEmpty());
        if (toinenKirjoitti) {
            EXPECT_TRUE(viesti.contains(vanhaRunko)) << viesti.toStdString();
            EXPECT_TRUE(viesti.contains(runko() + QStringLiteral(" (korvattu"))) << viesti.toStdString();
            EXPECT_FALSE(viesti.contains(QStringLiteral("ovat ennallaan"))) << viesti.toStdString();
        } else {
            ASSERT_FALSE(arkistonRunko.isEmpty());
            EXPECT_TRUE(viesti.contains(arkistonRunko)) << viesti.toStdString();
            EXPECT_TRUE(viesti.contains(QStringLiteral("yrityksen tiedostot ovat ennallaan"))) << viesti.toStdString();
        }
        EXPECT_EQ(tyokansio(), QString());
    }
}

// A restore another running copy is making is no killed one: an open of the
// company meanwhile leaves it and its files alone, and it ends whole.
TEST_F(KeskenJaanytPalautus, KaynnissaOlevaanEiKoskea)
{
    const std::int64_t kohta = kehyksenJalkeen();
    ASSERT_EQ(::pipe(gPitoPyynto), 0);
    ASSERT_EQ(::pipe(gPitoLupa), 0);
    const pid_t lapsi = ::fork();
    ASSERT_GE(lapsi, 0);
    if (lapsi == 0) {
        PalautuksenVastaaja ui;
        AsetaVuorovaikutus(&ui);
        gPitoKohta = kohta;
        taysilevy::AsetaKuuntelija(&PidaKohdassa);
        bool ok = false;
        try {
            ok = PalautaVarmuusTilikausi(arkisto, kp.yritysKansio());
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(gPitoPyynto[0], &c, 1), 1);
    const QString kesken = tila();
    EXPECT_EQ(kesken, QStringLiteral("runko arkistossa|XY|1000,2000"));
    {
        VuorovaikutusSkripti ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        AvaaYritys(kp.yritysKansio());
        AsetaVuorovaikutus(vanha);
        EXPECT_EQ(PalautuksenViestit(ui).toStdString(), "");
    }
    EXPECT_EQ(tila(), kesken);
    EXPECT_FALSE(tyokansio().isEmpty());
    ASSERT_EQ(::write(gPitoLupa[1], &c, 1), 1);
    int tila = 0;
    ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
    EXPECT_TRUE(WIFEXITED(tila) && WEXITSTATUS(tila) == 0);
    for (const int fd : {gPitoPyynto[0], gPitoPyynto[1], gPitoLupa[0], gPitoLupa[1]}) ::close(fd);
    EXPECT_EQ(this->tila(), QStringLiteral("runko arkistossa|AL|1000"));
    EXPECT_EQ(tyokansio(), QString());
}
