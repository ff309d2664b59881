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
// The searches over periods of 10 000, 100 000 and 1 000 000 rows (the first
// argument) in the open month's journal, with an older period of a tenth of
// the rows beside it in the company folder, as the menu items run them (the
// second argument):
//   Kausihaku/n/0  all periods, Selite1 contains "Selite 1" (about 11 % of
//                  the rows), sorted by date and voucher number
//   Kausihaku/n/1  the whole open period, Summa contains "12,3"
// each beside one plain INSERT … SELECT with the same condition over the
// same tables (for all periods the same ORDER BY) into a fresh file, in the
// same run (oma_ms, sqlite_ms, suhde), with its peak memory (huippu_mt) and
// the digest of the found rows checked against the reference (TAMLOR_VIITE=1
// prints the digests instead).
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

#include "company/tilikausitietokanta.h"
#include "journal/paivakirjat.h"
#include "platform/db/valmislause.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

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


// The open period of `riveja` rows (one month's journal, the dates over the
// month) and an older period "vanha.qop" of a tenth of them, dated 2025.
struct Kaudet : generoitu::YhdenKuunKausi {
    explicit Kaudet(int riveja) : YhdenKuunKausi(riveja, QStringLiteral("pvk01_tammikuu"), false)
    {
        const QString vanha = gTyoKansio + QStringLiteral("vanha.qop");
        LuoTilikaudenTietokanta(vanha);
        auto db = Tietokanta::Avaa(vanha);
        paivakirjat::LuoTaulu(*db, QStringLiteral("pvk01_tammikuu"));
        std::mt19937 g(7);
        Tapahtuma t(*db);
        ValmisLause l(*db, QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Selite1, "
                                          "Debet, Kredit, Summa) VALUES (?, ?, '', ?, ?, ?, ?)"));
        for (int r = 0; r < riveja / 10; ++r) {
            const int nro = r / 2 + 1;
            // Every hundredth voucher has a date that is no date.
            const QString pvm = nro % 100 == 0 ? QStringLiteral("ei pvm") : QStringLiteral("%1.12.2025").arg(nro % 31 + 1);
            const QString tili = generoitu::Tilinumero(int(g() % generoitu::kTileja));
            l.Suorita({nro, pvm, QStringLiteral("Selite %1").arg(nro), r % 2 ? QStringLiteral("****") : tili,
                       r % 2 ? tili : QStringLiteral("****"), double(g() % 100000) / 100.0});
        }
        t.Vahvista();
    }
};

const std::map<std::pair<int, int>, QByteArray>& HaunViitteet()
{
    static const std::map<std::pair<int, int>, QByteArray> v = {
        {{10000, 0}, "6639ccbaa08c25850842775fc0b05f1de16a02ba"},
        {{100000, 0}, "ceb9f9c512f75f9ac7909758dd454eff5483d4a5"},
        {{1000000, 0}, "469f91030feffcfb646c8b13223f91be24c1e80c"},
        {{10000, 1}, "82828cd0e83306cdf88119de2659b967cb0a0701"},
        {{100000, 1}, "25c4e1b168f5c0bdda5338b4c89a6c77fd1e55cb"},
        {{1000000, 1}, "dd2d820084eb85674d0546057db00625813cdc7d"},
    };
    return v;
}

const char* const kSarakkeet = "Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                               "Selite2, Debet, Kredit, Summa, Tunniste";

// The found rows in their stored order.
QByteArray HaunTiiviste(const QString& polku, const char* taulu)
{
    vertailu::Yhteys db(polku);
    return vertailu::KyselynTiiviste(db, std::string("SELECT ") + kSarakkeet + " FROM " + taulu + " ORDER BY rowid");
}

