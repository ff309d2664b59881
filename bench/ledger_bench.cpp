// The month ledger over the generated period of generoitukausi.h (1 000
// accounts, 12 journals of 100 000 rows, the last one open):
//   PaakirjaTiedostoon  the ledger of the open month to the fixed-width file
//                       (target 0.5 s), beside a plain SQLite loop reading the
//                       journal and the chart once
//   PaakirjaPdf         the same ledger on paper through the PDF file printer
//                       (target 4 s), with pages per second
// Each prints the peak memory of the process (huippu_mt, target 250 MB).
#include "common/globals.h"
#include "ledger/paakirjapaperi.h"
#include "ledger/paakirjateksti.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvksarakkeet.h"

#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

// The peak resident memory in megabytes.
double HuippuMt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmHWM:")) return r.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

int PdfSivuja(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray t = f.readAll();
    return int(t.count("/Type /Page") - t.count("/Type /Pages"));
}

void SuoraLuku(Kirjanpitoistunto& i)
{
    vertailu::Yhteys db(i.Polku());
    benchmark::DoNotOptimize(vertailu::LueKaikki(
        db, "SELECT * FROM \"" + i.PvkTaulu().toStdString() + "\" ORDER BY Rivijarjestys"));
    benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT * FROM Tilikartta ORDER BY Tilinumero"));
}

void PaakirjaTiedostoon(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const PvkSarakkeet sarakkeet = PvkSarakkeetTaulusta(i.db());
    const QString polku = kirjanpito().kansio.filePath(QStringLiteral("paakirja.txt"));
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { TulostaPaakirjaLevylle(i, sarakkeet, polku); });
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { SuoraLuku(i); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = generoitu::kRiveja;
    s.counters["huippu_mt"] = HuippuMt();
}

void PaakirjaPdf(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const PvkSarakkeet sarakkeet = PvkSarakkeetTaulusta(i.db());
    const QString pdf = kirjanpito().kansio.filePath(QStringLiteral("paakirja.pdf"));
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    Printer().ValitseTulostin(PdfTulostimenNimi);
    int sivuja = 0;
    double sekunnit = 0;
    for (auto _ : s) {
        Printer().AsetaTulostustiedosto(pdf);
        const auto alku = std::chrono::steady_clock::now();
        TulostaPaakirjaPaperille(i, sarakkeet);
        Printer().EndDoc();
        sekunnit += std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = PdfSivuja(pdf);
    }
    gEiTulostinKysymysta = 0;
    s.counters["sekuntia"] = sekunnit / double(s.iterations());
    s.counters["sivuja"] = sivuja;
    s.counters["sivua_s"] = double(sivuja) * double(s.iterations()) / sekunnit;
    s.counters["huippu_mt"] = HuippuMt();
}

BENCHMARK(PaakirjaTiedostoon)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaakirjaPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
