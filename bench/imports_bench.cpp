// Reading a DOS journal file of 100,000 rows into a batch (no database):
// lines per second as items_per_second.
#include "imports/dospvk.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray SuuriPvk(int riveja)
{
    std::vector<PvkRivi> rivit;
    rivit.reserve(size_t(riveja));
    for (int i = 0; i < riveja; ++i) {
        PvkRivi r;
        r[kTositenumero] = 1 + i / 2;
        r[kPaivamaara] = QStringLiteral("%1.%2.2026").arg(1 + i % 28).arg(1 + i % 12);
        r[kKustannuspaikka] = QStringLiteral("K%1").arg(i % 7);
        r[kSelite1] = QStringLiteral("Myynti ÄÖ %1").arg(i);
        r[kDebet] = QString::number(1000 + i % 1000);
        r[kKredit] = QStringLiteral("3000");
        r[kSumma] = double(i % 100000) / 100.0;
        rivit.push_back(r);
    }
    return KirjoitaDosPvk(rivit, 4, 0);
}

void LueDosPvk100k(benchmark::State& tila)
{
    const QByteArray tiedosto = SuuriPvk(100000);
    DosPvkValinnat v;
    v.kpAlku = 1;
    v.kpPituus = 4;
    for (auto _ : tila) {
        Lukutulos t = LueDosPvk(tiedosto, QStringLiteral("suuri.pvk"), v);
        benchmark::DoNotOptimize(t);
    }
    tila.SetItemsProcessed(tila.iterations() * 100000);
}
BENCHMARK(LueDosPvk100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
