// The month ledger over the generated period of generoitukausi.h (1 000
// accounts, 12 journals of 100 000 rows, the last one open):
//   PaakirjaTiedostoon  the ledger of the open month to the fixed-width file
//                       (target 0.5 s), beside a plain SQLite loop reading the
//                       journal and the chart once
//   PaakirjaPdf         the same ledger on paper through the PDF file printer
//                       (target 4 s), with pages per second
//   TapahtumatRuudulle  account transactions of 1910 (on every tenth row)
//                       over months 1-12, 120 000 rows, to the screen file
//                       (target 0.8 s)
//   TapahtumaIkkuna     the account transaction window opened offscreen for
//                       an account on 20 000 rows (target 100 ms median) and
//                       on all 100 000 rows of the open journal (300 ms)
//   PaakirjaKasvu       the same ledger of all accounts over a period of one
//                       journal of n rows and one of 10 n rows in the same
//                       run (n = 10 000 and 100 000), five rounds of one run
//                       of each: kasvu, the median over the rounds of the
//                       second time over the first, stays within 10.5 for
//                       ten times the rows; kasvu_cpu the same by the
//                       thread's processor time (medians cpu_ms_n,
//                       cpu_ms_10n), which a loaded machine leaves as it is
// Each prints the peak memory of the process (huippu_mt, target 250 MB), and
// fails unless the ledger listed every row (a line for each row under each of
// its accounts), the PDF has pages, the transactions were found.
#include "common/globals.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/paakirjapaperi.h"
#include "ledger/tapjakso.h"
#include "ledger/paakirjateksti.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvksarakkeet.h"

#include <QFile>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

// The generated period with dense accounts: "1930" on the starred side of
// every row, "1910" on every tenth row of every month, "1920" on every fifth
// row of the open month.
generoitu::Kausi& tiheat()
{
    static generoitu::Kausi& k = []() -> generoitu::Kausi& {
        generoitu::Kausi& k = kirjanpito();
        Tietokanta& db = k.istunto->db();
        Tapahtuma t(db);
        // The chart has no unique key: "1910" is a generated account already,
        // and a second chart row would list it twice.
        for (const char* n : {"1910", "1920", "1930"})
            db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) SELECT ?1, ?2 "
                                      "WHERE NOT EXISTS (SELECT 1 FROM Tilikartta WHERE Tilinumero = ?1)"),
                       {QString::fromLatin1(n), QStringLiteral("Tiheä")});
        for (int kk = 1; kk <= generoitu::kPaivakirjoja; ++kk) {
            const QString p = Lainaa(generoitu::PvkTaulu(kk));
            db.Suorita(QStringLiteral("UPDATE %1 SET Debet = '1930' WHERE Debet = '****'").arg(p));
            db.Suorita(QStringLiteral("UPDATE %1 SET Kredit = '1930' WHERE Kredit = '****'").arg(p));
            db.Suorita(QStringLiteral("UPDATE %1 SET Kredit = '1910' WHERE rowid % 10 = 1 AND Debet = '1930'").arg(p));
            db.Suorita(QStringLiteral("UPDATE %1 SET Debet = '1910' WHERE rowid % 10 = 6 AND Kredit = '1930'").arg(p));
            if (kk == generoitu::kPaivakirjoja) {
                // By the row's place (keys step by 1 024): one row in five,
                // the side that is not "1930".
                db.Suorita(QStringLiteral("UPDATE %1 SET Kredit = '1920' WHERE rowid / 1024 % 5 = 3 AND Debet = '1930'").arg(p));
                db.Suorita(QStringLiteral("UPDATE %1 SET Debet = '1920' WHERE rowid / 1024 % 5 = 3 AND Kredit = '1930'").arg(p));
            }
        }
        t.Vahvista();
        return k;
    }();
    return k;
}

int PdfSivuja(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray t = f.readAll();
    return int(t.count("/Type /Page") - t.count("/Type /Pages"));
}

