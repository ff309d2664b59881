// The balance work of the journals over a generated period: 1 000 accounts,
// 12 journals of 100 000 rows each.
//   KuukaudenSaldot   one month's recompute (PaivitaTamanKuunSaldot)
//   KaikkiSaldot      the whole period's recompute (PaivitaKaikkiSaldot)
//   RivinTallennus    a committed change of the last row of a 100 000-row
//                     journal with its balance upkeep and the voucher's DK
//                     difference; the median is printed as median_ms.
#include "common/globals.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "shell/tilikausitietokanta.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int kTileja = 1000;
constexpr int kPaivakirjoja = 12;
constexpr int kRiveja = 100000;

struct Kirjanpito {
    QTemporaryDir kansio;
    std::unique_ptr<Kirjanpitoistunto> istunto;

    Kirjanpito()
    {
        gJuurenPolku = kansio.path() + QLatin1Char('/');
        gYritysKansio = gJuurenPolku + QStringLiteral("BENCH");
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        QDir().mkpath(gYritysKansio);
        gTilikausiTietokanta = gTyoKansio + QStringLiteral("kausi.qop");
        LuoTilikaudenTietokanta(gTilikausiTietokanta);
        gPuuttuvatKerataan = QStringLiteral("True");
        istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
        AsetaAvoinIstunto(istunto.get());
        Tietokanta& db = istunto->db();
        {
            Tapahtuma t(db);
            for (int i = 0; i < kTileja; ++i)
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, "
                                          "Tilinavauskredit) VALUES (?, ?, 0, 0)"),
                           {QString::number(1000 + i * 7), QStringLiteral("Tili %1").arg(i)});
            t.Vahvista();
        }
        std::mt19937 g(42);
        for (int k = 1; k <= kPaivakirjoja; ++k) {
            const QString taulu = QStringLiteral("pvk%1_kuu%1").arg(k, 2, 10, QLatin1Char('0'));
            paivakirjat::Luo(*istunto, taulu);
            Tapahtuma t(db);
            const QString sql = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                               "Kredit, Summa, Rivijarjestys) VALUES (?, '1.1.2026', '', 'Selite', ?, ?, ?, ?)")
                                    .arg(Lainaa(taulu));
            const qint64 alku = db.SeuraavaAvain(taulu);
            for (int r = 0; r < kRiveja; ++r) {
                const int nro = r / 2 + 1;
                const QString tili = QString::number(1000 + int(g() % kTileja) * 7);
                const double summa = double(g() % 100000) / 100.0;
                db.Suorita(sql, {nro, r % 2 ? QStringLiteral("****") : tili, r % 2 ? tili : QStringLiteral("****"),
                                 summa, alku + qint64(r) * 1024});
            }
            t.Vahvista();
        }
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, QStringLiteral("pvk12_kuu12"));
    }
};

Kirjanpito& kirjanpito()
{
    static Kirjanpito k;
    return k;
}

void KuukaudenSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    for (auto _ : s) PaivitaTamanKuunSaldot(i, QStringLiteral("käsketty valikosta"));
}

void KaikkiSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    for (auto _ : s) PaivitaKaikkiSaldot(i, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
}

void RivinTallennus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const qint64 avain =
        i.db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM %1").arg(Lainaa(i.PvkTaulu()))).toLongLong();
    PvkRivi rivi = LueRivi(i, avain);
    gDKeroNaytto = -1;
    std::vector<double> ajat;
    int n = 0;
    for (auto _ : s) {
        const auto alku = std::chrono::steady_clock::now();
        rivi[kSumma] = double(100 + (n++ % 50));
        rivi[kDebet] = n % 2 ? QStringLiteral("1007") : QStringLiteral("1014");
        TallennaRivi(i, avain, rivi);
        benchmark::DoNotOptimize(PaivitaDKero(i, long(rivi[kTositenumero].toLongLong()), QString()));
        ajat.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count());
    }
    std::sort(ajat.begin(), ajat.end());
    if (!ajat.empty()) s.counters["median_ms"] = ajat[ajat.size() / 2];
}

BENCHMARK(KuukaudenSaldot)->Unit(benchmark::kMillisecond);
BENCHMARK(KaikkiSaldot)->Unit(benchmark::kMillisecond);
BENCHMARK(RivinTallennus)->Unit(benchmark::kMillisecond);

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
