// A listing to screen written by a worker on its own connection while its
// window shows it: the same bytes as the listing written at once, the view
// following the file as it grows, a stop at any moment leaving nothing
// behind, and the worker's questions answered by the window thread.
#include "output/ruutuajo.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/db/lukija.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/tekstitiedosto.h"
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kAjonRiveja = 3000;

// A period with a table of `kAjonRiveja` numbered rows.
struct AjonKausi : TestiKirjanpito {
    AjonKausi()
    {
        db().Suorita(QStringLiteral("CREATE TABLE Rivit (n INTEGER, teksti TEXT)"));
        db().Suorita(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                                    "INSERT INTO Rivit SELECT n, 'rivi ' || n || ' äö' FROM r")
                         .arg(kAjonRiveja));
        polku = yritysKansio() + QStringLiteral("ruutu.tmp");
    }
    QString polku;
};

// The rows as lines, with a heading and a closing line.
bool AjonListaus(Tietokanta& db, const Ruuturivi& rivi)
{
    if (!rivi(QStringLiteral("Otsikko"))) return true;
    Lukija l(db, QStringLiteral("SELECT n, teksti FROM Rivit ORDER BY n"));
    while (l.Seuraava())
        if (!rivi(QStringLiteral("%1 %2").arg(l.Arvo(0).toLongLong(), 8).arg(l.Arvo(1).toString())))
            return true;
    return rivi(QStringLiteral("Loppu"));
}

QByteArray AjonTavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The listing written at once into a file of its own.
QByteArray AjonSuoraan(AjonKausi& k)
{
    const QString polku = k.yritysKansio() + QStringLiteral("suoraan.txt");
    {
        Tekstikirjoittaja f(polku);
        AjonListaus(k.db(), [&](const QString& r) {
            f.Rivi(r);
            return true;
        });
        f.Valmis();
    }
    return AjonTavut(polku);
}