// The rows of a journal with an account on either side.
qint64 TilillisiaRiveja(Tietokanta& db, const QString& taulu)
{
    return db.Arvo(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(coalesce(Debet, '')) <> '' OR "
                                  "trim(coalesce(Kredit, '')) <> ''")
                       .arg(Lainaa(taulu)))
        .toLongLong();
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
    if (!tyovahti::Varmista(s, tyovahti::Riveja(polku) > TilillisiaRiveja(i.db(), i.PvkTaulu()),
                            "the ledger did not list every row"))
        return;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { SuoraLuku(i); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = generoitu::kRiveja;
    s.counters["huippu_mt"] = vertailu::HuippuMt();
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
    if (!tyovahti::Varmista(s, sivuja > 0, "no pages were printed")) return;
    s.counters["sekuntia"] = sekunnit / double(s.iterations());
    s.counters["sivuja"] = sivuja;
    s.counters["sivua_s"] = double(sivuja) * double(s.iterations()) / sekunnit;
    s.counters["huippu_mt"] = vertailu::HuippuMt();
}

void TapahtumatRuudulle(benchmark::State& s)
{
    Kirjanpitoistunto& i = *tiheat().istunto;
    const PvkSarakkeet sarakkeet = PvkSarakkeetTaulusta(i.db());
    TapJaksoValinta v;
    v.tilinumerot = QStringLiteral("1910");
    v.viimeinen = generoitu::kPaivakirjoja;
    const QString polku = tiheat().kansio.filePath(QStringLiteral("~tapruu.tmp"));
    size_t riveja = 0;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            Tekstikirjoittaja f(polku);
            riveja = 0;
            TapJaksoRuuturivit(i.db(), sarakkeet, v, {QStringLiteral("Otsikko"), QString(), QString(), true},
                               [&](const QString& r) {
                                   f.Rivi(r);
                                   ++riveja;
                               });
            f.Valmis();
        });
    // Every tenth row of every month, and a line for each.
    if (!tyovahti::Varmista(s, riveja >= size_t(generoitu::kPaivakirjoja * generoitu::kRiveja / 10),
                            "the transactions were not listed"))
        return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            for (int kk = 1; kk <= generoitu::kPaivakirjoja; ++kk)
                benchmark::DoNotOptimize(vertailu::LueKaikki(
                    db, "SELECT * FROM \"" + generoitu::PvkTaulu(kk).toStdString() +
                            "\" WHERE Debet = '1910' OR Kredit = '1910' ORDER BY Rivijarjestys"));
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = double(riveja);
    s.counters["huippu_mt"] = vertailu::HuippuMt();
}

void TapahtumaIkkuna(benchmark::State& s)
{
    Kirjanpitoistunto& i = *tiheat().istunto;
    const PvkSarakkeet sarakkeet = PvkSarakkeetTaulusta(i.db());
    const QString tili = s.range(0) == 0 ? QStringLiteral("1920") : QStringLiteral("1930");
    int riveja = 0;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        oma.Mittaa([&] {
            formTilinTapahtumat w(i, tili, sarakkeet);
            w.Show();
            riveja = int(w.Tapahtumat().rivit.size());
        });
        // The rows' file is written beside the window; the next opening
        // starts when it is done, as openings do seconds apart.
        OdotaTapahtumatiedostoa();
    }
    // Every row of the open month with the account on either side: "1920"
    // stands on every fifth row, "1930" on every row.
    const qint64 tilin = i.db()
                             .Arvo(QStringLiteral("SELECT count(*) FROM %1 WHERE Debet = ?1 OR Kredit = ?1")
                                       .arg(Lainaa(i.PvkTaulu())),
                                   {tili})
                             .toLongLong();
    if (!tyovahti::Varmista(s, riveja == tilin && tilin >= (s.range(0) == 0 ? generoitu::kRiveja / 5 : generoitu::kRiveja),
                            "the window did not show the account's rows"))
        return;
    vertailu::Yhteys db(i.Polku());
    const std::string sql = "SELECT * FROM \"" + i.PvkTaulu().toStdString() + "\" WHERE Debet = '" +
                            tili.toStdString() + "' OR Kredit = '" + tili.toStdString() + "' ORDER BY Rivijarjestys";
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { benchmark::DoNotOptimize(vertailu::LueKaikki(db, sql)); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = riveja;
    s.counters["huippu_mt"] = vertailu::HuippuMt();
}

