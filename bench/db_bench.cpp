// The database layer on journals of the sizes a busy company keeps:
// appending rows through the recordset, walking a large journal reading every
// field, and placing rows in the middle of a journal.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "paivakirjankentat.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");

// A journal of `rivit` rows written by one statement. `vali` is the step
// between order keys: 1024 as the recordset appends, 1 for keys with no gaps.
std::unique_ptr<Tietokanta> LuoPaivakirja(const QString& polku, qint64 rivit, qint64 vali)
{
    auto db = Tietokanta::Luo(polku);
    db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
    Tapahtuma t(*db);
    db->Suorita(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                    "INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                    "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                    "SELECT i / 3, '15.1.2024', 'M', 'KP' || (i % 7), 'L' || (i % 9999), 'Myyntilasku ' || i, "
                    "'Asiakas Oy', '1910', '3000', i * 1.25, '', i * ?2 FROM n"),
                {rivit, vali});
    t.Vahvista();
    return db;
}

void BM_LisaaRivejaTietueella(benchmark::State& state)
{
    const int rivit = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir kansio;
        auto db = Tietokanta::Luo(kansio.filePath(QStringLiteral("lisays.qop")));
        db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
        state.ResumeTiming();
        {
            Tapahtuma t(*db);
            Tietue rs(*db, kTaulu);
            for (int i = 0; i < rivit; ++i) {
                rs.AddNew();
                rs.AsetaArvo(0, i / 3);
                rs.AsetaArvo(1, QStringLiteral("15.1.2024"));
                rs.AsetaArvo(2, QStringLiteral("M"));
                rs.AsetaArvo(3, QStringLiteral("KP1"));
                rs.AsetaArvo(4, QStringLiteral("L123"));
                rs.AsetaArvo(5, QStringLiteral("Myyntilasku"));
                rs.AsetaArvo(6, QStringLiteral("Asiakas Oy"));
                rs.AsetaArvo(7, QStringLiteral("1910"));
                rs.AsetaArvo(8, QStringLiteral("3000"));
                rs.AsetaArvo(9, i * 1.25);
                rs.AsetaArvo(10, QString());
                rs.Update();
            }
            t.Vahvista();
        }
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(rivit) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LisaaRivejaTietueella)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KayPaivakirjaLapi(benchmark::State& state)
{
    const qint64 rivit = state.range(0);
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("lapikaynti.qop")), rivit, 1024);
    double summa = 0;
    for (auto _ : state) {
        // Opening is timed too: it reads the keys of every row.
        Tietue rs(*db, kTaulu, TietueTyyppi::Taulu);
        const int kentat = rs.KenttienMaara();
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int k = 0; k < kentat; ++k) benchmark::DoNotOptimize(rs.Arvo(k));
            summa += rs.Arvo(9).toDouble();
        }
    }
    benchmark::DoNotOptimize(summa);
    state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(rivit) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KayPaivakirjaLapi)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten rows in the middle of a journal: with the gaps that appending leaves
// (vali 1024), and with keys that have no gaps, so that every insertion
// moves the keys of the rows after it (vali 1).
void BM_LisaaKeskelle(benchmark::State& state)
{
    const qint64 rivit = state.range(0);
    const qint64 vali = state.range(1);
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("keskelle.qop")), rivit, vali);
    qint64 paikka = rivit / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db->LisaaRivit(kTaulu, paikka, 10));
        paikka += 37;  // the user inserts further down the journal each time
    }
    state.counters["rivit/s"] = benchmark::Counter(10.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LisaaKeskelle)->Args({100000, 1024})->Args({100000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
