// The journal window over a generated period: 1 000 accounts, 12 journals
// of 100 000 rows each.
//   PaivakirjanAvaus  opening a 100 000-row journal into the loaded journal
//                     window: bound, moved to the last row, the account view
//                     rebuilt, both panels positioned and the follow-up
//                     refreshed; beside a plain SQLite loop that reads the
//                     journal's last row and walks the chart once (vertailu.h).
//   RivienNappailu    keying rows at the end of the 100 000-row journal in the
//                     loaded window, every keystroke a key event into the grid,
//                     colouring on: per-row latency (first key of a row to the
//                     ready next row) for two-sided rows and for rows with an
//                     empty credit side, and the latency of a keystroke inside
//                     a cell.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "entry/formKirjaus.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/saldoseuranta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "common/asetukset.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/nappainlahetys.h"
#include "platform/forms/paaikkunarunko.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

#include "vertailu.h"

namespace {

constexpr int kTileja = 1000;
constexpr int kPaivakirjoja = 12;
constexpr int kRiveja = 100000;
constexpr int kNappailtavia = 1000;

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
        // Three followed accounts.
        auto s = AvaaSaldoseuranta();
        for (const char* t : {"1007", "1014", "9999"})
            s->Suorita(QStringLiteral("INSERT INTO Saldoseuranta (Tilinumero) VALUES (?)"), {QString::fromLatin1(t)});
        paivakirjat::Avaa(*istunto, QStringLiteral("pvk12_kuu12"));
    }
};

Kirjanpito& kirjanpito()
{
    static Kirjanpito k;
    return k;
}

void PaivakirjanAvaus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    PaaikkunaRunko runko;
    runko.resize(1200, 800);
    auto* kirjaus = new formKirjaus;
    auto* debet = new formTilipaneeli(false);
    auto* kredit = new formTilipaneeli(true);
    auto* seuranta = new frmSaldoseuranta;
    for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(seuranta), static_cast<Tyoikkuna*>(debet),
                         static_cast<Tyoikkuna*>(kredit), static_cast<Tyoikkuna*>(kirjaus)})
        w->Show();
    seuranta->Alusta();
    vertailu::Ajat oma, sqlite;
    int n = 0;
    for (auto _ : s) {
        const QString taulu = n++ % 2 ? QStringLiteral("pvk12_kuu12") : QStringLiteral("pvk11_kuu11");
        oma.Mittaa([&] {
            OtaVanhaPaivakirjaKayttoon(i.Polku(), taulu);
            PaivitaDebetGridi();
            PaivitaKreditGridi();
            PaivitaSaldoseuranta();
        });
    }
    s.counters["median_ms"] = oma.Mediaani();
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            vertailu::Lause viimeinen(db, "SELECT * FROM pvk12_kuu12 ORDER BY Rivijarjestys DESC LIMIT 1");
            sqlite3_step(viimeinen);
            vertailu::Lause kartta(db, "SELECT * FROM Tilikartta ORDER BY Tilinumero");
            double summa = 0;
            while (sqlite3_step(kartta) == SQLITE_ROW) summa += sqlite3_column_double(kartta, 6);
            benchmark::DoNotOptimize(summa);
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(PaivakirjanAvaus)->Unit(benchmark::kMillisecond)->Iterations(20);

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Jakauma {
    std::vector<double> ajat;
    double osuus(double p)
    {
        if (ajat.empty()) return 0;
        std::sort(ajat.begin(), ajat.end());
        return ajat[std::min(ajat.size() - 1, static_cast<size_t>(p * (ajat.size() - 1) + 0.5))];
    }
};

void RivienNappailu(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("varitys.oma"), QStringLiteral("kyllä"));
    PaaikkunaRunko runko;
    runko.resize(1200, 800);
    auto* kirjaus = new formKirjaus;
    auto* debet = new formTilipaneeli(false);
    auto* kredit = new formTilipaneeli(true);
    auto* seuranta = new frmSaldoseuranta;
    for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(seuranta), static_cast<Tyoikkuna*>(debet),
                         static_cast<Tyoikkuna*>(kredit), static_cast<Tyoikkuna*>(kirjaus)})
        w->Show();
    seuranta->Alusta();
    OtaVanhaPaivakirjaKayttoon(i.Polku(), QStringLiteral("pvk12_kuu12"));
    DataGrid* grid = kirjaus->gridPaivakirja;
    grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
    const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    Jakauma kaksi, yksi, nappain;
    const auto nappaile = [&](const QString& jono) {
        for (const Nappain& n : JasennaNappainjono(jono)) {
            const auto alku = std::chrono::steady_clock::now();
            QWidget* kohde = grid->Editori() ? static_cast<QWidget*>(grid->Editori()) : grid;
            QKeyEvent alas(QEvent::KeyPress, n.koodi, n.muuntimet, n.teksti);
            QApplication::sendEvent(kohde, &alas);
            QKeyEvent ylos(QEvent::KeyRelease, n.koodi, n.muuntimet, n.teksti);
            QApplication::sendEvent(grid->Editori() ? static_cast<QWidget*>(grid->Editori()) : grid, &ylos);
            if (!n.teksti.isEmpty() && grid->Editori()) nappain.ajat.push_back(ms(std::chrono::steady_clock::now() - alku));
        }
    };
    int rivi = 0;
    for (auto _ : s) {
        for (int r = 0; r < kNappailtavia; ++r, ++rivi) {
            const bool yksipuolinen = rivi % 4 == 3;
            const QString jono = QStringLiteral("{HOME}") + QString::number(900000 + rivi) + QStringLiteral("{TAB}") +
                                 tanaan + QStringLiteral("{TAB 6}1007{TAB}") +
                                 (yksipuolinen ? QString() : QStringLiteral("1014")) + QStringLiteral("{TAB}12,5{ENTER}");
            const auto alku = std::chrono::steady_clock::now();
            nappaile(jono);
            (yksipuolinen ? yksi : kaksi).ajat.push_back(ms(std::chrono::steady_clock::now() - alku));
        }
    }
    s.counters["rivi2_median_ms"] = kaksi.osuus(0.5);
    s.counters["rivi2_p95_ms"] = kaksi.osuus(0.95);
    s.counters["rivi2_max_ms"] = kaksi.osuus(1);
    s.counters["rivi1_median_ms"] = yksi.osuus(0.5);
    s.counters["rivi1_p95_ms"] = yksi.osuus(0.95);
    s.counters["rivi1_max_ms"] = yksi.osuus(1);
    s.counters["nappain_median_ms"] = nappain.osuus(0.5);
    se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("varitys.oma"), QStringLiteral("ei"));
}

BENCHMARK(RivienNappailu)->Unit(benchmark::kMillisecond)->Iterations(1);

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