// A period of one open journal of `riveja` two-row vouchers between random
// accounts of the chart, the balances recomputed.
struct YksiKuukausi : generoitu::TyhjaKausi {
    explicit YksiKuukausi(int riveja)
    {
        Tietokanta& db = istunto->db();
        const QString taulu = generoitu::PvkTaulu(1);
        paivakirjat::Luo(*istunto, taulu);
        std::mt19937 g(7);
        Tapahtuma t(db);
        const QString sql = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                           "Kredit, Summa, Rivijarjestys) VALUES (?, '1.1.2026', '', 'Selite', ?, ?, ?, ?)")
                                .arg(Lainaa(taulu));
        const qint64 alku = db.SeuraavaAvain(taulu);
        for (int r = 0; r < riveja; ++r)
            db.Suorita(sql, {r / 2 + 1, generoitu::Tilinumero(int(g() % generoitu::kTileja)),
                             generoitu::Tilinumero(int(g() % generoitu::kTileja)), double(g() % 100000) / 100.0,
                             alku + qint64(r) * 1024});
        t.Vahvista();
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, taulu);
    }
};

// The processor time of the thread in milliseconds: on a loaded machine the
// wall-clock time of a run says more about the other processes than about
// the run, while the ledger's own work shows in its processor time.
double SaikeenMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Mediaani(std::vector<double> t)
{
    if (t.empty()) return 0;
    std::nth_element(t.begin(), t.begin() + long(t.size() / 2), t.end());
    return t[t.size() / 2];
}

void PaakirjaKasvu(benchmark::State& s)
{
    constexpr int kKierroksia = 5;
    const int koot[2] = {int(s.range(0)), int(s.range(0)) * 10};
    // Each round's wall-clock and processor times of the two sizes.
    std::vector<double> ms[2], cpu[2];
    bool ok = true;
    for (auto _ : s) {
        // Both periods first, then their runs in turn: a machine that speeds
        // up or slows down during the benchmark moves both sizes alike.
        std::unique_ptr<YksiKuukausi> kaudet[2] = {std::make_unique<YksiKuukausi>(koot[0]),
                                                  std::make_unique<YksiKuukausi>(koot[1])};
        for (int n = 0; n < kKierroksia; ++n)
            for (int k = 0; k < 2; ++k) {
                Kirjanpitoistunto& i = *kaudet[k]->istunto;
                const PvkSarakkeet sarakkeet = PvkSarakkeetTaulusta(i.db());
                const QString polku = kaudet[k]->kansio.filePath(QStringLiteral("paakirja.txt"));
                const double alku = SaikeenMs();
                vertailu::Ajat aika;
                aika.Mittaa([&] { TulostaPaakirjaLevylle(i, sarakkeet, polku); });
                cpu[k].push_back(SaikeenMs() - alku);
                ms[k].push_back(aika.Mediaani());
                // Each row under both its accounts (once where both sides name the same one).
                ok = ok && tyovahti::Riveja(polku) > qint64(koot[k]) * 19 / 10;
            }
    }
    if (!tyovahti::Varmista(s, ok, "the ledger did not list every row")) return;
    // The growth of a round is its larger run over its smaller, measured
    // one after the other: the machine's own changes of pace between rounds
    // (on a shared machine up to one and a half times) do not enter it.
    std::vector<double> kasvu, kasvuCpu;
    for (size_t n = 0; n < ms[0].size(); ++n) {
        if (ms[0][n] > 0) kasvu.push_back(ms[1][n] / ms[0][n]);
        if (cpu[0][n] > 0) kasvuCpu.push_back(cpu[1][n] / cpu[0][n]);
    }
    s.counters["ms_n"] = Mediaani(ms[0]);
    s.counters["ms_10n"] = Mediaani(ms[1]);
    s.counters["kasvu"] = Mediaani(kasvu);
    s.counters["cpu_ms_n"] = Mediaani(cpu[0]);
    s.counters["cpu_ms_10n"] = Mediaani(cpu[1]);
    s.counters["kasvu_cpu"] = Mediaani(kasvuCpu);
    s.counters["huippu_mt"] = vertailu::HuippuMt();
}

BENCHMARK(PaakirjaTiedostoon)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaakirjaPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TapahtumatRuudulle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TapahtumaIkkuna)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
// Last: its periods take over the open session while they run.
BENCHMARK(PaakirjaKasvu)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
