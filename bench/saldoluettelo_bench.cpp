// The balance list over the generated period (1 000 accounts with opening
// balances, 12 journals of 100 000 rows, month 12 open): to the fixed-width
// file, to the delimited file, as the TAB clipboard text (without the system
// clipboard), on the recording printer and through the PDF file printer.
// Each beside a plain SQLite loop that reads the same chart columns.
//
// The journal with account names built from the open 100 000-row journal
// (rows per second), beside a plain loop that reads the rows and writes one
// line per entry into a table of the same shape.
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
#include "printouts/tilinimipvk.h"
#include "platform/db/tietue.h"

#include "generoitukausi.h"
#include "vertailu.h"

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

// The generated period is built on the first call and then shared by every benchmark here, so what
// one of them changes in the database or settings stays for the next. main calls it once before
// the benchmarks run, which keeps the generation out of the measured times.
generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

// Preparation that runs once, whichever benchmark comes first, so a filter that picks a single
// benchmark still gets the same data. Each benchmark calls it before its timed loop.
Kirjanpitoistunto& Valmis()
{
    static bool alustettu = false;
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    if (!alustettu) {
        alustettu = true;
        Tapahtuma t(i.db());
        // The opening balances are derived from the account number, so they are the same on every
        // run. Account 1000 gets debit 1000 % 97 = 30, times 10.5 = 315.00, and credit 1000 % 89 =
        // 21, times 7.25 = 152.25.
        i.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = (CAST(Tilinumero AS INTEGER) % 97) * 10.5, "
                                      "Tilinavauskredit = (CAST(Tilinumero AS INTEGER) % 89) * 7.25"));
        t.Vahvista();
        // The settings are read, changed in one field and stored again, so the other fields keep
        // their values.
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
    // A connection of its own to the same database file, opened before the timed block so that the
    // figure covers the query alone.
    vertailu::Yhteys db(kirjanpito().istunto->Polku());
    std::string sarakkeet = "Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit";
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
        // Month columns carry two digits: k = 3 gives 03_debet and 03_kredit. The names start with
        // a digit, so SQL accepts them only in quotes.
        const std::string s = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')).toStdString();
        sarakkeet += ", \"" + s + "_debet\", \"" + s + "_kredit\"";
    }
    // Repeats until the plain loop has as many measurements as the list it is compared with.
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
    // One line per account is the least a complete list can have. On failure the benchmark returns
    // before any comparison is run or recorded.
    if (!tyovahti::Varmista(s, tyovahti::Riveja(polku) >= generoitu::kTileja, "the list was not written")) return;
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloErottimella(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    const QString polku = gYritysKansio + QStringLiteral("/saldot.csv");
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { TulostaSaldoluetteloLevylleErottimella(i, polku, QStringLiteral(";")); });
    if (!tyovahti::Varmista(s, tyovahti::Riveja(polku) >= generoitu::kTileja, "the list was not written")) return;
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloLeikeTab(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    vertailu::Ajat oma, sqlite;
    qsizetype koko = 0;
    // Counting the line breaks uses the whole text, and the count of the last round is what the
    // check below sees.
    for (auto _ : s) oma.Mittaa([&] { koko = SaldoluetteloLeikeTabTeksti(i).count(QLatin1Char('\n')); });
    if (!tyovahti::Varmista(s, koko >= generoitu::kTileja, "the list was not made")) return;
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void SaldoluetteloTallentimelle(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    Tallennin& t = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    vertailu::Ajat oma, sqlite;
    int sivuja = 0;
    for (auto _ : s) {
        oma.Mittaa([&] {
            TulostaSaldoluetteloPaperille(i);
            // Ending the job belongs to the measured time, since the list is not complete on the
            // printer before it.
            Printer().EndDoc();
        });
        // The page count is taken before the pages are emptied. Emptying them each round, outside
        // the timing, keeps pages from piling up over the iterations.
        sivuja = int(t.Sivut().size());
        t.Tyhjenna();
    }
    // No early return here: the printer settings below must be put back even when the check fails,
    // or the next benchmark would inherit them.
    tyovahti::Varmista(s, sivuja > 0, "no pages were printed");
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
            // The printer and its output file are chosen anew in every round, before the list
            // starts its job, and their cost is part of the figure.
            Printer().ValitseTulostin(PdfTulostimenNimi);
            Printer().AsetaTulostustiedosto(pdf);
            TulostaSaldoluetteloPaperille(i);
            Printer().EndDoc();
        });
    gEiTulostinKysymysta = 0;
    // A missing file has size 0 in QFileInfo, so this catches both no file and a nearly empty one.
    tyovahti::Varmista(s, QFileInfo(pdf).size() > 1000, "the PDF was not written");
    Suora(sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void TilinimetTaulukoksi(benchmark::State& s)
{
    Kirjanpitoistunto& i = Valmis();
    vertailu::Ajat oma, sqlite;
    bool tehty = true;
    // The call stands left of the && so that it runs in every round; with tehty first, one failure
    // would skip the work in the later rounds. One null result keeps tehty false to the end.
    for (auto _ : s) oma.Mittaa([&] { tehty = RsPvkstaTilinnimetSummadkt(i) != nullptr && tehty; });
    if (!tyovahti::Varmista(s, tehty, "the table was not made")) return;
    vertailu::Yhteys db(i.Polku());
    const QString apu = gYritysKansio + QStringLiteral("/suora.tmp");
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            // Each round starts without the file, so CREATE TABLE does not meet the table of the
            // round before.
            QFile::remove(apu);
            vertailu::Yhteys kohde(apu, suora::Yhteys::Tapa::Uusi);
            kohde.Suorita("CREATE TABLE P (c0 TEXT, c1 TEXT, c2 TEXT, c3 TEXT, c4 TEXT, c5 TEXT, c6 TEXT, "
                                     "c7 TEXT, c8 TEXT, c9 TEXT, Rivijarjestys INTEGER PRIMARY KEY)");
            // One transaction around all the inserts; without it SQLite would commit after every
            // row and the loop would mostly measure commits.
            kohde.Suorita("BEGIN");
            {
                vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                      "Debet, Kredit, Summa, Selite1, Selite2 FROM pvk12_kuu12 ORDER BY Rivijarjestys");
                vertailu::Lause ins(kohde, "INSERT INTO P (c0,c1,c2,c3,c4,c5,c6,c7,c8,c9) VALUES (?,?,?,?,?,?,?,?,?,?)");
                while (l.Rivi()) {
                    // Result columns count from 0 but SQL parameters from 1, so column 0 goes to
                    // parameter 1 and column 9 to parameter 10.
                    for (int c = 0; c < 10; ++c)
                        ins.SidoTeksti(c + 1, l.Teksti(c));
                    ins.Aja();
                }
            }
            kohde.Suorita("COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
    // The median is in milliseconds: 100 000 rows in 250 ms give 100 000 / 0.25 = 400 000 rows per
    // second. A zero median gives 0 instead of a division by zero.
    s.counters["riveja_s"] = oma.Mediaani() > 0 ? generoitu::kRiveja / (oma.Mediaani() / 1000.0) : 0;
}

BENCHMARK(SaldoluetteloTasavalinen)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloErottimella)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloLeikeTab)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloTallentimelle)->Unit(benchmark::kMillisecond);
BENCHMARK(SaldoluetteloPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(TilinimetTaulukoksi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is constructed, so this must come first; it
    // lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The open session is cleared while the shared period still exists; being a static, that is
    // destroyed only after main returns.
    AsetaAvoinIstunto(nullptr);
    return 0;
}
