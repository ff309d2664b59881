// The journal printouts over the generated period of generoitukausi.h
// (1 000 accounts, 12 journals of 100 000 rows, pvk12_kuu12 open):
//   PvkTasavalinen   the open journal to the fixed-width file
//   PvkErotin        the open journal to the ";"-delimited file
//   PvkTallentimelle the open journal on paper to the recording printer
//   PvkPdf           the open journal on paper to "PDF-tiedosto" (one run)
//   KausiTasavalinen the whole period (1.2 million rows) to the fixed-width file
//   KausiTarkastus   the whole period as the audit export
//   KausiTallentimelle the whole period on paper to the recording printer
//   KausiPdf         the whole period on paper to "PDF-tiedosto" (one run)
// The file writers print their time beside a plain SQLite loop that reads
// the same columns in the same order and writes one line per row
// (vertailu.h); every benchmark prints rows, pages, seconds and rates.
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "printouts/pvkpaperille.h"
#include "printouts/pvksarakkeet.h"
#include "printouts/pvktab.h"
#include "printouts/pvkteksti.h"
#include "printouts/tarkastusvienti.h"
#include "printouts/vuodenpvkpaperille.h"
#include "printouts/vuodenpvkteksti.h"

#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// Built on the first call and kept for the rest of the process, so all the benchmarks here share
// one period. Each calls it before its clock starts, which keeps the generating out of the
// figures; later calls inside a timed lambda only fetch the reference.
generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

// The plain loop: the ten fields in entry order, one text line per row.
void SuoraTiedosto(const QString& polku, const QString& tiedosto)
{
    vertailu::Yhteys db(polku);
    // Binary mode keeps the "\r\n" written below as two bytes on every platform.
    std::FILE* f = std::fopen(QFile::encodeName(tiedosto).constData(), "wb");
    vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                          "Selite2, Debet, Kredit, Summa FROM \"pvk12_kuu12\" ORDER BY Rivijarjestys");
    while (l.Rivi()) {
        for (int i = 0; i < 10; ++i) {
            const auto* t = l.Teksti(i);
            // A null pointer, which fputs must not be given, becomes an empty field, so each line
            // still has its ten separators.
            std::fputs(t ? t : "", f);
            std::fputc(';', f);
        }
        std::fputs("\r\n", f);
    }
    std::fclose(f);
}

// Times `kirjoita`, checks its file, then runs the plain loop until it has as many measurements as
// the writer. Both write the same path, so neither may run while the other's output is still
// needed.
void Tiedostoon(benchmark::State& s, const std::function<bool(const QString&)>& kirjoita)
{
    generoitu::Kausi& k = kirjanpito();
    const QString tiedosto = k.kansio.filePath(QStringLiteral("pvk.txt"));
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            if (!kirjoita(tiedosto))
                s.SkipWithError("kirjoitus epäonnistui");
        });
    // Has to come before the plain loop, which overwrites the file and would make the check pass
    // on its own lines. The test is a lower bound, so lines beyond the rows, such as headings, do
    // not fail it.
    if (!tyovahti::Varmista(s, tyovahti::Riveja(tiedosto) >= generoitu::kRiveja, "the journal's rows were not written"))
        return;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { SuoraTiedosto(k.istunto->Polku(), tiedosto); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = generoitu::kRiveja;
    s.counters["sekuntia"] = oma.Mediaani() / 1000;
    // The median is in milliseconds: 100 000 rows in 250 ms give 100 000 / 0.25 = 400 000 rows a
    // second.
    s.counters["rivia_s"] = generoitu::kRiveja / (oma.Mediaani() / 1000);
}

void PvkTasavalinen(benchmark::State& s)
{
    Tiedostoon(s, [](const QString& t) { return TulostaPaivakirjaLevylle(*kirjanpito().istunto, PvkSarakkeetNyt(), t); });
}

void PvkErotin(benchmark::State& s)
{
    Tiedostoon(s, [](const QString& t) {
        return TulostaPaivakirjaLevylleErottimella(*kirjanpito().istunto, PvkSarakkeetNyt(), t, QStringLiteral(";"));
    });
}

// Counts page objects by their text. "/Type /Page" also matches the start of "/Type /Pages", the
// page tree's nodes, so those are taken off: three pages under one node give 4 - 1 = 3. This
// relies on the objects being uncompressed and spaced exactly so. A file that cannot be opened
// gives 0, which Sivut reports as a failure.
int PdfSivuja(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray t = f.readAll();
    return int(t.count("/Type /Page") - t.count("/Type /Pages"));
}

// The counters are set even when the page check fails. "riveja" is the size of one journal here;
// the whole-period benchmarks replace it after the call.
void Sivut(benchmark::State& s, int sivuja, double sekunnit)
{
    tyovahti::Varmista(s, sivuja > 0, "no pages were printed");
    s.counters["riveja"] = generoitu::kRiveja;
    s.counters["sivuja"] = sivuja;
    s.counters["sekuntia"] = sekunnit;
    s.counters["sivua_s"] = sekunnit > 0 ? sivuja / sekunnit : 0;
}

