// A restore of a period archive killed part way, and the next open of the
// company: the restore writes down what it is about to replace before it
// replaces anything, and the open finishes it or puts everything back, so the
// company holds the whole archive or the whole present state, and the user is
// told which.
#include "common/globals.h"
#include "journal/istunto.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "shell/vaihto.h"
#include "support/kirjanpito.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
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
    std::int64_t kehyksenJalkeen(bool runkoaEiOle = false)
    {
        alusta();
        if (runkoaEiOle) QFile::remove(runko());
        PalautuksenVastaaja ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        gPalautuksenAskeleet.clear();
        taysilevy::AsetaKuuntelija(&KirjaaPalautuksenAskel);
        PalautaVarmuusTilikausi(arkisto, kp.yritysKansio());
        taysilevy::AsetaKuuntelija(nullptr);
        AsetaVuorovaikutus(vanha);
        alusta();
        if (runkoaEiOle) QFile::remove(runko());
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
    QString suunnitelma() const
    {
        for (const QString& n : {QStringLiteral("/suunnitelma"), QStringLiteral("/peruttava")})
            if (QFileInfo::exists(tyokansio() + n)) return tyokansio() + n;
        return QString();
    }
    // The restore's new files that wait in its work folder go: it can no
    // longer be finished.
    void poistaUudet() const
    {
        const QString tyo = tyokansio();
        for (const QString& n : QDir(tyo).entryList(QDir::Files))
            if (n != QLatin1String("suunnitelma")) QFile::remove(tyo + QLatin1Char('/') + n);
    }
    // Opens the company as the program does; returns what the restore told.
    QString avaa()
    {
        VuorovaikutusSkripti ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        AvaaYritys(kp.yritysKansio());
        AsetaVuorovaikutus(vanha);
        return PalautuksenViestit(ui);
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
        // The frame the restore had placed is kept and named (the old one went
        // back by a rename); when another copy wrote one since, it stays, and
        // the old one stays kept and is named.
        QString arkistonRunko, vanhaRunko;
        for (const QString& k : korvatut()) {
            if (TiedostonTavut(k) == "runko arkistossa\r\n") arkistonRunko = k;
            if (TiedostonTavut(k) == "runko muutettu\r\n") vanhaRunko = k;
        }
        if (toinenKirjoitti) {
            ASSERT_FALSE(vanhaRunko.isEmpty());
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

// The plan names each file by what every workstation on the shared folder
// sees alike (its number, size and digest), never by the device number the
// writing workstation's client gave it: a restore killed on one workstation
// is finished from another, whose client sees another device. A plan of an
// earlier version, which held the device, is read without it.
TEST_F(KeskenJaanytPalautus, ToinenTyoasemaViePalautuksenLoppuun)
{
    const std::int64_t kohta = kehyksenJalkeen();
    alusta();
    tapaPalautus(kohta);
    ASSERT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
    QFile f(suunnitelma());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> rivit = f.readAll().split('\n');
    f.close();
    int tunnisteita = 0;
    for (QByteArray& rivi : rivit) {
        if (!rivi.startsWith("tiedosto\t")) continue;
        QList<QByteArray> osat = rivi.split('\t');
        ASSERT_EQ(osat.size(), 5);
        for (const int i : {3, 4}) {
            if (osat[i] == "-") continue;
            QList<QByteArray> kentat = osat[i].split(':');
            ASSERT_EQ(kentat.size(), 4) << osat[i].toStdString();
            // No device number is written down: the mark of the workstation
            // whose number the second field is.
            EXPECT_EQ(kentat[0].toULongLong(), NumeroidenTyoasema(kp.yritysKansio())) << osat[i].toStdString();
            EXPECT_NE(kentat[0].toULongLong(), 0u);
            // As another workstation's client (or an earlier version) wrote it.
            kentat[0] = "64773";
            osat[i] = kentat.join(':');
            ++tunnisteita;
        }
        rivi = osat.join('\t');
    }
    ASSERT_GE(tunnisteita, 3);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(rivit.join('\n'));
    f.close();
    const QString viesti = avaa();
    EXPECT_TRUE(viesti.contains(QStringLiteral("vietiin loppuun"))) << viesti.toStdString();
    EXPECT_EQ(tila(), QStringLiteral("runko arkistossa|AL|1000"));
    EXPECT_EQ(tyokansio(), QString());
}

// An archive of a company that kept its frame in another folder: the
// restore points the period at the frame restored beside it, so the period
// it replaces with is no longer the file it unpacked. Killed with its plan
// written, the next open finishes it: the plan knows the period as it was
// rewritten, not as it came out of the archive.
TEST_F(KeskenJaanytPalautus, RungonPolunMuuttanutPalautusViedaanLoppuun)
{
    alusta();
    {
        auto db = Tietokanta::Avaa(kausi());
        db->Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {QStringLiteral("C:\\KIRJANPITO\\VANHA\\runko26.wtr")});
        db->Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE Tilinumero = '2000'"));
    }
    kirjoita(runko(), "runko arkistossa\r\n");
    kirjoita(asetus(), "AL");
    QDir().mkpath(kp.polku(QStringLiteral("usb2")));
    arkisto = KirjoitaTilikausiarkisto(kausi(), kp.polku(QStringLiteral("usb2"))).polku;
    const std::int64_t kohta = kehyksenJalkeen();
    alusta();
    tapaPalautus(kohta);
    ASSERT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
    ASSERT_FALSE(suunnitelma().isEmpty());
    const QString viesti = avaa();
    EXPECT_TRUE(viesti.contains(QStringLiteral("vietiin loppuun"))) << viesti.toStdString();
    EXPECT_EQ(tila(), QStringLiteral("runko arkistossa|AL|1000"));
    EXPECT_EQ(Tietokanta::Avaa(kausi(), true)->Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString(),
              QDir::cleanPath(runko()));
}

namespace {

// A share whose client numbers files itself: through it the file at
// `gNumeroituPolku` shows the number `gNumeroksi`.
QString gNumeroituPolku;
quint64 gNumeroksi = 0;
quint64 NumeroiItse(const QString& polku, quint64 numero)
{
    return QDir::cleanPath(QFileInfo(polku).absoluteFilePath()) == gNumeroituPolku ? gNumeroksi : numero;
}

// The files the message says are now as the archive holds them.
QStringList PalautetuiksiSanotut(const QString& viesti)
{
    const qsizetype alku = viesti.indexOf(QStringLiteral("Nämä tiedostot ovat nyt varmuuskopion mukaiset:\n"));
    if (alku < 0) return {};
    const QString loput = viesti.mid(alku).section(QLatin1Char('\n'), 1);
    return loput.left(loput.indexOf(QStringLiteral("\n\n"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

// A file's number proves it is the file the restore placed only on the
// workstation that wrote it down, and only once that file has left the work
// folder: through another client, or a share mounted anew, the old file can
// show the number the placed one had. Elsewhere the bytes decide, and the
// message names as restored only the files that are the archive's.
TEST_F(KeskenJaanytPalautus, NumeroEiYksinTodistaTiedostoaPalautetuksi)
{
    const std::int64_t kohta = kehyksenJalkeen();
    const struct {
        const char* nimi;
        bool toinenTyoasema;     // the plan was written on another workstation
        bool vanhallaUudenNumero;  // the old settings file shows its new file's number
        bool runkoKirjoitettu;   // the placed frame was written since, in place
        const char* odotettu;
        bool loppuun;
    } tapaukset[] = {
        {"toinen työasema, vanhalla uuden numero", true, true, false, "runko arkistossa|AL|1000", true},
        {"sama työasema, vanhalla uuden numero", false, true, false, "runko arkistossa|AL|1000", true},
        {"sama työasema, palautettu runko kirjoitettu", false, false, true, "runko kirjoitettu|AL|1000", true},
        {"toinen työasema, palautettu runko kirjoitettu", true, false, true, "runko kirjoitettu|XY|1000,2000", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        alusta();
        tapaPalautus(kohta);
        ASSERT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
        QFile f(suunnitelma());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> rivit = f.readAll().split('\n');
        f.close();
        gNumeroksi = 0;
        for (QByteArray& rivi : rivit) {
            QList<QByteArray> osat = rivi.split('\t');
            if (osat.size() != 5 || osat[0] != "tiedosto") continue;
            if (QUrl::fromPercentEncoding(osat[1]) == QFileInfo(asetus()).fileName()) gNumeroksi = osat[3].split(':').value(1).toULongLong();
            for (const int i : {3, 4}) {
                QList<QByteArray> kentat = osat[i].split(':');
                if (t.toinenTyoasema && kentat.size() == 4) kentat[0] = "9300000000000000001";
                osat[i] = kentat.join(':');
            }
            rivi = osat.join('\t');
        }
        ASSERT_NE(gNumeroksi, 0u);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rivit.join('\n'));
        f.close();
        if (t.runkoKirjoitettu) kirjoita(runko(), "runko kirjoitettu\r\n");
        gNumeroituPolku = t.vanhallaUudenNumero ? QDir::cleanPath(QFileInfo(asetus()).absoluteFilePath()) : QString();
        const Tiedostonumerointi vanha = AsetaTiedostonumerointi(NumeroiItse);
        const QString viesti = avaa();
        AsetaTiedostonumerointi(vanha);
        EXPECT_EQ(tila(), QString::fromLatin1(t.odotettu)) << viesti.toStdString();
        EXPECT_EQ(viesti.contains(QStringLiteral("vietiin loppuun")), t.loppuun) << viesti.toStdString();
        const QStringList palautetut = PalautetuiksiSanotut(viesti);
        EXPECT_EQ(palautetut.contains(QDir::cleanPath(asetus())), t.loppuun) << viesti.toStdString();
        EXPECT_EQ(palautetut.contains(QDir::cleanPath(runko())), t.loppuun && !t.runkoKirjoitettu) << viesti.toStdString();
        // The frame written since is named as such, with what was kept.
        if (t.runkoKirjoitettu) {
            EXPECT_TRUE(viesti.contains(QDir::cleanPath(runko()))) << viesti.toStdString();
            EXPECT_TRUE(viesti.contains(t.loppuun ? QStringLiteral("muutettu palautuksen jälkeen")
                                                  : QStringLiteral("muutettu keskeytyneen palautuksen jälkeen")))
                << viesti.toStdString();
        }
        EXPECT_EQ(tyokansio(), QString());
    }
}

// An undo needs no room: each kept copy goes back by a rename, also on a
// full disk. An undo that cannot finish (here the kept copies are out of
// reach) keeps its plan, marked to be undone, and says so; no period is
// opened for keying meanwhile, and the next open finishes the undo.
TEST_F(KeskenJaanytPalautus, PerumisenKeskenJaadessaSuunnitelmaJaa)
{
    const std::int64_t kohta = kehyksenJalkeen();
    {
        SCOPED_TRACE("täysi levy");
        alusta();
        tapaPalautus(kohta);
        poistaUudet();
        // No room for a byte more, nor for the program's own writes.
        taysilevy::AsetaKoko(1);
        QString viesti;
        try {
            viesti = avaa();
        } catch (const Virhe& v) {
            ADD_FAILURE() << v.viesti.toStdString();
        }
        taysilevy::AsetaKoko(0);
        EXPECT_TRUE(viesti.contains(QStringLiteral("yrityksen tiedostot ovat ennallaan"))) << viesti.toStdString();
        EXPECT_EQ(tila(), QStringLiteral("runko muutettu|XY|1000,2000"));
        EXPECT_EQ(tyokansio(), QString());
    }
    {
        SCOPED_TRACE("säilytetyt poissa");
        alusta();
        tapaPalautus(kohta);
        poistaUudet();
        const QString korvatutKansio = KorvatutKansio(kp.yritysKansio());
        const QString sivussa = kp.yritysKansio() + QStringLiteral("sivussa");
        ASSERT_TRUE(QDir().rename(korvatutKansio, sivussa));
        const QString viesti = avaa();
        EXPECT_TRUE(viesti.contains(QStringLiteral("perumista jatketaan, kun yritys seuraavan kerran avataan"))) << viesti.toStdString();
        EXPECT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
        EXPECT_TRUE(suunnitelma().endsWith(QStringLiteral("/peruttava"))) << suunnitelma().toStdString();
        try {
            Kirjanpitoistunto istunto(kausi());
            ADD_FAILURE() << "tilikausi avattiin, vaikka palautus odottaa";
        } catch (const Virhe& v) {
            EXPECT_TRUE(v.viesti.contains(QStringLiteral("jäänyt kesken"))) << v.viesti.toStdString();
        }
        {
            // Nor is another restore begun over it.
            PalautuksenVastaaja ui;
            Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
            EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, kp.yritysKansio()));
            AsetaVuorovaikutus(vanha);
            EXPECT_TRUE(PalautuksenViestit(ui).contains(QStringLiteral("on yhä kesken"))) << PalautuksenViestit(ui).toStdString();
            EXPECT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
        }
        ASSERT_TRUE(QDir().rename(sivussa, korvatutKansio));
        const QString toinen = avaa();
        EXPECT_TRUE(toinen.contains(QStringLiteral("perumista jatkettiin"))) << toinen.toStdString();
        EXPECT_EQ(tila(), QStringLiteral("runko muutettu|XY|1000,2000"));
        EXPECT_EQ(tyokansio(), QString());
        EXPECT_NO_THROW(Kirjanpitoistunto istunto(kausi()));
    }
}

// The open finishes a killed restore only over files that are still the ones
// the restore recorded: a settings file or a period another copy wrote since
// stays with that write, and the open undoes the rest and says why.
TEST_F(KeskenJaanytPalautus, ViimeistelyEiKorvaaMyohempaaKirjoitusta)
{
    const std::int64_t kohta = kehyksenJalkeen();
    struct Tapaus {
        const char* nimi;
        std::function<void()> kirjoita;
        QString odotettu;
        QString tiedosto;
    };
    const QList<Tapaus> tapaukset{
        {"asetus", [&] { kirjoita(asetus(), "ZZ"); }, QStringLiteral("runko muutettu|ZZ|1000,2000"), asetus()},
        {"tilikausi",
         [&] { Tietokanta::Avaa(kausi())->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('3000', 'Myynti')")); },
         QStringLiteral("runko muutettu|XY|1000,2000,3000"), kausi()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        alusta();
        tapaPalautus(kohta);
        ASSERT_EQ(tila(), QStringLiteral("runko arkistossa|XY|1000,2000"));
        t.kirjoita();
        const QString viesti = avaa();
        EXPECT_EQ(tila(), t.odotettu) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(QStringLiteral("Tiedostoa ") + t.tiedosto + QStringLiteral(" on muutettu keskeytyneen palautuksen jälkeen")))
            << viesti.toStdString();
        EXPECT_FALSE(viesti.contains(QStringLiteral("vietiin loppuun"))) << viesti.toStdString();
        EXPECT_EQ(tyokansio(), QString());
    }
}

// The plan is read as outside input: a target the restore never writes (the
// access list) is not written by it, a file it names as placed where there
// was none goes only when the archive it names holds that file, and an
// archive name that is no path is not shown.
TEST_F(KeskenJaanytPalautus, SuunnitelmaaEiNoudatetaSokeasti)
{
    const QString lista = kp.yritysKansio() + QStringLiteral("muutieto.oma");
    const QString muu = kp.yritysKansio() + QStringLiteral("MUU.OMA");
    const auto tunniste = [](const QString& polku) {
        QFile f(polku);
        f.open(QIODevice::ReadOnly);
        struct stat st {};
        ::stat(QFile::encodeName(polku).constData(), &st);
        return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(f.size()) + ':' +
               QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    };
    // The name the restore would give its next new file in the work folder.
    const auto seuraava = [&] {
        QFile f(suunnitelma());
        return f.open(QIODevice::ReadOnly) ? QByteArray::number(f.readAll().count("\ntiedosto\t") + 1) : QByteArray();
    };
    // Adds a line to the plan (before its end line); `arkistoksi` replaces its archive.
    const auto lisaa = [&](const QByteArray& rivi, const QByteArray& arkistoksi) {
        QFile f(suunnitelma());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray t = f.readAll();
        f.close();
        if (!rivi.isEmpty()) t.replace("loppu\n", rivi + "\nloppu\n");
        if (!arkistoksi.isEmpty()) {
            const qsizetype a = t.indexOf("arkisto\t"), b = t.indexOf('\n', a);
            t = t.left(a) + "arkisto\t" + arkistoksi + t.mid(b);
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t);
    };
    {
        SCOPED_TRACE("käyttöoikeuslista");
        const std::int64_t kohta = kehyksenJalkeen();
        alusta();
        tapaPalautus(kohta);
        kirjoita(lista, "MATTI\n");
        const QByteArray n = seuraava();
        kirjoita(tyokansio() + QLatin1Char('/') + QString::fromLatin1(n), "KAIKKI\n");
        lisaa("tiedosto\tmuutieto.oma\t" + n + '\t' + tunniste(tyokansio() + QLatin1Char('/') + QString::fromLatin1(n)) + '\t' +
                  tunniste(lista),
              {});
        const QString viesti = avaa();
        EXPECT_EQ(TiedostonTavut(lista), "MATTI\n");
        EXPECT_EQ(tila(), QStringLiteral("runko muutettu|XY|1000,2000")) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(QStringLiteral("jota palautus ei kirjoita"))) << viesti.toStdString();
        EXPECT_EQ(tyokansio(), QString());
        QFile::remove(lista);
    }
    {
        SCOPED_TRACE("olemassa oleva tiedosto uutena");
        const std::int64_t kohta = kehyksenJalkeen();
        alusta();
        tapaPalautus(kohta);
        poistaUudet();
        kirjoita(muu, "muu\n");
        lisaa("tiedosto\tMUU.OMA\t" + seuraava() + '\t' + tunniste(muu) + "\t-", QUrl::toPercentEncoding(QStringLiteral("/x\nAvaa ohjelma Y")));
        const QString viesti = avaa();
        EXPECT_EQ(TiedostonTavut(muu), "muu\n");
        EXPECT_EQ(tila(), QStringLiteral("runko muutettu|XY|1000,2000"));
        EXPECT_FALSE(viesti.contains(QStringLiteral("ovat ennallaan"))) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(muu)) << viesti.toStdString();
        EXPECT_FALSE(viesti.contains(QStringLiteral("Avaa ohjelma"))) << viesti.toStdString();
        EXPECT_EQ(tyokansio(), QString());
        QFile::remove(muu);
    }
    {
        // The restore's own new file where there was none goes, as the archive holds it.
        SCOPED_TRACE("uusi tiedosto arkistosta");
        const std::int64_t kohta = kehyksenJalkeen(true);
        alusta();
        QFile::remove(runko());
        tapaPalautus(kohta);
        ASSERT_EQ(TiedostonTavut(runko()), "runko arkistossa\r\n");
        poistaUudet();
        const QString viesti = avaa();
        EXPECT_EQ(TiedostonTavut(runko()), "(puuttuu)") << viesti.toStdString();
        EXPECT_EQ(TiedostonTavut(asetus()), "XY");
        EXPECT_TRUE(viesti.contains(QStringLiteral("yrityksen tiedostot ovat ennallaan"))) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(arkisto)) << viesti.toStdString();
    }
}
