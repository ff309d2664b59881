// The tax account over three generated periods (generoitukausi.h, the chart
// coded MA24/MA14/MA10/OA24/YS, every 250th row a settlement row "l"; the
// copies' journals end in other years) and two payroll databases of 12 runs
// of 200 employees:
//   Laskelma     the whole statement build
//   AlvVelka     the VAT payable of one journal
//   AlvVuosi     the yearly VAT statement over twelve journals to the recording printer
// Each prints its time beside a plain loop doing the same reads.
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/alvvuosi.h"
#include "taxaccount/verotililaskelma.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

const char* const kTunnukset[] = {"MA24", "MA14", "MA10", "OA24", "YS"};
// Every fourth account gets a code and the codes go round in turn: account index 0 gets MA24, 4
// gets MA14, 16 gets YS and 20 MA24 again. Indexes 1 to 3 get a null string. Of 1 000 accounts 250
// are coded, 50 with each code.
QString alvtunnus(int i) { return i % 4 == 0 ? QString::fromLatin1(kTunnukset[(i / 4) % 5]) : QString(); }

constexpr int kAjoja = 12;
constexpr int kPalkansaajia = 200;

// The data of all the benchmarks, built in a fixed order: the base class generates the first
// period with codes and settlement rows, the body completes its rates and company row, and only
// then is the file copied, so that the copies are made from the finished period. With 100 000 rows
// a journal has 400 settlement rows.
struct VerotiliKausi : generoitu::Kausi {
    QStringList kaudet;
    QString palkat, vt;
    VerotiliKausi()
        : Kausi(alvtunnus, [](int r) { return r % 250 == 0 ? QVariant(QStringLiteral("l")) : QVariant(); })
    {
        Tietokanta& db = istunto->db();
        // The rates already in the table are removed, so that just the three added below remain,
        // in order 1, 2, 3.
        db.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        int n = 1;
        for (const char* k : {"24", "14", "10"})
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, 0, ?)"),
                       {QString::fromLatin1(k), n++});
        db.Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi) VALUES ('Bench Oy', '2026')"));
        kaudet << gTilikausiTietokanta;
        for (const char* nimi : {"toinen.qop", "kolmas.qop"}) {
            const QString p = gTyoKansio + QString::fromLatin1(nimi);
            QFile::copy(gTilikausiTietokanta, p);
            kaudet << p;
        }
        // Each period's journals end in a month of a year of their own.
        for (int f = 0; f < kaudet.size(); ++f) {
            // Index 0 is the period that is already open, here through a second connection; each
            // connection lasts for one round of the loop.
            auto k = Tietokanta::Avaa(kaudet[f]);
            for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) {
                const QString t = generoitu::PvkTaulu(j);
                // Only the row with the highest Rivijarjestys changes, the same row the plain loop
                // reads as the journal's last. For journal 3 of the second period (f = 1) the date
                // becomes 15.3.2025. Both %1 marks are filled by the single arg call.
                k->Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = ? WHERE Rivijarjestys = (SELECT MAX(Rivijarjestys) FROM %1)")
                               .arg(Lainaa(t)),
                           {QStringLiteral("15.%1.%2").arg(j).arg(2026 - f)});
            }
        }
        palkat = gJuurenPolku + QStringLiteral("palkat/");
        QDir().mkpath(palkat);
        for (int v = 0; v < 2; ++v) {
            // One file per year: v = 0 makes palkat2025.plk and v = 1 palkat2024.plk.
            auto pl = Tietokanta::Luo(palkat + QStringLiteral("palkat%1.plk").arg(2025 - v));
            // One transaction per payroll file covers its 12 runs and 2 400 employee rows, which
            // spares a commit for each insert.
            Tapahtuma t(*pl);
            pl->Suorita(QStringLiteral("CREATE TABLE Palkanmaksukerrat (\"Järjestysnumero\" INTEGER, Sotunalainenpalkka DOUBLE, "
                                       "SotuProsentti DOUBLE, liikasotu DOUBLE, \"Eräpäivä\" TEXT)"));
            for (int a = 1; a <= kAjoja; ++a) {
                pl->Suorita(QStringLiteral("INSERT INTO Palkanmaksukerrat VALUES (?, 600000, 1.87, 0, ?)"),
                            {a, QStringLiteral("15.%1.%2").arg(a).arg(2025 - v)});
                // The run number is padded to four digits, so run 7 is pmk0007_summa.
                // suoraLaskelma builds the same name and must be changed together with this.
                const QString taulu = QStringLiteral("pmk%1_summa").arg(a, 4, 10, QLatin1Char('0'));
                pl->Suorita(QStringLiteral("CREATE TABLE %1 (\"Ennakonpidätys\" DOUBLE, Suorituslaji TEXT)").arg(Lainaa(taulu)));
                // Every twentieth employee is of kind A1, so a run has 10 of them and 190 of kind
                // H1. The withheld amounts go from 600 to 799.
                for (int h = 0; h < kPalkansaajia; ++h)
                    pl->Suorita(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Lainaa(taulu)),
                                {600.0 + h, h % 20 == 0 ? QStringLiteral("A1") : QStringLiteral("H1")});
            }
            t.Vahvista();
        }
        // Only the path is set here; Laskelma hands it to the statement build.
        vt = gJuurenPolku + QStringLiteral("verotili.vet");
    }
};

VerotiliKausi& kirjanpito()
{
    // Built on the first call and shared by all the benchmarks, which read the paths of the
    // periods and payrolls from it.
    static VerotiliKausi k;
    return k;
}

