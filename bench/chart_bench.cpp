// The chart of accounts between files: a 3 000-account chart file read into a
// period (LueDOSistaWiniin: parse, replace chart and rates in one
// transaction) and a 3 000-account chart copied from another period
// (YmppaaWindowsTilikartta). Each prints its time beside a plain SQLite loop
// that deletes the chart and inserts the same rows with one prepared
// statement in one transaction (vertailu.h).
// The chart-and-frame cross-check of a 3 000-account chart against a
// 1 000-row frame (the hit counts and the frame listing written for the
// viewer) prints its time beside a plain loop that reads the chart once.
// That read is less than the check must do: it also finds each frame row's
// accounts and writes the frame listing as a file the viewer opens, saved
// safely (written, synced, renamed), so it is also set beside a plain loop
// that does the same (suhde_sama): the chart read once, each frame row's
// accounts found by binary search, the listing's lines formatted and the
// file written, synced and renamed.
#include "chart/dostilikartta.h"
#include "chart/ristiintarkistus.h"
#include "chart/tilirunko.h"
#include "platform/system/jarjestelma.h"
#include "chart/tilikarttakopio.h"
#include "common/globals.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "company/tilikausitietokanta.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "kirjaudu.h"
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "vertailu.h"

namespace {
constexpr int kTileja = 3000;

struct Kirjanpito {
    QTemporaryDir kansio;
    QString kohde, lahde, tka;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    Kirjanpito()
    {
        KirjauduKutenOhjelma(kansio.path());
        gYritysKansio = gJuurenPolku + QStringLiteral("BENCH");
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        QDir().mkpath(gYritysKansio);
        kohde = gTyoKansio + QStringLiteral("kausi.qop");
        lahde = gTyoKansio + QStringLiteral("edellinen.qop");
        tka = gTyoKansio + QStringLiteral("malli.tka");
        LuoTilikaudenTietokanta(kohde);
        LuoTilikaudenTietokanta(lahde);
        {
            auto db = Tietokanta::Avaa(lahde);
            Tapahtuma t(*db);
            for (int i = 0; i < kTileja; ++i)
                db->Suorita(QStringLiteral("INSERT INTO Tilikartta VALUES (?, 'AOB24', ?, 'S', '', '', 0, 0)"),
                            {QString::number(100000 + i), QStringLiteral("Tili numero %1 äö").arg(i)});
            for (const char* k : {"24", "14", "10", "255"})
                db->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, 24)"), {QString::fromUtf8(k)});
            t.Vahvista();
            KirjoitaTavut(tka, TilikarttatiedostonTavut(LueTilikarttaTietokannasta(*db), Koodisivu::Dos850));
        }
        istunto = std::make_unique<Kirjanpitoistunto>(kohde);
        AsetaAvoinIstunto(istunto.get());
    }
};

Kirjanpito& kirjanpito()
{
    static Kirjanpito k;
    return k;
}

// The same rows by a plain loop: delete the chart, insert every account.
void tavallinen(const QString& polku, vertailu::Ajat& sqlite, size_t kertoja)
{
    vertailu::Yhteys db(polku);
    vertailu::Lause lisays(db, "INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Tilinavausdebet, "
                               "Tilinavauskredit) VALUES (?, ?, ?, 0, 0)");
    while (sqlite.Maara() < kertoja) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            db.Suorita("DELETE FROM Tilikartta");
            for (int i = 0; i < kTileja; ++i) {
                const std::string n = std::to_string(100000 + i), nimi = "Tili numero " + std::to_string(i);
                lisays.SidoTeksti(1, n.c_str());
                lisays.SidoPysyva(2, "AOB24");
                lisays.SidoTeksti(3, nimi.c_str());
                lisays.Aja();
            }
            db.Suorita("COMMIT");
        });
    }
}

void TkaTiedostonLuku(benchmark::State& s)
{
    Kirjanpito& k = kirjanpito();
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) oma.Mittaa([&] { ok = LueDOSistaWiniin(*k.istunto, k.tka) && ok; });
    if (!tyovahti::Varmista(s, ok && k.istunto->db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toInt() >= kTileja,
                            "the chart was not read"))
        return;
    tavallinen(k.kohde, sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

void TilikartanKopio(benchmark::State& s)
{
    Kirjanpito& k = kirjanpito();
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) oma.Mittaa([&] { ok = YmppaaWindowsTilikartta(k.lahde, *k.istunto) && ok; });
    if (!tyovahti::Varmista(s, ok && k.istunto->db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toInt() >= kTileja,
                            "the chart was not copied"))
        return;
    tavallinen(k.kohde, sqlite, oma.Maara());
    vertailu::Kirjaa(s, oma, sqlite);
}