// Lets the window thread run until `ehto` holds (at most a few seconds).
template <class F>
bool OdotaKunnes(F ehto)
{
    QElapsedTimer t;
    t.start();
    while (!ehto() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ehto();
}

const Ruutuvaihe kAjonVaihe{4242, QStringLiteral("koe"), QStringLiteral("AjonListaus")};

// Written whole first (another program shows it) or followed by the view
// from its first page: the file and the text shown are the listing's bytes.
TEST(Ruutuajo, SamatTavutKuinKirjoitettunaKerralla)
{
    for (const bool seurataan : {false, true}) {
        SCOPED_TRACE(seurataan);
        AjonKausi k;
        const QByteArray odotettu = AjonSuoraan(k);
        Ruutuajo ajo(k.tietokantaPolku(), k.polku, AjonListaus, kAjonVaihe, seurataan);
        Tekstinakyma nakyma;
        bool loppui = false;
        QObject::connect(&ajo, &Ruutuajo::Loppui, [&](bool kokonaan) {
            EXPECT_TRUE(kokonaan);
            loppui = true;
            nakyma.Jatka(true);
        });
        QObject::connect(&ajo, &Ruutuajo::Kasvoi, [&] { nakyma.Jatka(); });
        if (seurataan) {
            ajo.OdotaAlkua();
            // The first page is in the file while the rest is still to come.
            const QString kesken = ajo.Kesken();
            ASSERT_TRUE(QFile::exists(kesken));
            nakyma.AvaaKesken(kesken);
            EXPECT_GE(nakyma.Riveja(), Ruutuajo::kEnsimmainenSivu);
            EXPECT_EQ(nakyma.Rivi(0), QStringLiteral("Otsikko"));
            ajo.Avattu();
            ASSERT_TRUE(OdotaKunnes([&] { return loppui; }));
            EXPECT_EQ(nakyma.Teksti().toUtf8(), PuraKoodisivulta(odotettu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
            EXPECT_FALSE(QFile::exists(kesken)) << "the temporary became the listing's file";
        } else {
            ajo.OdotaLoppua();
            EXPECT_TRUE(loppui);
        }
        EXPECT_TRUE(ajo.Kokonaan());
        EXPECT_EQ(ajo.Riveja(), kAjonRiveja + 2);
        EXPECT_EQ(AjonTavut(k.polku), odotettu);
    }
}

// Lines handed as their bytes, among lines handed as text, are written and
// counted as their text would be.
TEST(Ruutuajo, TavuinaAnnetutRivitKuinTekstina)
{
    AjonKausi k;
    const QByteArray odotettu = AjonSuoraan(k);
    Ruutuajo ajo(k.tietokantaPolku(), k.polku,
                 RuudunTavukirjoittaja([](Tietokanta& db, const Ruuturivi& rivi, const Ruututavut& tavut) {
                     int n = 0;
                     return AjonListaus(db, [&](const QString& r) {
                         return ++n % 2 ? tavut(Koodaa(r, Koodisivu::Windows1252)) : rivi(r);
                     });
                 }),
                 kAjonVaihe);
    ajo.OdotaLoppua();
    EXPECT_TRUE(ajo.Kokonaan());
    EXPECT_EQ(ajo.Riveja(), kAjonRiveja + 2);
    EXPECT_EQ(AjonTavut(k.polku), odotettu);
}

// A listing stopped at any moment (between lines, while its rows are read
// ahead, or inside a long step of the engine that writes no line) ends its
// worker and leaves no file: the screen-listing file keeps the listing
// before it.
TEST(Ruutuajo, PysaytysJattaaEdellisenListauksen)
{
    const struct {
        const char* nimi;
        RuudunKirjoittaja kirjoita;
    } tapaukset[] = {
        {"rivien välissä",
         [](Tietokanta&, const Ruuturivi& rivi) {
             for (qint64 i = 0;; ++i)
                 if (!rivi(QStringLiteral("rivi %1").arg(i))) return true;
         }},
        {"edelle lukiessa",
         [](Tietokanta& db, const Ruuturivi& rivi) {
             Lukija l(db, QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r"),
                      Lukija::LueEdelle{});
             while (l.Seuraava())
                 if (!rivi(QStringLiteral("rivi %1").arg(l.Kokonaisluku(0)))) return true;
             return true;
         }},
        {"moottorin askeleessa",
         [](Tietokanta& db, const Ruuturivi& rivi) {
             for (int i = 0; i < Ruutuajo::kEnsimmainenSivu; ++i) rivi(QStringLiteral("alku"));
             Lukija l(db, QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                         "SELECT count(*) FROM r"));
             l.Seuraava();
             return true;
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        AjonKausi k;
        KirjoitaTeksti(k.polku, QStringLiteral("edellinen\r\n"));
        QString kesken;
        {
            auto ajo = std::make_unique<Ruutuajo>(k.tietokantaPolku(), k.polku, t.kirjoita, kAjonVaihe, true);
            ajo->OdotaAlkua();
            kesken = ajo->Kesken();
            EXPECT_TRUE(QFile::exists(kesken));
            EXPECT_FALSE(ajo->Loppunut());
            // The window closes: the worker is stopped and waited for.
            ajo.reset();
        }
        EXPECT_FALSE(QFile::exists(kesken));
        EXPECT_EQ(AjonTavut(k.polku), QByteArray("edellinen\r\n"));
        const QStringList jaaneet = QDir(k.yritysKansio()).entryList({QStringLiteral("~*")}, QDir::Files);
        EXPECT_TRUE(jaaneet.isEmpty()) << jaaneet.join(QLatin1Char(' ')).toStdString();
    }
}

// A message box the worker's routine shows is shown by the window thread and
// its answer comes back; a failure is reported with the routine's step and
// leaves no listing.
TEST(Ruutuajo, KysymysJaVirheIkkunanSaikeessa)
{
    AjonKausi k;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Jatketaanko"));
    const std::thread::id ikkunan = std::this_thread::get_id();
    int vastaus = 0;
    Ruutuajo ajo(
        k.tietokantaPolku(), k.polku,
        [&](Tietokanta&, const Ruuturivi& rivi) {
            EXPECT_NE(std::this_thread::get_id(), ikkunan);
            rivi(QStringLiteral("eka"));
            vastaus = MsgBox(QStringLiteral("Jatketaanko?"), vbYesNo);
            rivi(QStringLiteral("toka"));
            return true;
        },
        kAjonVaihe);
    ajo.OdotaLoppua();
    EXPECT_EQ(vastaus, vbNo);
    EXPECT_TRUE(ajo.Kokonaan());
    EXPECT_EQ(AjonTavut(k.polku), QByteArray("eka\r\ntoka\r\n"));

    ui->AsetaVirhekasittelija([](const QString&) {});
    KirjoitaTeksti(k.polku, QStringLiteral("edellinen\r\n"));
    Ruutuajo virheellinen(
        k.tietokantaPolku(), k.polku,
        [](Tietokanta& db, const Ruuturivi& rivi) {
            rivi(QStringLiteral("eka"));
            Lukija l(db, QStringLiteral("SELECT * FROM EiOle"));
            return true;
        },
        kAjonVaihe);
    virheellinen.OdotaLoppua();
    EXPECT_FALSE(virheellinen.Kokonaan());
    EXPECT_EQ(AjonTavut(k.polku), QByteArray("edellinen\r\n"));
    EXPECT_NE(KasiteltavaVirhe().numero, 0);
}

// The view over a listing still being written: Ctrl+End goes to the last
// line written so far and a search finds a line once it is written, also
// lines written since the view last grew.
TEST(Ruutuajo, NakymaSeuraaKirjoitettua)
{
    AjonKausi k;
    std::atomic<bool> jatka{false};
    Ruutuajo ajo(
        k.tietokantaPolku(), k.polku,
        [&](Tietokanta& db, const Ruuturivi& rivi) {
            for (int i = 0; i < Ruutuajo::kEnsimmainenSivu; ++i) rivi(QStringLiteral("alku %1").arg(i));
            while (!jatka.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return AjonListaus(db, rivi);
        },
        kAjonVaihe, true);
    ajo.OdotaAlkua();
    Tekstinakyma nakyma;
    nakyma.resize(400, 300);
    nakyma.AvaaKesken(ajo.Kesken());
    ajo.Avattu();
    QObject::connect(&ajo, &Ruutuajo::Kasvoi, &nakyma, [&] { nakyma.Jatka(); });
    QObject::connect(&ajo, &Ruutuajo::Loppui, &nakyma, [&] { nakyma.Jatka(true); });
    const auto ctrlEnd = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(&nakyma, &e);
        return nakyma.Kursori().rivi;
    };
    EXPECT_EQ(ctrlEnd(), Ruutuajo::kEnsimmainenSivu);  // the empty line after the lines written
    EXPECT_FALSE(nakyma.Etsi(QStringLiteral("Loppu"), false, Qt::CaseSensitive));
    jatka = true;
    // The rest is written while the window thread hears nothing of it.
    QElapsedTimer t;
    t.start();
    while (!ajo.Loppunut() && t.elapsed() < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(ajo.Loppunut());
    ASSERT_TRUE(nakyma.Kesken());
    EXPECT_EQ(ctrlEnd(), Ruutuajo::kEnsimmainenSivu + kAjonRiveja + 2);
    EXPECT_GT(nakyma.verticalScrollBar()->maximum(), kAjonRiveja);
    EXPECT_TRUE(nakyma.Etsi(QStringLiteral("Loppu"), true, Qt::CaseSensitive));
    EXPECT_EQ(nakyma.Kursori().rivi, Ruutuajo::kEnsimmainenSivu + kAjonRiveja + 1);
    ASSERT_TRUE(OdotaKunnes([&] { return !nakyma.Kesken(); }));
    EXPECT_EQ(nakyma.Riveja(), Ruutuajo::kEnsimmainenSivu + kAjonRiveja + 3);
}

}  // namespace
