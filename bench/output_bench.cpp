// The clipboard text of a journal-shaped table: 100 000 and 200 000 rows
// copied as se_RsLeikepoydalle builds it (without the system clipboard).
// The time must grow linearly with the rows.
#include "output/leikepoyta.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "paivakirjankentat.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");

std::unique_ptr<Tietokanta> LuoPaivakirja(const QString& polku, qint64 rivit)
{
    auto db = Tietokanta::Luo(polku);
    db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
    Tapahtuma t(*db);
    db->Suorita(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                    "INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                    "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                    "SELECT i / 3, '15.1.2024', 'M', 'KP' || (i % 7), 'L' || (i % 9999), 'Myyntilasku ' || i, "
                    "'Asiakas Oy', '1910', '3000', i * 1.25, '', i * 1024 FROM n"),
                {rivit});
    t.Vahvista();
    return db;
}

void BM_LeikepoydanTeksti(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("leike.qop")), state.range(0));
    qsizetype pituus = 0;
    for (auto _ : state) {
        Tietue rs(*db, kTaulu);
        const QString teksti = fe_RsLeikepoytaTeksti(rs, true);
        pituus = teksti.size();
        benchmark::DoNotOptimize(teksti.data());
    }
    state.counters["merkkeja"] = double(pituus);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeikepoydanTeksti)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
