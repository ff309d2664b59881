// The journal searches over the generated period of generoitukausi.h (12
// journals of 100 000 rows), each beside a plain SQLite loop doing the same
// reading and writing:
//   Haku/0  whole period, Selite1 contains a text on about 1 % of rows (target 1,5 s)
//   Haku/1  whole period, Selite1 contains a text on about 50 % (target 3 s;
//           the peak memory stays within 50 MB of the start: rows go to the file)
//   Haku/2  whole period, Summa contains "234,5" (target 2 s)
//   TilinHaku   the account search of the whole period, account on 10 % of rows (1 s)
//   LoytoIkkuna the found-rows window opened over the 600 000 rows of Haku/1 (100 ms)
//   DkTarkistus the debit-credit check of the whole period (2 s)
//   Kelluva/0   the floating search from the first row to the only match at row 99 999 (150 ms)
//   Kelluva/1   highlighting every match over the 100 000 rows of the open journal (300 ms)
//   SqlKysely/0 the default stored query over the open 100 000-row journal: translation,
//               read-only open, run, result copied (300 ms)
//   SqlKysely/1 SELECT * FROM [%93] of 100 000 rows into the window's recordset with the
//               sums of its number columns (800 ms)
//   SqlCsv      the CSV file of SqlKysely/1 (1 s)
#include "common/globals.h"
#include "journal/istunto.h"
#include "queries/search/dkerot.h"
#include "queries/search/formLoyto.h"
#include "queries/search/haku.h"
#include "queries/search/kelluvahaku.h"
#include "output/rstiedostot.h"
#include "platform/db/tietue.h"
#include "queries/sql/jetsql.h"
#include "platform/db/lukukysely.h"
#include "queries/sql/sqlkysely.h"
#include "queries/sql/sqltulosteet.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi& k = []() -> generoitu::Kausi& {
        static generoitu::Kausi k;
        Tietokanta& db = k.istunto->db();
        Tapahtuma t(db);
        for (int kk = 1; kk <= generoitu::kPaivakirjoja; ++kk) {
            const QString p = Lainaa(generoitu::PvkTaulu(kk));
            // Every second row has its account on the debit side; vouchers are numbered by pairs.
            db.Suorita(QStringLiteral("UPDATE %1 SET Selite1 = 'yleinen tapahtuma' WHERE Debet <> '****'").arg(p));
            db.Suorita(
                QStringLiteral("UPDATE %1 SET Selite1 = 'harvinainen' WHERE Tositenumero % 50 = 7 AND Debet <> '****'")
                    .arg(p));
            db.Suorita(
                QStringLiteral("UPDATE %1 SET Debet = '1910' WHERE Tositenumero % 5 = 2 AND Debet <> '****'").arg(p));
            if (kk == generoitu::kPaivakirjoja)
                db.Suorita(QStringLiteral("UPDATE %1 SET Selite2 = 'ainoa osuma' WHERE Rivijarjestys = "
                                          "(SELECT max(Rivijarjestys) FROM %1)")
                               .arg(p));
        }
        t.Vahvista();
        return k;
    }();
    return k;
}

// The plain loop: every journal's matching rows copied into a fresh file.
void SuoraHaku(const QString& kausi, const std::string& ehto)
{
    const QString polku = gTyoKansio + QStringLiteral("~suora.tmp");
    QFile::remove(polku);
    {
        auto luo = Tietokanta::Luo(polku);
        luo->Suorita(QStringLiteral("CREATE TABLE t (Tositenumero INTEGER, Paivamaara TEXT, Tositelaji TEXT, "
                                    "Kustannuspaikka TEXT, Laskunnumero TEXT, Selite1 TEXT, Selite2 TEXT, Debet TEXT, "
                                    "Kredit TEXT, Summa REAL, Tunniste TEXT)"));
    }
    vertailu::Yhteys db(polku);
    db.Suorita("PRAGMA synchronous=OFF");
    db.Suorita(("ATTACH DATABASE '" + kausi.toStdString() + "' AS l").c_str());
    for (int kk = 1; kk <= generoitu::kPaivakirjoja; ++kk)
        db.Suorita(("INSERT INTO t SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                               "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste FROM l.\"" +
                               generoitu::PvkTaulu(kk).toStdString() + "\" WHERE " + ehto)
                                  .c_str());
}

void Haku(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const double alussa = vertailu::HuippuMt();
    const Hakuehto ehdot[] = {{QStringLiteral("Selite1"), QStringLiteral("harvinainen")},
                              {QStringLiteral("Selite1"), QStringLiteral("yleinen")},
                              {QStringLiteral("Summa"), QStringLiteral("234,5")}};
    const std::string suorat[] = {"Selite1 LIKE '*harvinainen*'", "Selite1 LIKE '*yleinen*'",
                                  "printf('%.2f', Summa) LIKE '*234.5*'"};
    const Hakuehto& h = ehdot[s.range(0)];
    vertailu::Ajat oma, sqlite;
    qint64 n = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            const OmaValiaikainen haku = UusiHakutiedosto();
            n = HaeRivit(i, Hakualue::KokoTilikausi, h, haku.Polku());
        });
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { SuoraHaku(i.Polku(), suorat[s.range(0)]); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = double(n);
    tyovahti::Varmista(s, n > 0, "nothing was found");
    s.counters["muisti_lisays_mt"] = vertailu::HuippuMt() - alussa;
}

