// The balance list over the generated period (1 000 accounts with opening
// balances, 12 journals of 100 000 rows, month 12 open): to the fixed-width
// file, to the delimited file, as the TAB clipboard text (without the system
// clipboard), on the recording printer and through the PDF file printer.
// Each beside a plain SQLite loop that reads the same chart columns.
//
// The print-time recompute of the month is switched off in the company's
// balance-update settings, so the figures are the list's own; the recompute
// is measured by journal_bench.
#include "common/globals.h"
#include "journal/saldopaivitys.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "printouts/saldoluettelo.h"

#include "generoitukausi.h"
#include "vertailu.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

Kirjanpitoistunto& Valmis()
{
    static bool alustettu = false;
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    if (!alustettu) {
        alustettu = true;
        Tapahtuma t(i.db());
        i.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = (CAST(Tilinumero AS INTEGER) % 97) * 10.5, "
                                      "Tilinavauskredit = (CAST(Tilinumero AS INTEGER) % 89) * 7.25"));
        t.Vahvista();
        Saldonpaivitysasetukset a = LueSaldonpaivitysasetukset();
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
        gYrityksenNimi = QStringLiteral("Bench Oy");
    }
    return i;
}

// The plain loop: the chart's columns up to month 12, every value read.
void Suora(vertailu::Ajat& sqlite, size_t kertoja)
{
    vertailu::Yhteys db(kirjanpito().istunto->Polku());
    std::string sarakkeet = "Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit";
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
        const std::string s = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')).toStdString();
        sarakkeet += ", \"" + s + "_debet\", \"" + s + "_kredit\"";
    }
    while (sqlite.Maara() < kertoja)
        sqlite.Mittaa([&] {
            benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT " + sarakkeet + " FROM Tilikartta ORDER BY Tilinumero"));
        });
}

void SaldoluetteloTasavalinen(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    const QString polku = gYritysKansio + QStringLiteral("/saldot.txt");
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { TulostaSaldoluetteloLevylle(i, polku); });
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloErottimella(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    const QString polku = gYritysKansio + QStringLiteral("/saldot.csv");
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { TulostaSaldoluetteloLevylleErottimella(i, polku, QStringLiteral(";")); });
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloLeikeTab(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { benchmark::DoNotOptimize(SaldoluetteloLeikeTabTeksti(i).size()); });
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloTallentimelle(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    Tallennin& t = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        oma.Mittaa([&] {
            TulostaSaldoluetteloPaperille(i);
            Printer().EndDoc();
        });
        t.Tyhjenna();
    }
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloPdf(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    const QString pdf = gYritysKansio + QStringLiteral("/saldot.pdf");
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            Printer().ValitseTulostin(PdfTulostimenNimi);
            Printer().AsetaTulostustiedosto(pdf);
            TulostaSaldoluetteloPaperille(i);
            Printer().EndDoc();
        });
    gEiTulostinKysymysta = 0;
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(SaldoluetteloTasavalinen)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloErottimella)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloLeikeTab)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloTallentimelle)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AsetaAvoinIstunto(nullptr);
    return 0;
}