// Plain: per journal its last row, its settlement rows and the chart's pair.
void suoraPaivakirja(vertailu::Yhteys& db, const std::string& taulu)
{
    // The two digits after the first three letters of the table name are the month: pvk12_kuu12
    // gives 12 and so the columns 12_debet and 12_kredit. A name of another shape would pick wrong
    // columns.
    const std::string nn = taulu.substr(3, 2);
    benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT Paivamaara FROM \"" + taulu + "\" ORDER BY Rivijarjestys DESC LIMIT 1"));
    benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT Debet, Kredit, Summa FROM \"" + taulu + "\" WHERE Tunniste = 'l'"));
    benchmark::DoNotOptimize(
        vertailu::LueKaikki(db, "SELECT Tilinumero, ALVtunnus, \"" + nn + "_debet\", \"" + nn + "_kredit\" FROM Tilikartta"));
}

// Reads every journal of the three periods, then every run of the payroll files, with one
// connection per file.
void suoraLaskelma()
{
    for (const QString& k : kirjanpito().kaudet) {
        vertailu::Yhteys db(k);
        for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) suoraPaivakirja(db, generoitu::PvkTaulu(j).toStdString());
    }
    // entryList returns bare file names, so the folder is put in front again when the file is
    // opened.
    for (const QString& p : QDir(kirjanpito().palkat).entryList({QStringLiteral("*.plk")})) {
        vertailu::Yhteys db(kirjanpito().palkat + p);
        for (int a = 1; a <= kAjoja; ++a) {
            const std::string t = QStringLiteral("pmk%1_summa").arg(a, 4, 10, QLatin1Char('0')).toStdString();
            benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT Suorituslaji, \"Ennakonpidätys\" FROM \"" + t + "\""));
        }
    }
}

void Laskelma(benchmark::State& s)
{
    // Called before the timing, so that the generation cannot fall inside a measured round if
    // nothing has built the data yet.
    kirjanpito();
    const VerotiliSyotteet syotteet{gTyoKansio, kirjanpito().palkat, QStringLiteral("1.1.2020"), Ilmoitusjakso::Kuukausi, true,
                                    QStringLiteral("1.1.2026")};
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    // The build stands left of the && and so runs in every round, also after a failure; a single
    // failed round leaves ok false.
    for (auto _ : s) oma.Mittaa([&] { ok = VerotiliDb_Alusta(kirjanpito().vt, syotteet).ok && ok; });
    if (!tyovahti::Varmista(s, ok, "the tax account was not computed")) return;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(suoraLaskelma);
    vertailu::Kirjaa(s, oma, sqlite);
}

void AlvVelka(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] { benchmark::DoNotOptimize(PaivakirjanAlvVelka(gTilikausiTietokanta, generoitu::PvkTaulu(3))); });
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([] {
            // The file is opened inside the timed part, since the measured call is likewise given
            // a path and not an open connection.
            vertailu::Yhteys db(gTilikausiTietokanta);
            suoraPaivakirja(db, generoitu::PvkTaulu(3).toStdString());
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void AlvVuosi(benchmark::State& s)
{
    kirjanpito();
    AsetaTallennin();
    gEiTulostinKysymysta = 0;
    // Stands in for the printer choice, so that no dialog waits for an answer; gPeruttu = 0 lets
    // the run go on as not cancelled.
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    AlvVuosiOsa osa{gTilikausiTietokanta, {}};
    bool tehty = false;
    // All twelve journals go into one part, so the yearly statement is computed from a single
    // database.
    for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) osa.taulut << generoitu::PvkTaulu(j);
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            // Calculation and printing are timed together. An empty result is not printed and
            // counts as a failure, and tehty tells about the last round.
            const auto rivit = LaskeALVvuosi(kirjanpito().istunto->db(), {osa});
            tehty = !rivit.empty() && TulostaALVvuosi(QStringLiteral("Bench Oy"), QStringLiteral("2026"), rivit);
        });
    if (!tyovahti::Varmista(s, tehty, "the year was not listed")) return;
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([] {
            vertailu::Yhteys db(gTilikausiTietokanta);
            // Only the settlement rows are read here, without the chart that suoraPaivakirja also
            // goes through.
            for (int j = 1; j <= generoitu::kPaivakirjoja; ++j)
                benchmark::DoNotOptimize(vertailu::LueKaikki(
                    db, "SELECT Debet, Kredit, Summa FROM \"" + generoitu::PvkTaulu(j).toStdString() + "\" WHERE Tunniste = 'l'"));
        });
    // The replaced printer choice and the recording printer are taken out once the measuring is
    // over, so they do not stay in force after this benchmark.
    AsetaTulostinvalinnanNayttaja(nullptr);
    AsetaTulostin(nullptr);
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(Laskelma)->Unit(benchmark::kMillisecond);
BENCHMARK(AlvVelka)->Unit(benchmark::kMillisecond);
BENCHMARK(AlvVuosi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gPaakayttaja = true;
    VuorovaikutusSkripti skripti;
    // Set before the data is built and the benchmarks run, so that questions raised by the program
    // go to the script instead of the screen.
    AsetaVuorovaikutus(&skripti);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Questions the script had no answer for are listed at the end. They do not change the exit
    // code, so a run that prints them needs a look at its figures.
    for (const QString& k : skripti.Odottamattomat()) fprintf(stderr, "odottamaton kysymys: %s\n", qPrintable(k));
    // The script is a local of main, so the pointer to it is cleared before it goes out of scope.
    AsetaVuorovaikutus(nullptr);
    AsetaAvoinIstunto(nullptr);
    return 0;
}