void TilinHaku(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    TilinHakualue alue;
    alue.kokoTilikausi = true;
    vertailu::Ajat oma, sqlite;
    qint64 n = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            const OmaValiaikainen haku = UusiHakutiedosto();
            n = HaeTilinRivit(i, QStringLiteral("1910"), alue, haku.Polku());
        });
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] { SuoraHaku(i.Polku(), "Debet = '1910' OR Kredit = '1910'"); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = double(n);
    tyovahti::Varmista(s, n > 0, "nothing was found");
}

void LoytoIkkuna(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    OmaValiaikainen haku = UusiHakutiedosto();
    const QString polku = haku.Polku();
    HaeRivit(i, Hakualue::KokoTilikausi, {QStringLiteral("Selite1"), QStringLiteral("yleinen")}, polku);
    haku.Jata();  // each window below takes it and leaves it as it closes
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            formLoyto w;
            w.NaytaTulos(OmaValiaikainen::Omaksu(polku, polku), {}, QStringLiteral(" "));
            w.show();
            QApplication::processEvents();
        });
    vertailu::Yhteys db(polku);
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] { benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT Rivijarjestys FROM hakutulos")); });
    vertailu::Kirjaa(s, oma, sqlite);
}

void DkTarkistus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    size_t n = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            n = 0;
            for (const QString& t : PaivakirjaTaulut(i.db())) n += DkErot(i.db(), t, false).size();
        });
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            for (int kk = 1; kk <= generoitu::kPaivakirjoja; ++kk)
                benchmark::DoNotOptimize(vertailu::LueKaikki(
                    db, "SELECT Tositenumero, Tositelaji, sum(Summa) FROM \"" + generoitu::PvkTaulu(kk).toStdString() +
                            "\" GROUP BY Tositenumero, Tositelaji"));
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["tositteita"] = double(n);
}

void Kelluva(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const QString t = i.PvkTaulu();
    const qint64 eka = i.db().Arvo(QStringLiteral("SELECT min(Rivijarjestys) FROM %1").arg(Lainaa(t))).toLongLong();
    vertailu::Ajat oma, sqlite;
    qint64 n = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            if (s.range(0) == 0) {
                const SqlEhto e = KelluvaEhto({QStringLiteral("Selite1"), QStringLiteral("Selite2")}, QStringLiteral("ainoa"));
                n = KelluvaHaku(i.db(), t, e, eka, true).value_or(-1);
            } else {
                n = KelluvatKaikki(i.db(), t, KelluvaEhto({QStringLiteral("Debet")}, QStringLiteral("1"))).size();
            }
        });
    vertailu::Yhteys db(i.Polku());
    const std::string sql = s.range(0) == 0 ? "SELECT Rivijarjestys FROM \"" + t.toStdString() +
                                                  "\" WHERE Selite1 LIKE '*ainoa*' OR Selite2 LIKE '*ainoa*'"
                                            : "SELECT Rivijarjestys FROM \"" + t.toStdString() +
                                                  "\" WHERE Debet LIKE '*1*' ORDER BY Rivijarjestys";
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { benchmark::DoNotOptimize(vertailu::LueKaikki(db, sql)); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["tulos"] = double(n);
}

QString SqlTeksti(int mika, const Kirjanpitoistunto& i)
{
    const QString sql = mika == 0 ? QStringLiteral("SELECT Kustannuspaikka, SUM([Summa]) AS Myynti FROM [%93] WHERE "
                                                   "Kredit = '3002' GROUP BY Kustannuspaikka ORDER BY Val('' & "
                                                   "[Kustannuspaikka])")
                                  : QStringLiteral("SELECT * FROM [%93]");
    JarjestelmaMerkit m;
    m.pvkTaulu = i.PvkTaulu();
    return KorvaaJarjestelmaMerkit(sql, m, true);
}

void SqlKysely(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const QString sql = SqlTeksti(int(s.range(0)), i);
    vertailu::Ajat oma, sqlite;
    size_t n = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            const KyselynTulos t = AjaLukukysely(i.Polku(), KaannaJetSql(sql));
            if (s.range(0) == 1) {
                auto db = TulosMuistiin(t);
                Tietue rs(*db, kTulosTaulu, TietueTyyppi::Snapshot);
                benchmark::DoNotOptimize(NumerosarakkeidenSummat(t));
            }
            n = t.rivit.size();
        });
    vertailu::Yhteys db(i.Polku());
    const std::string suora = KaannaJetSql(sql).toStdString();
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { benchmark::DoNotOptimize(vertailu::LueKaikki(db, suora)); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = double(n);
    tyovahti::Varmista(s, n > 0, "nothing was found");
}

void SqlCsv(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const KyselynTulos t = AjaLukukysely(i.Polku(), KaannaJetSql(SqlTeksti(1, i)));
    auto db = TulosMuistiin(t);
    Tietue rs(*db, kTulosTaulu, TietueTyyppi::Snapshot);
    const QString polku = gTyoKansio + QStringLiteral("tulos.csv");
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { RsCsvTiedostoon(rs, polku); });
    vertailu::Yhteys suora(i.Polku());
    const std::string sql = "SELECT * FROM \"" + i.PvkTaulu().toStdString() + "\"";
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { benchmark::DoNotOptimize(vertailu::LueKaikki(suora, sql)); });
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(Haku)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TilinHaku)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoytoIkkuna)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DkTarkistus)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kelluva)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqlKysely)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqlCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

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
