// The company list over a data root of 1,000 companies, listed as a named
// user: every folder's access list is read and unscrambled, every name read
// from "perus.oma"; a tenth of the companies have no name there and take it
// from their period database on the first listing (then from "perus.oma").
#include "common/globals.h"
#include "company/kirjautuminen.h"
#include "company/tilikausitietokanta.h"
#include "company/yritysluettelo.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "tyovahti.h"

namespace {

constexpr int kYrityksia = 1000;

struct Juuri {
    QTemporaryDir dir;
    QString juuri;
    Juuri()
    {
        juuri = dir.path() + QLatin1Char('/');
        gJuurenPolku = juuri;
        KirjoitaTeksti(juuri + QStringLiteral("kirjautuminen.oma"),
                       QStringLiteral("Sekoitusavain = k7m2p9x4q1z\r\nAlkutavu = 91\r\nAloitusarvo = 4718230956\r\n"
                                      "EiSalasanaa = eisalasanaamitaan\r\nKaikille = kaikille auki\r\n"));
        const KirjautumisArvot a = LueKirjautumisArvot();
        const QString malli = juuri + QStringLiteral("malli.qop");
        LuoTilikaudenTietokanta(malli);
        for (int i = 0; i < kYrityksia; ++i) {
            const QString kansio = juuri + QStringLiteral("y%1").arg(i, 4, 10, QLatin1Char('0'));
            QDir().mkpath(kansio);
            const QByteArray oikeus = (i % 3 == 0 ? SekoitaRivi(a.kaikille, a) : SekoitaRivi(QStringLiteral("muu"), a)) +
                                      "\r\n" + SekoitaRivi(QStringLiteral("anna"), a) + "\r\n";
            KirjoitaTavut(kansio + QStringLiteral("/muutieto.oma"), oikeus);
            if (i % 10 == 0) {
                QFile::copy(malli, kansio + QStringLiteral("/kausi2025.qop"));
                Tietokanta::Avaa(kansio + QStringLiteral("/kausi2025.qop"))
                    ->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi) VALUES (?)"),
                              {QStringLiteral("Kantanimi %1").arg(i)});
                KirjoitaTeksti(kansio + QStringLiteral("/perus.oma"), QStringLiteral("txtTieto(3) = 1234567-8\r\n"));
            } else {
                KirjoitaTeksti(kansio + QStringLiteral("/perus.oma"),
                               QStringLiteral("txtTieto(0) = Yritys %1 Oy\r\ntxtTieto(3) = 1234567-8\r\n").arg(i));
            }
        }
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("anna");
    }
    // Takes the written-back names away again, so the next listing reads the databases.
    void Nollaa()
    {
        for (int i = 0; i < kYrityksia; i += 10)
            KirjoitaTeksti(juuri + QStringLiteral("y%1/perus.oma").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("txtTieto(3) = 1234567-8\r\n"));
    }
};

void BM_YritysluetteloNimetyllaKayttajalla(benchmark::State& state)
{
    Juuri j;
    const bool ensimmainen = state.range(0) != 0;
    qsizetype n = 0;
    for (auto _ : state) {
        if (ensimmainen) {
            state.PauseTiming();
            j.Nollaa();
            state.ResumeTiming();
        }
        n = LataaYritysluettelo().size();
    }
    if (n != kYrityksia)
        state.SkipWithError("not every company was listed");
    state.counters["yrityksia"] = static_cast<double>(n);
}
BENCHMARK(BM_YritysluetteloNimetyllaKayttajalla)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