// A frame of 1 000 rows over the chart's accounts: ranges of three accounts,
// every tenth row a list of a range and a single account.
QList<RunkoRivi> tuhatRivia()
{
    QList<RunkoRivi> rivit;
    for (int i = 0; i < 1000; ++i) {
        const QString eka = QString::number(100000 + 3 * i), vika = QString::number(100000 + 3 * i + 2);
        if (i % 10 == 0)
            rivit.append({QStringLiteral("***Lista %1").arg(i), eka + QLatin1Char('-') + QString::number(100000 + 3 * i + 1) +
                                                                     QLatin1Char(',') + vika,
                          QString(), QStringLiteral("1")});
        else
            rivit.append({QStringLiteral("***Rivi %1").arg(i), eka, vika, QStringLiteral("1")});
    }
    return rivit;
}

void Ristiintarkistus(benchmark::State& s)
{
    Kirjanpito& k = kirjanpito();
    YmppaaWindowsTilikartta(k.lahde, *k.istunto);
    KaudenTilirunko().Korvaa(tuhatRivia());
    JarjestelmanTallennin katselin;   // the listing is written but not shown
    AsetaJarjestelmanTallennin(&katselin);
    vertailu::Ajat oma, sqlite;
    qsizetype tarkistettu = 0;
    for (auto _ : s)
        oma.Mittaa([&] {
            const QList<TarkistusTili> tilit = LaskeRunkoosumat(LueTarkistettavaKartta(k.istunto->db()), KaudenTilirunko().Rivit());
            tarkistettu = tilit.size();
            TkaTprTarkistusMuistioon();
        });
    if (!tyovahti::Varmista(s, tarkistettu > 0, "no accounts were checked")) return;
    vertailu::Yhteys db(k.kohde);
    vertailu::Lause luku(db, "SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY Tilinumero");
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            size_t merkkeja = 0;
            while (luku.Rivi())
                for (int c = 0; c < 3; ++c) merkkeja += size_t(luku.Tavuja(c));
            luku.Nollaa();
            benchmark::DoNotOptimize(merkkeja);
        });
    vertailu::Kirjaa(s, oma, sqlite);
    // The same work by a plain loop.
    vertailu::Ajat sama;
    const QString listaus = gTyoKansio + QStringLiteral("vertailu.tmp");
    while (sama.Maara() < oma.Maara())
        sama.Mittaa([&] {
            struct Tili {
                std::string numero, alv, nimi;
            };
            std::vector<Tili> kartta;
            while (luku.Rivi()) {
                auto t = [&](int c) {
                    const auto* p = luku.Teksti(c);
                    return p ? std::string(p, size_t(luku.Tavuja(c))) : std::string();
                };
                kartta.push_back({t(0), t(1), t(2)});
            }
            luku.Nollaa();
            std::string teksti;
            char rivi[128];
            auto ennen = [](const Tili& t, const std::string& n) { return t.numero < n; };
            auto jalkeen = [](const std::string& n, const Tili& t) { return n < t.numero; };
            for (int i = 0; i < 1000; ++i) {
                const std::string eka = std::to_string(100000 + 3 * i), vika = std::to_string(100000 + 3 * i + 2);
                teksti += "\r\n  Rivi " + std::to_string(i) + "   (" + eka + " - " + vika + ")\r\n";
                const auto alku = std::lower_bound(kartta.begin(), kartta.end(), eka, ennen);
                const auto loppu = std::upper_bound(alku, kartta.end(), vika, jalkeen);
                for (auto it = alku; it != loppu; ++it) {
                    const int n = std::snprintf(rivi, sizeof rivi, "     %-7.7s%-7.7s%-35.35s\r\n", it->numero.c_str(),
                                                it->alv.c_str(), it->nimi.c_str());
                    teksti.append(rivi, size_t(n));
                }
            }
            QSaveFile f(listaus);
            f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            f.write(teksti.data(), qint64(teksti.size()));
            f.commit();
        });
    s.counters["sama_ms"] = sama.Mediaani();
    s.counters["suhde_sama"] = oma.Mediaani() > 0 ? sama.Mediaani() / oma.Mediaani() : 0;
}

BENCHMARK(TkaTiedostonLuku)->Unit(benchmark::kMillisecond);
BENCHMARK(TilikartanKopio)->Unit(benchmark::kMillisecond);
BENCHMARK(Ristiintarkistus)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
