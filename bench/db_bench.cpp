// The database layer on journals of the sizes a busy company keeps:
// appending rows through the recordset, walking a large journal reading every
// field (recordset and forward-only reader), and placing rows in the middle
// of a journal. Each prints its time beside a plain SQLite loop doing the
// same work on the same file (vertailu.h).
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "paivakirjankentat.h"
#include "vertailu.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");
const std::string kKentat =
    "Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste";
const std::string kLapikaynti = "SELECT " + kKentat + " FROM pvk01_tammikuu ORDER BY Rivijarjestys";

// A journal of `rivit` rows written by one statement. `vali` is the step
// between order keys: 1024 as the recordset appends, 1 for keys with no gaps.
std::unique_ptr<Tietokanta> LuoPaivakirja(const QString& polku, qint64 rivit, qint64 vali)
{
    auto db = Tietokanta::Luo(polku);
    db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
    Tapahtuma t(*db);
    db->Suorita(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                    "INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                    "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                    "SELECT i / 3, '15.1.2024', 'M', 'KP' || (i % 7), 'L' || (i % 9999), 'Myyntilasku ' || i, "
                    "'Asiakas Oy', '1910', '3000', i * 1.25, '', i * ?2 FROM n"),
                {rivit, vali});
    t.Vahvista();
    return db;
}

void BM_LisaaRivejaTietueella(benchmark::State& state)
{
    const int rivit = static_cast<int>(state.range(0));
    vertailu::Ajat oma, sqlite;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir kansio;
        auto db = Tietokanta::Luo(kansio.filePath(QStringLiteral("lisays.qop")));
        db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
        state.ResumeTiming();
        oma.Mittaa([&] {
            Tapahtuma t(*db);
            Tietue rs(*db, kTaulu);
            for (int i = 0; i < rivit; ++i) {
                rs.AddNew();
                rs.AsetaArvo(0, i / 3);
                rs.AsetaArvo(1, QStringLiteral("15.1.2024"));
                rs.AsetaArvo(2, QStringLiteral("M"));
                rs.AsetaArvo(3, QStringLiteral("KP1"));
                rs.AsetaArvo(4, QStringLiteral("L123"));
                rs.AsetaArvo(5, QStringLiteral("Myyntilasku"));
                rs.AsetaArvo(6, QStringLiteral("Asiakas Oy"));
                rs.AsetaArvo(7, QStringLiteral("1910"));
                rs.AsetaArvo(8, QStringLiteral("3000"));
                rs.AsetaArvo(9, i * 1.25);
                rs.AsetaArvo(10, QString());
                rs.Update();
            }
            t.Vahvista();
        });
        state.PauseTiming();
        if (!tyovahti::Varmista(state, db->Arvo(QStringLiteral("SELECT count(*) FROM ") + Lainaa(kTaulu)).toInt() == rivit,
                                "the rows were not written"))
            return;
        db.reset();
        state.ResumeTiming();
    }
    // The same rows by a prepared INSERT with bound values in one transaction.
    while (sqlite.Maara() < oma.Maara()) {
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("lisays.qop"));
        Tietokanta::Luo(polku)->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
        vertailu::Yhteys db(polku);
        sqlite.Mittaa([&] {
            vertailu::Lause l(db, "INSERT INTO pvk01_tammikuu (" + kKentat +
                                      ", Rivijarjestys) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
            db.Suorita("BEGIN");
            const char* tekstit[] = {"15.1.2024", "M", "KP1", "L123", "Myyntilasku", "Asiakas Oy", "1910", "3000"};
            for (int i = 0; i < rivit; ++i) {
                l.SidoKokonaisluku(1, i / 3);
                for (int k = 0; k < 8; ++k) l.SidoPysyva(k + 2, tekstit[k]);
                l.SidoLuku(10, i * 1.25);
                l.SidoPysyva(11, "");
                l.SidoKokonaisluku(12, (i + 1) * 1024LL);
                l.Aja();
            }
            db.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(state, oma, sqlite);
    state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(rivit) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LisaaRivejaTietueella)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KayPaivakirjaLapi(benchmark::State& state)
{
    const qint64 rivit = state.range(0);
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("lapikaynti.qop"));
    auto db = LuoPaivakirja(polku, rivit, 1024);
    double summa = 0;
    vertailu::Ajat oma, sqlite;
    for (auto _ : state) {
        // Opening is timed too: it reads the keys of every row.
        qint64 luettu = 0;
        oma.Mittaa([&] {
            Tietue rs(*db, kTaulu, TietueTyyppi::Taulu);
            const int kentat = rs.KenttienMaara();
            for (; !rs.Eof(); rs.MoveNext(), ++luettu) {
                for (int k = 0; k < kentat; ++k) benchmark::DoNotOptimize(rs.Arvo(k));
                summa += rs.Arvo(9).toDouble();
            }
        });
        if (!tyovahti::Varmista(state, luettu == rivit, "not every row was walked")) return;
    }
    vertailu::Yhteys suora(polku);
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { summa += vertailu::LueKaikki(suora, kLapikaynti); });
    benchmark::DoNotOptimize(summa);
    vertailu::Kirjaa(state, oma, sqlite);
    state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(rivit) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KayPaivakirjaLapi)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The forward-only reader over the same journal, every field read as a
