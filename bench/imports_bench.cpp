// Reading a DOS journal file and a bank statement file of 100,000 lines into
// a batch (no database): lines per second as items_per_second. A 100,000-line
// ";" CSV file and the statement file imported end to end into an empty
// journal, beside the plain loop of tuontivertailu.h that inserts the same
// rows and adds the same month sums; a bulk edit of Summa on 100,000 rows
// beside a plain loop doing the same writes; the CSV import of 10,000,
// 100,000 and 1,000,000 rows beside the same plain loop.
#include "imports/csv/csvpaivakirja.h"
#include "imports/csv/muutarivit.h"
#include "imports/dospvk.h"
#include "imports/tito.h"
#include "common/tekstit.h"
#include "journal/saldot.h"
#include "platform/system/tekstitiedosto.h"

#include <optional>
#include <stdexcept>

#include "generoitukausi.h"
#include "tuontivertailu.h"

#include <benchmark/benchmark.h>

#include "dospvk_apu.h"

namespace {

void LueDosPvk100k(benchmark::State& tila)
{
    const QByteArray tiedosto = SuuriPvk(100000);
    DosPvkValinnat v;
    v.kpAlku = 1;
    v.kpPituus = 4;
    size_t riveja = 0;
    for (auto _ : tila) {
        Lukutulos t = LueDosPvk(tiedosto, QStringLiteral("suuri.pvk"), v);
        benchmark::DoNotOptimize(t);
        riveja = std::holds_alternative<Tuontiera>(t) ? std::get<Tuontiera>(t).rivit.size() + std::get<Tuontiera>(t).pakatut.size() : 0;
    }
    if (!tyovahti::Varmista(tila, riveja >= 99000, "the file was not read")) return;
    tila.SetItemsProcessed(tila.iterations() * 100000);
}
BENCHMARK(LueDosPvk100k)->Unit(benchmark::kMillisecond);

// A 100,000-line bank statement file: statements of 1,000 transactions,
// each with an additional-information line, every tenth with a
// itemisation row; read with the DOS conversion into a batch.
// The transactions of such a file: its "T10" records that are not an
// itemisation row (the itemisation mark "1" in position 188); the import
// posts a row for each of them at least.
qint64 TitonTapahtumia(const QByteArray& tiedosto)
{
    qint64 n = 0;
    for (const QByteArray& r : tiedosto.split('\n'))
        if (r.startsWith("T10") && r.size() >= 188 && r[187] != '1') ++n;
    return n;
}

QByteArray SuuriTito(int riveja)
{
    auto tietue = [](const QByteArray& koodi, std::initializer_list<std::pair<int, QByteArray>> kentat) {
        QByteArray b = koodi.leftJustified(188, ' ');
        for (const auto& [p, t] : kentat) b.replace(p - 1, t.size(), t);
        return b;
    };
    QByteArray f;
    int n = 0, tiliote = 0;
    while (n < riveja) {
        f += tietue("T00", {{10, "12345600000785"}, {24, QByteArray::number(++tiliote % 1000).rightJustified(3, '0')}, {97, "EUR"}}) + "\r\n";
        ++n;
        for (int i = 0; i < 1000 && n < riveja; ++i) {
            const QByteArray summa = QByteArray::number(100 + i).rightJustified(18, '0');
            f += tietue("T10", {{31, "260305"}, {50, i % 2 ? "710" : "720"}, {53, "TILISIIRTO"}, {88, i % 3 ? "+" : "-"},
                                {89, summa}, {109, "Maksaja \x84"}}) + "\r\n";
            f += tietue("T11", {{7, "00"}, {9, "Viesti"}}) + "\r\n";
            n += 2;
            if (i % 10 == 0) {
                f += tietue("T10", {{31, "260305"}, {50, "710"}, {88, "+"}, {89, summa}, {188, "1"}}) + "\r\n";
                ++n;
            }
        }
    }
    return f;
}

void LueTito100k(benchmark::State& tila)
{
    const QByteArray tiedosto = SuuriTito(100000);
    const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
    const std::vector<TitoSelite> selitteet = TitoOletusSelitteet();
    TitoValinnat v;
    v.erittelyt = true;
    v.pankkitili = TitoValinnat::Pankkitili::OtotPanot;
    size_t riveja = 0;
    for (auto _ : tila) {
        TitoTulos t = LueTito(tiedosto, QStringLiteral("suuri.nda"), v, TitoLahto{0, QString()}, pankit, selitteet, {});
        benchmark::DoNotOptimize(t);
        riveja = std::holds_alternative<TitoLuku>(t) ? std::get<TitoLuku>(t).era.rivit.size() + std::get<TitoLuku>(t).era.pakatut.size() : 0;
    }
    if (!tyovahti::Varmista(tila, qint64(riveja) >= TitonTapahtumia(tiedosto), "the statement file was not read")) return;
    tila.SetItemsProcessed(tila.iterations() * 100000);
}
BENCHMARK(LueTito100k)->Unit(benchmark::kMillisecond);

constexpr int kCsvRiveja = 100000;

// A period of 1,000 accounts with one empty open journal.
struct TyhjaKausi : generoitu::TyhjaKausi {
    QString taulu = QStringLiteral("pvk01_tammikuu");
    TyhjaKausi()
    {
        paivakirjat::Luo(*istunto, taulu);
        Tyhjenna();
    }
    void Tyhjenna()
    {
        IstunnonTapahtuma t(*istunto);
        istunto->db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        saldopaivitys::LaskeKaikki(istunto->db());
        t.Vahvista();
    }
    // The plain loop of tuontivertailu.h over `rivit`, timed `kertoja` times
    // into `sqlite`, each from an empty journal; the journal is left empty.
    void SuoratLisaykset(const std::vector<PvkRivi>& rivit, size_t kertoja, vertailu::Ajat& sqlite)
    {
        for (size_t n = 0; n < kertoja; ++n) {
            Tyhjenna();
            sqlite.Mittaa([&] {
                vertailu::LisaaRivitJaSummat(gTilikausiTietokanta, taulu, istunto->DebetKentta(), istunto->KreditKentta(),
                                             vertailu::Osoittimet(rivit));
            });
        }
        Tyhjenna();
    }
};

QString CsvTiedosto(const QString& kansio)
{
    QStringList rivit;
    rivit.reserve(kCsvRiveja);
    std::mt19937 g(7);
    for (int i = 0; i < kCsvRiveja; ++i)
        rivit << QStringLiteral("%1;%2.1.2026;;K%3;%4;\"Myynti; \"\"erä\"\" %5\";lisä;%6;%7;%8,%9")
                     .arg(1 + i / 2)
                     .arg(1 + i % 28)
                     .arg(i % 7)
                     .arg(i)
                     .arg(i)
                     .arg(generoitu::Tilinumero(int(g() % generoitu::kTileja)))
                     .arg(i % 2 ? QString() : generoitu::Tilinumero(int(g() % generoitu::kTileja)))
                     .arg(g() % 10000)
                     .arg(g() % 100, 2, 10, QLatin1Char('0'));
    const QString polku = kansio + QStringLiteral("/suuri.csv");
    KirjoitaRivit(polku, rivit);
    return polku;
}

// The 100,000-line CSV file end to end into an empty journal: read, parsed,
// posted with star completion and the month recompute, committed; beside the
// plain loop of tuontivertailu.h over the rows it wrote (figures as described there).
void CsvPaivakirjaan100k(benchmark::State& tila)
{
    TyhjaKausi k;
    const QString polku = CsvTiedosto(k.kansio.path());
    const QStringList liita = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
    const QStringList liita2(11);
    const auto lue = [&] { return CsvPaivakirjaEra(k.istunto->db().Kentat(k.taulu), polku, QStringLiteral(";"), liita, liita2); };
    vertailu::Ajat oma, lukija, kirjaus, sqlite;
    for (auto _ : tila) {
        tila.PauseTiming();
        k.Tyhjenna();
        tila.ResumeTiming();
        oma.Mittaa([&] {
            std::optional<Lukutulos> t;
            lukija.Mittaa([&] { t = lue(); });
            kirjaus.Mittaa([&] { KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(*t)); });
        });
    }
    const std::vector<PvkRivi> rivit = vertailu::KirjoitetutRivit(k.istunto->db(), k.taulu);
    if (!tyovahti::Varmista(tila, rivit.size() >= 50000, "the rows were not posted")) return;
    k.SuoratLisaykset(rivit, oma.Maara(), sqlite);
    tila.SetItemsProcessed(tila.iterations() * kCsvRiveja);
    vertailu::KirjaaTuonti(tila, oma, lukija, kirjaus, sqlite);
}
BENCHMARK(CsvPaivakirjaan100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 100,000-line statement file end to end into an empty journal: read
// with the DOS conversion, numbered, posted, the month recomputed; beside
// the plain loop of tuontivertailu.h over the rows it wrote.
void TitoPaivakirjaan100k(benchmark::State& tila)
{
    TyhjaKausi k;
    const QByteArray tiedosto = SuuriTito(100000);
    const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
    const std::vector<TitoSelite> selitteet = TitoOletusSelitteet();
    TitoValinnat v;
    v.erittelyt = true;
    v.pankkitili = TitoValinnat::Pankkitili::OtotPanot;
    const auto lue = [&] {
        return std::get<TitoLuku>(LueTito(tiedosto, QStringLiteral("suuri.nda"), v, TitoLahto{0, QString()}, pankit, selitteet, {}))
            .era;
    };
    vertailu::Ajat oma, lukija, kirjaus, sqlite;
    for (auto _ : tila) {
        tila.PauseTiming();
        k.Tyhjenna();
        tila.ResumeTiming();
        oma.Mittaa([&] {
            Tuontiera era;
            lukija.Mittaa([&] { era = lue(); });
            kirjaus.Mittaa([&] { KirjaaTuontiera(*k.istunto, era); });
        });
    }
    const std::vector<PvkRivi> rivit = vertailu::KirjoitetutRivit(k.istunto->db(), k.taulu);
    if (!tyovahti::Varmista(tila, qint64(rivit.size()) >= TitonTapahtumia(tiedosto), "the rows were not posted")) return;
    k.SuoratLisaykset(rivit, oma.Maara(), sqlite);
    tila.SetItemsProcessed(tila.iterations() * 100000);
    vertailu::KirjaaTuonti(tila, oma, lukija, kirjaus, sqlite);
}
BENCHMARK(TitoPaivakirjaan100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void MuutaSumma100k(benchmark::State& tila)
{
    TyhjaKausi k;
    const QString polku = CsvTiedosto(k.kansio.path());
    const QStringList liita = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
    const Lukutulos t = CsvPaivakirjaEra(k.istunto->db().Kentat(k.taulu), LueRivit(polku), polku, QStringLiteral(";"),
                                         liita, QStringList(11));
    // Every run starts from the imported rows, whose sums have cents.
    const auto tuo = [&] {
        k.Tyhjenna();
        KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(t));
    };
    vertailu::Ajat oma, sqlite;
    const auto summa = [&] { return k.istunto->db().Arvo(QStringLiteral("SELECT total(Summa) FROM pvk01_tammikuu")).toDouble(); };
    bool muuttui = true;
    for (auto _ : tila) {
        tila.PauseTiming();
        tuo();
        const double tuotu = summa();
        tila.ResumeTiming();
        muutarivit::Parametrit p;
        oma.Mittaa([&] { muutarivit::Muokkaa(*k.istunto, kSumma, 9, std::nullopt, p); });
        muuttui = muuttui && summa() != tuotu;
    }
    // The imported sums have cents; the change leaves them otherwise.
    if (!tyovahti::Varmista(tila, muuttui, "the sums were not changed")) return;
    // The plain loop does the same work as the routine must: the rows read,
    // Summa rounded and written, and the month columns of the rows' accounts
    // moved by the change (summed per account and side, written once each),
    // committed; each run starts from the imported rows, as the routine's do.
    for (int n = 0; n < int(oma.Maara()); ++n) {
        tuo();
        vertailu::Yhteys db(gTilikausiTietokanta);
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            struct Rivi {
                qint64 avain;
                double summa;
                std::string debet, kredit;
            };
            std::vector<Rivi> rivit;
            {
                vertailu::Lause q(db, "SELECT Rivijarjestys, Summa, Debet, Kredit FROM pvk01_tammikuu ORDER BY Rivijarjestys");
                auto teksti = [&](int i) {
                    const char* t = q.Teksti(i);
                    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
                };
                while (q.Rivi())
                    rivit.push_back({q.Kokonaisluku(0), q.Luku(1), teksti(2), teksti(3)});
            }
            std::unordered_map<std::string, qint64> debet, kredit;
            vertailu::Lause l(db, "UPDATE pvk01_tammikuu SET Summa = ? WHERE Rivijarjestys = ?");
            for (const Rivi& r : rivit) {
                const double uusi = std::round(r.summa);
                l.SidoLuku(1, uusi);
                l.SidoKokonaisluku(2, r.avain);
                l.Aja();
                const qint64 ero = std::llround(uusi * 100) - std::llround(r.summa * 100);
                debet[r.debet] += ero;
                kredit[r.kredit] += ero;
            }
            vertailu::Lause d(db, "UPDATE Tilikartta SET \"01_debet\" = IFNULL(\"01_debet\", 0) + ? WHERE rowid = ?");
            vertailu::Lause k(db, "UPDATE Tilikartta SET \"01_kredit\" = IFNULL(\"01_kredit\", 0) + ? WHERE rowid = ?");
            {
                vertailu::Lause q(db, "SELECT rowid, Tilinumero FROM Tilikartta");
                std::vector<std::pair<qint64, std::string>> kartta;
                while (q.Rivi())
                    kartta.emplace_back(q.Kokonaisluku(0), q.Teksti(1));
                for (const auto& [rowid, tili] : kartta) {
                    if (const auto i = debet.find(tili); i != debet.end() && i->second) {
                        d.SidoLuku(1, double(i->second) / 100);
                        d.SidoKokonaisluku(2, rowid);
                        d.Aja();
                    }
                    if (const auto i = kredit.find(tili); i != kredit.end() && i->second) {
                        k.SidoLuku(1, double(i->second) / 100);
                        k.SidoKokonaisluku(2, rowid);
                        k.Aja();
                    }
                }
            }
            db.Suorita("COMMIT");
        });
    }
    tila.SetItemsProcessed(tila.iterations() * kCsvRiveja);
    vertailu::Kirjaa(tila, oma, sqlite);
}
BENCHMARK(MuutaSumma100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// A ";" CSV file of n rows (10,000, 100,000 and 1,000,000) imported end to
// end into an empty journal as the journal command reads it (read, parse,
// post, star completion, month recompute, commit), beside the plain loop of
// tuontivertailu.h over the rows it wrote (figures as described there): the
// growth of the import with the rows, and what it costs beyond inserting the
// same rows by hand. huippu_mt is the peak resident memory of the process
// while the imports ran (the file is written line by line before, and the
// peak is started afresh after it).
void CsvTuonti(benchmark::State& tila)
{
    const int n = int(tila.range(0));
    TyhjaKausi k;
    const QString csvPolku = k.kansio.path() + QStringLiteral("/rivit.csv");
    {
        Tekstikirjoittaja csv(csvPolku);
        std::mt19937 g(5);
        for (int i = 0; i < n; ++i) {
            const QString d = generoitu::Tilinumero(int(g() % generoitu::kTileja));
            const QString kr = i % 2 ? QString() : generoitu::Tilinumero(int(g() % generoitu::kTileja));
            const qint64 sentit = qint64(g() % 1000000);
            csv.Rivi(QStringLiteral("%1;%2.1.2026;;;;Rivi %3;;%4;%5;%6,%7")
                         .arg(1 + i / 2)
                         .arg(1 + i % 28)
                         .arg(i)
                         .arg(d, kr)
                         .arg(sentit / 100)
                         .arg(sentit % 100, 2, 10, QLatin1Char('0')));
        }
        csv.Valmis();
    }
    const QStringList liita = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
    vertailu::NollaaHuippu();
    vertailu::Ajat oma, lukija, kirjaus, sqlite;
    for (auto _ : tila) {
        tila.PauseTiming();
        k.Tyhjenna();
        tila.ResumeTiming();
        oma.Mittaa([&] {
            std::optional<Lukutulos> t;
            lukija.Mittaa([&] {
                t = CsvPaivakirjaEra(k.istunto->db().Kentat(k.taulu), csvPolku, QStringLiteral(";"), liita, QStringList(11));
            });
            kirjaus.Mittaa([&] { KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(*t)); });
        });
    }
    const double huippu = vertailu::HuippuMt();
    const std::vector<PvkRivi> rivit = vertailu::KirjoitetutRivit(k.istunto->db(), k.taulu);
    if (!tyovahti::Varmista(tila, rivit.size() >= size_t(n), "the rows were not posted")) return;
    k.SuoratLisaykset(rivit, oma.Maara(), sqlite);
    tila.SetItemsProcessed(tila.iterations() * n);
    vertailu::KirjaaTuonti(tila, oma, lukija, kirjaus, sqlite);
    tila.counters["huippu_mt"] = huippu;
}
BENCHMARK(CsvTuonti)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