void Kausihaku(benchmark::State& s)
{
    const int riveja = int(s.range(0));
    const int tapaus = int(s.range(1));
    Kaudet& k = generoitu::KausiRiveilla<Kaudet>(riveja);
    Kirjanpitoistunto& i = *k.istunto;
    const Hakuehto h = tapaus == 0 ? Hakuehto{QStringLiteral("Selite1"), QStringLiteral("Selite 1")}
                                   : Hakuehto{QStringLiteral("Summa"), QStringLiteral("12,3")};
    const Hakualue alue = tapaus == 0 ? Hakualue::KaikkiTilikaudet : Hakualue::KokoTilikausi;
    vertailu::Ajat oma, sqlite;
    qint64 n = 0;
    double huippu = 0;
    QByteArray tiiviste;
    for (auto _ : s) {
        vertailu::NollaaHuippu();
        oma.Mittaa([&] {
            const OmaValiaikainen haku = UusiHakutiedosto();
            n = HaeRivit(i, alue, h, haku.Polku());
            tiiviste = HaunTiiviste(haku.Polku(), "hakutulos");
        });
        huippu = std::max(huippu, vertailu::HuippuMt());
    }
    // The plain statement: the same condition text and values, the same
    // tables, into a fresh file.
    const SqlEhto e = RiviEhto(h);
    const QString polku = gTyoKansio + QStringLiteral("~suora.tmp");
    QByteArray suoraTiiviste;
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            QFile::remove(polku);
            {
                Tietokanta::Luo(polku)->Suorita(
                    QStringLiteral("CREATE TABLE t (Tositenumero INTEGER, Paivamaara TEXT, Tositelaji TEXT, "
                                   "Kustannuspaikka TEXT, Laskunnumero TEXT, Selite1 TEXT, Selite2 TEXT, Debet TEXT, "
                                   "Kredit TEXT, Summa REAL, Tunniste TEXT)"));
                vertailu::Yhteys db(polku);
                db.Suorita("PRAGMA synchronous=OFF");
                db.Suorita(("ATTACH DATABASE '" + i.Polku().toStdString() + "' AS a").c_str());
                std::string sql;
                const std::string ehto = e.ehto.toStdString();
                const std::string pvk = "\"pvk01_tammikuu\"";
                if (tapaus == 0) {
                    db.Suorita(("ATTACH DATABASE '" + (gTyoKansio + QStringLiteral("vanha.qop")).toStdString() + "' AS b").c_str());
                    // Ties keep the order of the files (by name) and of the rows.
                    sql = std::string("INSERT INTO t SELECT ") + kSarakkeet + " FROM (SELECT " + kSarakkeet +
                          ", 0 AS q, Rivijarjestys AS r FROM a." + pvk + " WHERE " + ehto + " UNION ALL SELECT " +
                          kSarakkeet + ", 1, Rivijarjestys FROM b." + pvk + " WHERE " + ehto +
                          ") ORDER BY coalesce(datevalue(Paivamaara), 2958465), Tositenumero, q, r";
                } else {
                    sql = std::string("INSERT INTO t SELECT ") + kSarakkeet + " FROM a." + pvk + " WHERE " + ehto +
                          " ORDER BY Rivijarjestys";
                }
                vertailu::Lause l(db, sql);
                int j = 1;
                for (int kerta = 0; kerta < (tapaus == 0 ? 2 : 1); ++kerta)
                    for (const QVariant& a : e.arvot) l.SidoTeksti(j++, a.toString().toStdString());
                l.Aja();
            }
            suoraTiiviste = HaunTiiviste(polku, "t");
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = riveja;
    s.counters["loydetty"] = double(n);
    s.counters["huippu_mt"] = huippu;
    tyovahti::Varmista(s, n > 0, "nothing was found");
    tyovahti::Varmista(s, suoraTiiviste == tiiviste, "the plain statement found other rows");
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("        {{%d, %d}, \"%s\"},\n", riveja, tapaus, tiiviste.constData());
        return;
    }
    const auto v = HaunViitteet().find({riveja, tapaus});
    if (!tyovahti::Varmista(s, v != HaunViitteet().end(), "no reference output for this size")) return;
    tyovahti::Varmista(s, v->second == tiiviste, "the found rows differ from the reference");
}

BENCHMARK(Haku)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TilinHaku)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoytoIkkuna)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DkTarkistus)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kelluva)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SqlKysely)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqlCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kausihaku)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