void PvkTallentimelle(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    int sivuja = 0;
    vertailu::Ajat oma;
    for (auto _ : s) {
        // Done before each round and outside the timing, so the count below is that of the last
        // round and not a running sum.
        tallennin.Tyhjenna();
        oma.Mittaa([&] {
            TulostaPaivakirjaPaperille(i, PvkSarakkeetNyt());
            // Ending the document belongs to the measured time.
            Printer().EndDoc();
        });
        sivuja = int(tallennin.Sivut().size());
    }
    gEiTulostinKysymysta = 0;
    // The recorder is not touched after this; the page count was already copied out in the loop.
    AsetaTulostin(nullptr);
    Sivut(s, sivuja, oma.Mediaani() / 1000);
}

void PvkPdf(benchmark::State& s)
{
    generoitu::Kausi& k = kirjanpito();
    const QString pdf = k.kansio.filePath(QStringLiteral("pvk.pdf"));
    // The recorder must not be in place here, as the pages have to reach a real PDF file.
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    Printer().ValitseTulostin(PdfTulostimenNimi);
    double sekunnit = 0;
    int sivuja = 0;
    for (auto _ : s) {
        // Names the output file ahead of the clock.
        Printer().AsetaTulostustiedosto(pdf);
        const auto alku = std::chrono::steady_clock::now();
        TulostaPaivakirjaPaperille(*k.istunto, PvkSarakkeetNyt());
        Printer().EndDoc();
        sekunnit = std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        // Read only after EndDoc, when the file is complete, and after the clock has stopped.
        sivuja = PdfSivuja(pdf);
    }
    gEiTulostinKysymysta = 0;
    Sivut(s, sivuja, sekunnit);
}

// 100 000 rows in 12 journals make 1 200 000.
constexpr double kKaudenRivit = double(generoitu::kRiveja) * generoitu::kPaivakirjoja;

// Like Tiedostoon, but with no plain loop beside it: only the writer's own time and rate are
// reported.
void Kaudelta(benchmark::State& s, const std::function<bool(const QString&)>& kirjoita)
{
    generoitu::Kausi& k = kirjanpito();
    const QString tiedosto = k.kansio.filePath(QStringLiteral("kausi.txt"));
    vertailu::Ajat oma;
    for (auto _ : s)
        oma.Mittaa([&] {
            if (!kirjoita(tiedosto))
                s.SkipWithError("kirjoitus epäonnistui");
        });
    if (!tyovahti::Varmista(s, tyovahti::Riveja(tiedosto) >= qint64(kKaudenRivit), "the year's rows were not written"))
        return;
    s.counters["riveja"] = kKaudenRivit;
    s.counters["sekuntia"] = oma.Mediaani() / 1000;
    s.counters["rivia_s"] = kKaudenRivit / (oma.Mediaani() / 1000);
}

void KausiTasavalinen(benchmark::State& s)
{
    Kaudelta(s, [](const QString& t) { return KokoVuodenPvkLevylle(*kirjanpito().istunto, PvkSarakkeetNyt(), t); });
}

void KausiTarkastus(benchmark::State& s)
{
    // Unlike the other writers, the audit export is not given the column settings.
    Kaudelta(s, [](const QString& t) { return KokoVuodenPvkLevyErotinACL(*kirjanpito().istunto, t, QStringLiteral(";")); });
}

void KausiTallentimelle(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    int sivuja = 0;
    vertailu::Ajat oma;
    for (auto _ : s) {
        tallennin.Tyhjenna();
        oma.Mittaa([&] { KokoVuodenPvkPaperille(i, PvkSarakkeetNyt()); });
        sivuja = int(tallennin.Sivut().size());
    }
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    Sivut(s, sivuja, oma.Mediaani() / 1000);
    // Must follow Sivut, which has just set this counter to the rows of one journal.
    s.counters["riveja"] = kKaudenRivit;
}

void KausiPdf(benchmark::State& s)
{
    generoitu::Kausi& k = kirjanpito();
    const QString pdf = k.kansio.filePath(QStringLiteral("kausi.pdf"));
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    Printer().ValitseTulostin(PdfTulostimenNimi);
    // Answers the request for an output file with a fixed path, so the run needs nobody to choose
    // one. The lambda holds `pdf` by reference, so it must be removed before this function
    // returns.
    AsetaTulostustiedostonKysyja([&](const QString&) { return pdf; });
    double sekunnit = 0;
    int sivuja = 0;
    for (auto _ : s) {
        const auto alku = std::chrono::steady_clock::now();
        KokoVuodenPvkPaperille(*k.istunto, PvkSarakkeetNyt());
        sekunnit = std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = PdfSivuja(pdf);
    }
    AsetaTulostustiedostonKysyja(nullptr);
    gEiTulostinKysymysta = 0;
    Sivut(s, sivuja, sekunnit);
    s.counters["riveja"] = kKaudenRivit;
}

// A fixed iteration count turns off the library's own search for one; three rounds give the median
// something to choose from, while the long runs are done once.
BENCHMARK(PvkTasavalinen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PvkErotin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PvkTallentimelle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PvkPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KausiTasavalinen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KausiTarkastus)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KausiTallentimelle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KausiPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when the application object is constructed, so it is set first. A
    // platform chosen by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
