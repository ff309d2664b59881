// The statement of the open period over the generated period of
// generoitukausi.h (1 000 accounts, 12 journals of 100 000 rows, balances
// current, pvk12_kuu12 open) with the shipped frame "oy26.wtr", whose
// account ranges cover the generated accounts.
//   Ruutu            frame file to the filled screen table "tpruutu.tmp":
//                    chart load, engine, zero rows; the month's balances as
//                    they stand
//   RuutuPaivittaen  the same with the month's balances recomputed first
//   Paperi           the same to the recording printer (page frame, layout,
//                    every row measured and placed), the job ended
//   LevyTasa         the same to the fixed-width text file
// Each prints its time beside a plain SQLite loop (vertailu.h) that reads the
// chart's month columns and writes as many rows into a file of its own.
#include "common/globals.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    static const bool valmis = [] {
        const QString runko = gTyoKansio + QStringLiteral("oy26.wtr");
        QFile::remove(runko);
        QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), runko);
        k.istunto->db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, Tilirunko) VALUES ('Bench Oy', 'oy26.wtr')"));
        gTpAlaKysy = true;
        gTslOtsikko = QStringLiteral("2026");
        gTaseOtsikko = QStringLiteral("31.12.2026");
        return true;
    }();
    (void)valmis;
    return k;
}

void AsetaPaivitys(bool paalla)
{
    Saldonpaivitysasetukset a = LueSaldonpaivitysasetukset();
    a.tamaTulostus = paalla;
    TallennaSaldonpaivitysasetukset(a);
}

// The plain loop: the chart's numbers and month columns read in account
// order, then one text row per frame row written into a new file.
void SuoraRuutu()
{
    {
        vertailu::Yhteys db(gTilikausiTietokanta);
        std::string sarakkeet = "Tilinumero, Tilinavausdebet, Tilinavauskredit";
        for (int m = 1; m <= generoitu::kPaivakirjoja; ++m) {
            char n[3];
            std::snprintf(n, sizeof n, "%02d", m);
            sarakkeet += std::string(", \"") + n + "_debet\", \"" + n + "_kredit\"";
        }
        benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT " + sarakkeet + " FROM Tilikartta ORDER BY Tilinumero"));
    }
    const QString polku = gTyoKansio + QStringLiteral("suora.tmp");
    QFile::remove(polku);
    {
        QFile tyhja(polku);   // an empty file is an empty database
        tyhja.open(QIODevice::WriteOnly);
    }
    vertailu::Yhteys db(polku);
    vertailu::Suorita(db, "CREATE TABLE t (a TEXT, b TEXT, c TEXT, d TEXT, e TEXT)");
    vertailu::Suorita(db, "BEGIN");
    vertailu::Lause l(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < 1000; ++i) {
        for (int k = 1; k <= 5; ++k) sqlite3_bind_text(l, k, "Rivin teksti 1 234,56", -1, SQLITE_STATIC);
        l.Aja();
    }
    vertailu::Suorita(db, "COMMIT");
}

void Ruutu(benchmark::State& s, bool paivittaen)
{
    kirjanpito();
    AsetaPaivitys(paivittaen);
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { TpKuluvaKausi(QStringLiteral("ruutu")); });
    if (gTulostusAloitettu != 0) s.SkipWithError("the statement run failed");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraRuutu);
    vertailu::Kirjaa(s, oma, sqlite);
}

// The statement of the period to paper or to the fixed-width file; boxes
// (the balance check) are answered without showing them.
void Tuloste(benchmark::State& s, const QString& kohde)
{
    kirjanpito();
    AsetaPaivitys(false);
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    Tallennin& t = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    gTpAsiakirjanNimi = QStringLiteral("bench");   // the text file is left unshown
    const QString polku = gTyoKansio + QStringLiteral("tsltase.txt");
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        t.Tyhjenna();
        if (kohde == QLatin1String("levyTasa")) skripti.ValitseTallennettava(polku);
        oma.Mittaa([&] {
            TpKuluvaKausi(kohde);
            if (kohde == QLatin1String("paperi")) Printer().EndDoc();
        });
        ok = ok && gTulostusAloitettu == 0 &&
             (kohde == QLatin1String("levyTasa") ? QFile::exists(polku) : !t.Sivut().isEmpty());
    }
    gEiTulostinKysymysta = 0;
    gTpAsiakirjanNimi.clear();
    AsetaTulostin(nullptr);
    AsetaVuorovaikutus(ennen);
    if (!ok) s.SkipWithError("the statement run failed");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraRuutu);
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK_CAPTURE(Ruutu, Ruutu, false)->Name("Ruutu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ruutu, RuutuPaivittaen, true)->Name("RuutuPaivittaen")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tuloste, Paperi, QStringLiteral("paperi"))->Name("Paperi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tuloste, LevyTasa, QStringLiteral("levyTasa"))->Name("LevyTasa")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
