// The clipboard text of a journal-shaped table: 100 000 and 200 000 rows
// copied as se_RsLeikepoydalle builds it (without the system clipboard).
// The time must grow linearly with the rows.
//
// The same table of 100 000 rows written as a CSV file (the save dialog
// bypassed), and printed by se_RsPaperille with its default lists through
// the PDF file printer into a temporary file and on the recording printer
// (the layout alone); the printouts report pages per second.
#include "common/globals.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "output/rstiedostot.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "paivakirjankentat.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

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

void BM_CsvTiedosto(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("csv.qop")), state.range(0));
    const QString polku = kansio.filePath(QStringLiteral("vienti.csv"));
    for (auto _ : state) {
        Tietue rs(*db, kTaulu);
        RsCsvTiedostoon(rs, polku);
    }
    state.counters["riveja"] = double(state.range(0));
    state.counters["tavuja"] = double(QFile(polku).size());
}
BENCHMARK(BM_CsvTiedosto)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pages of a PDF file: its page objects.
int PdfSivuja(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray t = f.readAll();
    return int(t.count("/Type /Page") - t.count("/Type /Pages"));
}

void Raportti(Tietokanta& db)
{
    Tietue rs(db, kTaulu);
    QString leveydet, koodit;
    se_RsPaperilleYksinkertainen(rs, QStringLiteral("Päiväkirja"), QString(), QString(), QString(), leveydet, koodit,
                                 QString(), 0, QString());
}

void BM_RaporttiPdf(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("pdf.qop")), state.range(0));
    const QString pdf = kansio.filePath(QStringLiteral("raportti.pdf"));
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    Printer().ValitseTulostin(PdfTulostimenNimi);
    int sivuja = 0;
    double sekunnit = 0;
    for (auto _ : state) {
        Printer().AsetaTulostustiedosto(pdf);
        const auto alku = std::chrono::steady_clock::now();
        Raportti(*db);
        sekunnit += std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = PdfSivuja(pdf);
    }
    gEiTulostinKysymysta = 0;
    state.counters["riveja"] = double(state.range(0));
    state.counters["sivuja"] = sivuja;
    state.counters["sivua_s"] = double(sivuja) * double(state.iterations()) / sekunnit;
}
BENCHMARK(BM_RaporttiPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RaporttiTallentimelle(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("tallennin.qop")), state.range(0));
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    qsizetype sivuja = 0;
    double sekunnit = 0;
    for (auto _ : state) {
        tallennin.Tyhjenna();
        const auto alku = std::chrono::steady_clock::now();
        Raportti(*db);
        sekunnit += std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = tallennin.Sivut().size();
    }
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    state.counters["riveja"] = double(state.range(0));
    state.counters["sivuja"] = double(sivuja);
    state.counters["sivua_s"] = double(sivuja) * double(state.iterations()) / sekunnit;
}
BENCHMARK(BM_RaporttiTallentimelle)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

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
