// The data grid over a journal of 100,000 rows: opening it, going to its
// end and paging through it, painted on the offscreen platform.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "paivakirjankentat.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "tyovahti.h"

namespace {

// Times a data grid over one shared table of generated rows. The table is built on first use and
// then reused by both benchmarks, which only read it. One benchmark times opening the grid and
// jumping to its end, the other single jumps in a grid that is already open.
constexpr int kRiveja = 100000;

Tietokanta& Kirjanpito()
{
    // Declared before db, so it is destroyed after it: the database closes before its folder is
    // removed.
    static QTemporaryDir kansio;
    static std::unique_ptr<Tietokanta> db = [] {
        auto d = Tietokanta::Luo(kansio.filePath(QStringLiteral("kausi.qop")));
        d->LuoTaulu(QStringLiteral("Paivakirja"), PaivakirjanKentat(), true);
        // x runs from 1 to kRiveja, and integer division pairs the rows: x = 2 and 3 both get
        // voucher 1, while x = 1 gets 0.
        d->Suorita(QStringLiteral(
                       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                       "INSERT INTO Paivakirja (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa) "
                       "SELECT x / 2, '1.2.2024', 'M', 'Myynti ' || x, '1910', '3000', x * 1.25 FROM n"),
                   {kRiveja});
        return d;
    }();
    return *db;
}

void Sarakkeet(DataGrid& grid)
{
    const char* kentat[] = {"Tositenumero", "Paivamaara", "Tositelaji", "Kustannuspaikka", "Laskunnumero", "Selite1",
                            "Selite2", "Debet", "Kredit", "Summa", "Tunniste"};
    for (const char* k : kentat) grid.LisaaSarake(QString::fromLatin1(k), QString::fromLatin1(k), 1000);
    // Indexes follow the order of kentat, counted from zero: 9 is Summa, 10 is Tunniste.
    grid.Columns(9).SetNumberFormat(QStringLiteral("### ### ##0.00"));
    grid.Columns(10).SetVisible(false);
    grid.resize(1000, 600);
}

void BM_GridAvaaJaVieritaLoppuun(benchmark::State& state)
{
    // Fetched before the loop, so filling the table is not timed.
    Tietokanta& db = Kirjanpito();
    for (auto _ : state) {
        Tietue rs(db, QStringLiteral("Paivakirja"));
        DataGrid grid;
        Sarakkeet(grid);
        grid.AsetaTietue(&rs);
        grid.show();
        // grab() renders the widget at once, so painting is part of the measured time.
        benchmark::DoNotOptimize(grid.grab());
        grid.SiirryRiville(grid.model()->rowCount() - 1);
        benchmark::DoNotOptimize(grid.grab());
        if (grid.RiviIndeksi() != kRiveja) state.SkipWithError("ei päässyt loppuun");
    }
}
BENCHMARK(BM_GridAvaaJaVieritaLoppuun)->Unit(benchmark::kMillisecond);

void BM_GridSivuittain(benchmark::State& state)
{
    Tietokanta& db = Kirjanpito();
    Tietue rs(db, QStringLiteral("Paivakirja"));
    DataGrid grid;
    Sarakkeet(grid);
    grid.AsetaTietue(&rs);
    grid.show();
    int rivi = 0;
    for (auto _ : state) {
        // 997 shares no factor with 100000, so every row comes up once before any repeats; after
        // 99700 the next is 697.
        rivi = (rivi + 997) % kRiveja;
        grid.SiirryRiville(rivi);
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_GridSivuittain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed; a platform already chosen in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
