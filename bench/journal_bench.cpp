// The balance work of the journals over a generated period: 1 000 accounts,
// 12 journals of 100 000 rows each.
//   KuukaudenSaldot   one month's recompute (PaivitaTamanKuunSaldot)
//   KaikkiSaldot      the whole period's recompute (PaivitaKaikkiSaldot)
//   RivinTallennus    a committed change of the last row of a 100 000-row
//                     journal with its balance upkeep and the voucher's DK
//                     difference; the median is printed as median_ms.
// Each prints its time beside a plain SQLite loop doing the same work on the
// same file (vertailu.h): the recomputes against one walk of the rows that
// sums each account in memory and one UPDATE per account, the row change
// against a plain transaction that updates the row and two chart rows.
#include "common/globals.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "company/tilikausitietokanta.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <unordered_map>

#include "vertailu.h"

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

// The plain recompute of one journal's pair: the rows walked once in stored
// order, the sums kept per account, every account's pair written.
void SuoraKuukausi(sqlite3* db, const std::string& taulu, const std::string& sarja)
{
    std::unordered_map<std::string, std::pair<double, double>> sum;
    {
        vertailu::Lause l(db, "SELECT Debet, Kredit, Summa FROM \"" + taulu + "\" ORDER BY Rivijarjestys");
        while (sqlite3_step(l) == SQLITE_ROW) {
            const double summa = sqlite3_column_double(l, 2);
            const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(l, 0));
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(l, 1));
            if (d && std::strcmp(d, "****") != 0) sum[d].first += summa;
            if (k && std::strcmp(k, "****") != 0) sum[k].second += summa;
        }
    }
    vertailu::Lause tilit(db, "SELECT Tilinumero FROM Tilikartta");
    vertailu::Lause kirjoita(db, "UPDATE Tilikartta SET \"" + sarja + "_debet\" = ?, \"" + sarja +
                                     "_kredit\" = ? WHERE Tilinumero = ? COLLATE BINARY");
    while (sqlite3_step(tilit) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(tilit, 0));
        const auto it = sum.find(t);
        sqlite3_bind_double(kirjoita, 1, it == sum.end() ? 0 : it->second.first);
        sqlite3_bind_double(kirjoita, 2, it == sum.end() ? 0 : it->second.second);
        sqlite3_bind_text(kirjoita, 3, t, -1, SQLITE_TRANSIENT);
        kirjoita.Aja();
    }
}

void KuukaudenSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { PaivitaTamanKuunSaldot(i, QStringLiteral("käsketty valikosta")); });
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            vertailu::Suorita(db, "BEGIN");
            SuoraKuukausi(db, "pvk12_kuu12", "12");
            vertailu::Suorita(db, "COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void KaikkiSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] { PaivitaKaikkiSaldot(i, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta")); });
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            vertailu::Suorita(db, "BEGIN");
            for (int k = 1; k <= kPaivakirjoja; ++k) {
                const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
                SuoraKuukausi(db, "pvk" + nn + "_kuu" + nn, nn);
            }
            vertailu::Suorita(db, "COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void RivinTallennus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const qint64 avain =
        i.db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM %1").arg(Lainaa(i.PvkTaulu()))).toLongLong();
    PvkRivi rivi = LueRivi(i, avain);
    gDKeroNaytto = -1;
    vertailu::Ajat oma, sqlite;
    int n = 0;
    for (auto _ : s) {
        oma.Mittaa([&] {
            rivi[kSumma] = double(100 + (n++ % 50));
            rivi[kDebet] = n % 2 ? QStringLiteral("1007") : QStringLiteral("1014");
            TallennaRivi(i, avain, rivi);
            benchmark::DoNotOptimize(PaivitaDKero(i, long(rivi[kTositenumero].toLongLong()), QString()));
        });
    }
    s.counters["median_ms"] = oma.Mediaani();
    // Plain: one transaction that writes the row's fields and moves the
    // amount on two chart rows, with the same synchronous setting.
    vertailu::Yhteys db(i.Polku());
    vertailu::Lause rivinKirjoitus(db, "UPDATE pvk12_kuu12 SET Tositenumero = ?, Paivamaara = ?, Tositelaji = ?, "
                                       "Kustannuspaikka = ?, Laskunnumero = ?, Selite1 = ?, Selite2 = ?, Debet = ?, "
                                       "Kredit = ?, Summa = ?, Tunniste = ? WHERE Rivijarjestys = ?");
    vertailu::Lause saldo(db, "UPDATE Tilikartta SET \"12_debet\" = \"12_debet\" + ? WHERE Tilinumero = ? COLLATE BINARY");
    const char* tekstit[] = {"1.1.2026", "", "", "", "Selite", "", "1007", "****"};
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            vertailu::Suorita(db, "BEGIN");
            const double summa = double(100 + (n++ % 50));
            tekstit[6] = n % 2 ? "1007" : "1014";
            sqlite3_bind_int(rivinKirjoitus, 1, 1);
            for (int k = 0; k < 8; ++k) sqlite3_bind_text(rivinKirjoitus, k + 2, tekstit[k], -1, SQLITE_STATIC);
            sqlite3_bind_double(rivinKirjoitus, 10, summa);
            sqlite3_bind_text(rivinKirjoitus, 11, "", -1, SQLITE_STATIC);
            sqlite3_bind_int64(rivinKirjoitus, 12, avain);
            rivinKirjoitus.Aja();
            sqlite3_bind_double(saldo, 1, -summa);
            sqlite3_bind_text(saldo, 2, n % 2 ? "1014" : "1007", -1, SQLITE_STATIC);
            saldo.Aja();
            sqlite3_bind_double(saldo, 1, summa);
            sqlite3_bind_text(saldo, 2, tekstit[6], -1, SQLITE_STATIC);
            saldo.Aja();
            vertailu::Suorita(db, "COMMIT");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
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
