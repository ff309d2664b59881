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
//   VertailuRuutu    two periods (the generated one and a copy of it) and
//                    "A - B" to the screen table
//   VertailuLevyTasa the same to the fixed-width text file
//   KustpLeikeTab    the cost-centre statement of three centres over every
//                    journal row to the clipboard text
// Each prints its time beside a plain SQLite loop (vertailu.h) that reads the
// chart's month columns and writes as many rows into a file of its own; the
// comparisons read both charts in the loop, the cost centres sum the rows
// per account and centre.
#include "common/globals.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "statements/kustpajo.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tpvertailu.h"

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
    db.Suorita("CREATE TABLE t (a TEXT, b TEXT, c TEXT, d TEXT, e TEXT)");
    db.Suorita("BEGIN");
    vertailu::Lause l(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < 1000; ++i) {
        for (int k = 1; k <= 5; ++k) l.SidoPysyva(k, "Rivin teksti 1 234,56");
        l.Aja();
    }
    db.Suorita("COMMIT");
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

// The comparison: this period at 1 and its copy at 2, "A - B" at 3.
TpVertailuMaaritys VertailunMaaritys(std::vector<VertailuKausi>& kaudet)
{
    static const QString kopio = [] {
        const QString p = gTyoKansio + QStringLiteral("edellinen.qop");
        QFile::remove(p);
        kirjanpito().istunto->db().Suorita(QStringLiteral("PRAGMA wal_checkpoint"));
        QFile::copy(gTilikausiTietokanta, p);
        return p;
    }();
    kaudet = {{QStringLiteral("ainoa"), QStringLiteral("(nyt)"), gTilikausiTietokanta},
              {QStringLiteral("ainoa"), QStringLiteral("(ed)"), kopio}};
    TpVertailuMaaritys m;
    m.kaudet[0] = {QStringLiteral("ainoa"), QStringLiteral("(nyt)"), 0, generoitu::kPaivakirjoja};
    m.kaudet[1] = {QStringLiteral("ainoa"), QStringLiteral("(ed)"), 0, generoitu::kPaivakirjoja};
    m.vertailut[0] = {1, QStringLiteral("1"), QStringLiteral("2")};
    m.jarjestys = {QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, QStringLiteral("3"), {}, {}};
    m.tslOtsikot = {QStringLiteral("2026"), QStringLiteral("2025"), {}, {}, {}, QStringLiteral("Ero"), {}, {}};
    m.taseOtsikot = m.tslOtsikot;
    return m;
}

void SuoraVertailu()
{
    SuoraRuutu();
    vertailu::Yhteys db(gTyoKansio + QStringLiteral("edellinen.qop"));
    benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT * FROM Tilikartta ORDER BY Tilinumero"));
}

void Vertailu(benchmark::State& s, TpVertailuKohde kohde)
{
    kirjanpito();
    std::vector<VertailuKausi> kaudet;
    const TpVertailuMaaritys m = VertailunMaaritys(kaudet);
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    gTpAsiakirjanNimi = QStringLiteral("bench");
    const QString runko = gTyoKansio + QStringLiteral("oy26.wtr"), polku = gTyoKansio + QStringLiteral("2rinnan.txt");
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) oma.Mittaa([&] { ok = TpVertailuAja(m, kaudet, runko, kohde, polku) && ok; });
    gTpAsiakirjanNimi.clear();
    AsetaVuorovaikutus(ennen);
    if (!ok) s.SkipWithError("the comparison run failed");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraVertailu);
    vertailu::Kirjaa(s, oma, sqlite);
}

// Every journal row carries one of three cost centres.
void SuoraKustp()
{
    vertailu::Yhteys db(gTilikausiTietokanta);
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
        const std::string t = generoitu::PvkTaulu(k).toStdString();
        benchmark::DoNotOptimize(vertailu::LueKaikki(
            db, "SELECT Kustannuspaikka, Debet, SUM(Summa) FROM \"" + t + "\" GROUP BY Kustannuspaikka, Debet"));
        benchmark::DoNotOptimize(vertailu::LueKaikki(
            db, "SELECT Kustannuspaikka, Kredit, SUM(Summa) FROM \"" + t + "\" GROUP BY Kustannuspaikka, Kredit"));
    }
}

void Kustp(benchmark::State& s)
{
    kirjanpito();
    static const bool merkitty = [] {
        Tietokanta& db = kirjanpito().istunto->db();
        Tapahtuma t(db);
        for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
            db.Suorita(QStringLiteral("UPDATE %1 SET Kustannuspaikka = CASE rowid % 3 WHEN 0 THEN '10' WHEN 1 THEN '20' "
                                      "ELSE '30' END")
                           .arg(Lainaa(generoitu::PvkTaulu(k))));
        t.Vahvista();
        return true;
    }();
    (void)merkitty;
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    KustpVertailuValinnat v;
    v.paikat = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
    v.kuusta = 1;
    v.kuuhun = generoitu::kPaivakirjoja;
    v.runko = gTyoKansio + QStringLiteral("oy26.wtr");
    v.kohde = QStringLiteral("leiketab");
    v.graafit = false;
    v.yhteensa = QStringLiteral("yhteensä");
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) oma.Mittaa([&] { ok = KustpVertailu(v, gTilikausiTietokanta) && ok; });
    AsetaVuorovaikutus(ennen);
    if (!ok) s.SkipWithError("the cost-centre run failed");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraKustp);
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK_CAPTURE(Ruutu, Ruutu, false)->Name("Ruutu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ruutu, RuutuPaivittaen, true)->Name("RuutuPaivittaen")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tuloste, Paperi, QStringLiteral("paperi"))->Name("Paperi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tuloste, LevyTasa, QStringLiteral("levyTasa"))->Name("LevyTasa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vertailu, VertailuRuutu, TpVertailuKohde::Ruutu)->Name("VertailuRuutu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vertailu, VertailuLevyTasa, TpVertailuKohde::LevyTasa)
    ->Name("VertailuLevyTasa")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Kustp)->Name("KustpLeikeTab")->Unit(benchmark::kMillisecond)->Iterations(3);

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