// report reads it (a number as a double, a text as its bytes).
void BM_LukijaLapi(benchmark::State& state)
{
    const qint64 rivit = state.range(0);
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("lukija.qop"));
    auto db = LuoPaivakirja(polku, rivit, 1024);
    double summa = 0;
    vertailu::Ajat oma, sqlite;
    const QString sql = QString::fromStdString(kLapikaynti);
    for (auto _ : state) {
        qint64 luettu = 0;
        oma.Mittaa([&] {
            Lukija l(*db, sql);
            const int n = l.Sarakkeita();
            for (; l.Seuraava(); ++luettu) {
                for (int i = 0; i < n; ++i) {
                    if (l.OnLuku(i))
                        summa += l.Luku(i);
                    else if (!l.OnNull(i))
                        summa += double(l.Utf8(i).size());
                }
            }
        });
        if (!tyovahti::Varmista(state, luettu == rivit, "not every row was read")) return;
    }
    vertailu::Yhteys suora(polku);
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { summa += vertailu::LueKaikki(suora, kLapikaynti); });
    benchmark::DoNotOptimize(summa);
    vertailu::Kirjaa(state, oma, sqlite);
    state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(rivit) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LukijaLapi)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten rows in the middle of a journal: with the gaps that appending leaves
// (vali 1024), and with keys that have no gaps, so that every insertion
// moves the keys of the rows after it (vali 1).
void BM_LisaaKeskelle(benchmark::State& state)
{
    const qint64 rivit = state.range(0);
    const qint64 vali = state.range(1);
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("keskelle.qop"));
    auto db = LuoPaivakirja(polku, rivit, vali);
    qint64 paikka = rivit / 2;
    vertailu::Ajat oma, sqlite;
    const auto riveja = [&] { return db->Arvo(QStringLiteral("SELECT count(*) FROM ") + Lainaa(kTaulu)).toLongLong(); };
    const qint64 alussa = riveja();
    for (auto _ : state) {
        oma.Mittaa([&] { benchmark::DoNotOptimize(db->LisaaRivit(kTaulu, paikka, 10)); });
        paikka += 37;  // the user inserts further down the journal each time
    }
    if (!tyovahti::Varmista(state, riveja() == alussa + 10 * qint64(oma.Maara()), "the rows were not inserted")) return;
    // Plain: the two neighbours' keys, ten rows between them when they fit,
    // else the keys after the position moved up by ten first.
    {
        vertailu::Yhteys suora(polku);
        vertailu::Lause naapuri(suora, "SELECT Rivijarjestys FROM pvk01_tammikuu ORDER BY Rivijarjestys LIMIT 2 OFFSET ?");
        vertailu::Lause lisaa(suora, "INSERT INTO pvk01_tammikuu (Rivijarjestys) VALUES (?)");
        while (sqlite.Maara() < oma.Maara()) {
            sqlite.Mittaa([&] {
                suora.Suorita("BEGIN");
                naapuri.SidoKokonaisluku(1, paikka - 1);
                qint64 a = 0, b = 0;
                if (naapuri.Rivi()) a = naapuri.Kokonaisluku(0);
                if (naapuri.Rivi()) b = naapuri.Kokonaisluku(0);
                naapuri.Nollaa();
                if (b - a <= 10) {
                    // Moved from the top down, so no key meets another on the way.
                    suora.Suorita(("UPDATE pvk01_tammikuu SET Rivijarjestys = -Rivijarjestys - 10 WHERE "
                                              "Rivijarjestys > " + std::to_string(a)).c_str());
                    suora.Suorita("UPDATE pvk01_tammikuu SET Rivijarjestys = -Rivijarjestys "
                                             "WHERE Rivijarjestys < 0");
                    b = a + 11;
                }
                const qint64 askel = (b - a) / 11;
                for (int i = 1; i <= 10; ++i) {
                    lisaa.SidoKokonaisluku(1, a + askel * i);
                    lisaa.Aja();
                }
                suora.Suorita("COMMIT");
            });
            paikka += 37;
        }
    }
    vertailu::Kirjaa(state, oma, sqlite);
    state.counters["rivit/s"] = benchmark::Counter(10.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LisaaKeskelle)->Args({100000, 1024})->Args({100000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
