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
//   Uudelleennumerointi, RivienLisaysKeskelle, TositteenPoisto,
//   JarjestysPaivamaaranMukaan, KokoPaivakirjaLeikepoydalle
//                     the journal's bulk tools over a 100 000-row journal:
//                     renumbering every row, ten rows inserted before row
//                     50 000, a five-row voucher deleted with its month
//                     recompute, sorting by date, the whole journal as
//                     clipboard text.
//   Numerointi/n      renumbering the vouchers of the empty type from the
//                     first onward as the renumbering window's OK runs it
//                     (with its wait window, which shows after half a
//                     second) in a journal of n = 10 000, 100 000 and 1 000 000
//                     rows, beside one plain UPDATE of every row of the
//                     journal in one transaction, in the same run; its peak
//                     memory (huippu_mt) and the digest of the numbers checked
//                     against the reference (TAMLOR_VIITE=1 prints them).
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "entry/formKirjaus.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/saldoseuranta.h"
#include "journal/istunto.h"
#include "journal/numerointi.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkmuokkaus.h"
#include "journal/saldot.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "common/asetukset.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/nappainlahetys.h"
#include "platform/forms/paaikkunarunko.h"

#include <QDate>
#include <QKeyEvent>
#include <cstdio>
#include <map>
#include <QLineEdit>
#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// Rows keyed in one iteration of RivienNappailu. At 1 000 the one-sided rows, every fourth, give
// 250 samples and the two-sided rows 750.
constexpr int kNappailtavia = 1000;

// The generated period with three followed accounts.
struct Kirjanpito : generoitu::Kausi {
    Kirjanpito()
    {
        auto s = AvaaSaldoseuranta();
        // 1007 and 1014 are the second and third generated accounts, and the same two that
        // RivienNappailu keys, so the keyed rows touch followed accounts. The generated numbers
        // end at 1000 + 999 * 7 = 7993, so 9999 is a followed number with no account in the chart.
        for (const char* t : {"1007", "1014", "9999"})
            s->Suorita(QStringLiteral("INSERT INTO Saldoseuranta (Tilinumero) VALUES (?)"), {QString::fromLatin1(t)});
        paivakirjat::Avaa(*istunto, QStringLiteral("pvk12_kuu12"));
    }
};

Kirjanpito& kirjanpito()
{
    // Built on the first call and shared by the benchmarks that run over it, so rows added,
    // deleted or reordered by one of them are there for the next. It is destroyed at program exit,
    // after main has returned.
    static Kirjanpito k;
    return k;
}

// The four calls inside the timed lambda make up the measured opening; creating and showing the
// windows happens once, before the loop. The SQLite side is measured afterwards over its own
// connection.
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
        // The period starts with pvk12_kuu12 open and the first pass asks for pvk11_kuu11, so each
        // pass switches to a journal that is not the current one. With 20 iterations each journal
        // is opened ten times and pvk12_kuu12 is left open.
        const QString taulu = n++ % 2 ? QStringLiteral("pvk12_kuu12") : QStringLiteral("pvk11_kuu11");
        oma.Mittaa([&] {
            OtaVanhaPaivakirjaKayttoon(i.Polku(), taulu);
            PaivitaDebetGridi();
            PaivitaKreditGridi();
            PaivitaSaldoseuranta();
        });
        // Checked outside the timed lambda: the session must name the requested table, or the
        // benchmark stops before any figures are recorded.
        if (!tyovahti::Varmista(s, i.PvkTaulu() == taulu, "the journal was not opened")) return;
    }
    s.counters["median_ms"] = oma.Mediaani();
    vertailu::Yhteys db(i.Polku());
    // Runs until the SQLite side has as many samples as the measured side, so both medians rest on
    // equal counts.
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            vertailu::Lause viimeinen(db, "SELECT * FROM pvk12_kuu12 ORDER BY Rivijarjestys DESC LIMIT 1");
            viimeinen.Rivi();
            vertailu::Lause kartta(db, "SELECT * FROM Tilikartta ORDER BY Tilinumero");
            double summa = 0;
            while (kartta.Rivi()) summa += kartta.Luku(6);
            // Uses the sum, so that the compiler cannot drop the walk over the chart as dead work.
            benchmark::DoNotOptimize(summa);
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(PaivakirjanAvaus)->Unit(benchmark::kMillisecond)->Iterations(20);

// Milliseconds as a fraction, so a keystroke shorter than one millisecond does not round down to
// zero.
double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Jakauma {
    std::vector<double> ajat;
    // Picks the sample nearest to rank p after sorting `ajat` in place, so the order of measuring
    // is lost. With 750 samples p = 0.95 gives 0.95 * 749 + 0.5 = 712.05, index 712; p = 1 gives
    // the last, the maximum. An empty set gives 0 instead of indexing past the end.
    double osuus(double p)
    {
        if (ajat.empty()) return 0;
        std::sort(ajat.begin(), ajat.end());
        return ajat[std::min(ajat.size() - 1, static_cast<size_t>(p * (ajat.size() - 1) + 0.5))];
    }
};

// Sends the keys synchronously to the grid or its cell editor, so a measured time covers the
// handlers that run inside the event calls. Three sets of samples are kept apart: two-sided rows,
// one-sided rows and single keystrokes.
void RivienNappailu(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    // The colouring setting is written before the windows are created, and set to "ei" once the
    // figures are taken.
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
    // Starts on the row after the last record, in the first column, so the keyed rows are added
    // and no generated row is overwritten.
    grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
    const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    Jakauma kaksi, yksi, nappain;
    // Sends a key string to the grid one press and release at a time, and samples the keystrokes
    // made inside a cell.
    const auto nappaile = [&](const QString& jono) {
        for (const Nappain& n : JasennaNappainjono(jono)) {
            const auto alku = std::chrono::steady_clock::now();
            // The target is looked up for each key, because a key can open or close the cell
            // editor: with an editor open it gets the key, otherwise the grid does.
            QWidget* kohde = grid->Editori() ? static_cast<QWidget*>(grid->Editori()) : grid;
            QKeyEvent alas(QEvent::KeyPress, n.koodi, n.muuntimet, n.teksti);
            QApplication::sendEvent(kohde, &alas);
            QKeyEvent ylos(QEvent::KeyRelease, n.koodi, n.muuntimet, n.teksti);
            // Looked up again for the release, since the press may have removed the editor that
            // received it; a pointer kept from before could be stale.
            QApplication::sendEvent(grid->Editori() ? static_cast<QWidget*>(grid->Editori()) : grid, &ylos);
            // Keys without text and keys that leave no editor open are sent but not sampled here;
            // their time still counts in the row's latency. A sample spans both press and release.
            if (!n.teksti.isEmpty() && grid->Editori()) nappain.ajat.push_back(ms(std::chrono::steady_clock::now() - alku));
        }
    };
    int rivi = 0;
    for (auto _ : s) {
        for (int r = 0; r < kNappailtavia; ++r, ++rivi) {
            // Rows 3, 7, 11 and so on leave the credit side empty.
            const bool yksipuolinen = rivi % 4 == 3;
            // The fourth row sends 900003 as its number, today's date, six tabs, 1007, a tab,
            // nothing for the credit side, a tab, and 12,5 with Enter. In the column order of the
            // query in KokoPaivakirjaLeikepoydalle, six steps from Paivamaara lead to Debet.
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

// The bulk tools over journal 11 (100 000 rows), each beside a plain SQLite
// loop doing the same writes on the same file.
Kirjanpitoistunto& tyokaluPvk()
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    // Opened only when another journal is current. The callers do this ahead of their loops, so
    // the opening stays out of their samples.
    if (i.PvkTaulu() != QStringLiteral("pvk11_kuu11")) paivakirjat::Avaa(i, QStringLiteral("pvk11_kuu11"));
    return i;
}

void Uudelleennumerointi(benchmark::State& s)
{
    Kirjanpitoistunto& i = tyokaluPvk();
    vertailu::Ajat oma, sqlite;
    // The numbering restarts from 1 on each pass, so the passes after the first work on rows that
    // are already numbered.
    for (auto _ : s) oma.Mittaa([&] { pvkmuokkaus::NumeroiAlkaen(i, 1, QString(), 1); });
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            // Row key first, voucher number second; the bindings below take them in the opposite
            // order. The rows are gathered and the reading statement closed by its block before
            // the updates begin, so no cursor is open on the table being written.
            std::vector<std::pair<long long, long long>> r;
            {
                vertailu::Lause l(db, "SELECT Rivijarjestys, Tositenumero FROM pvk11_kuu11 ORDER BY Rivijarjestys");
                while (l.Rivi()) r.emplace_back(l.Kokonaisluku(0), l.Kokonaisluku(1));
            }
            vertailu::Lause u(db, "UPDATE pvk11_kuu11 SET Tositenumero = ? WHERE Rivijarjestys = ?");
            for (const auto& [k, n] : r) {
                // Writes back the number just read, so the table's contents stay the same and the
                // pass can be repeated, while each row still costs one keyed update.
                u.SidoKokonaisluku(1, n);
                u.SidoKokonaisluku(2, k);
                u.Aja();
            }
            db.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}
BENCHMARK(Uudelleennumerointi)->Unit(benchmark::kMillisecond)->Iterations(5);

// The journal of YhdenKuunKausi: two-row vouchers, every fifth of type M.
struct NumeroitavaKausi : generoitu::YhdenKuunKausi {
    // KausiRiveilla constructs its period from the row count alone, so this constructor fixes the
    // rest. The `false` gives each row its own random account and amount.
    explicit NumeroitavaKausi(int riveja) : YhdenKuunKausi(riveja, QStringLiteral("pvk01_tammikuu"), false) {}
};

// Reads the stored rows through a separate connection, so the digest covers what was committed to
// the file. The fixed order by row key matters: the same rows in another order would give another
// digest.
QByteArray NumeroidenTiiviste(const QString& polku)
{
    vertailu::Yhteys db(polku);
    return vertailu::KyselynTiiviste(
        db, "SELECT Rivijarjestys, Tositenumero, Tositelaji FROM pvk01_tammikuu ORDER BY Rivijarjestys");
}

void Numerointi(benchmark::State& s)
{
    const int riveja = int(s.range(0));
    // The period is reused while the size stays the same; a new size destroys the last one, so a
    // reference to it must not be kept across sizes.
    NumeroitavaKausi& k = generoitu::KausiRiveilla<NumeroitavaKausi>(riveja);
    Kirjanpitoistunto& i = *k.istunto;
    vertailu::Ajat oma, sqlite;
    double huippu = 0;
    int n = 0;
    for (auto _ : s) {
        // Reset before each pass, and the largest peak of the passes is reported, so building the
        // period does not count.
        vertailu::NollaaHuippu();
        oma.Mittaa([&] { NumeroiUudelleen(i, QStringLiteral("1"), QString(), QStringLiteral("1")); });
        huippu = std::max(huippu, vertailu::HuippuMt());
    }
    // Counts rows, not vouchers, and takes a NULL type as empty. Of 10 000 rows, 5 000 vouchers,
    // every fifth is of type M, which leaves 4 000 vouchers or 8 000 rows.
    n = i.db().Arvo(QStringLiteral("SELECT count(*) FROM pvk01_tammikuu WHERE IFNULL(Tositelaji, '') = ''")).toInt();
    const QByteArray tiiviste = NumeroidenTiiviste(i.Polku());
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN IMMEDIATE");
            // Adding zero keeps the numbers as they are but still makes SQLite update each row.
            db.Suorita("UPDATE pvk01_tammikuu SET Tositenumero = Tositenumero + 0");
            db.Suorita("COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = riveja;
    s.counters["numeroitu"] = n;
    s.counters["huippu_mt"] = huippu;
    // Keyed by row count; a size added to the benchmark's arguments needs its digest here, or the
    // run ends in an error. A change to how the period numbers, types or keys its rows also
    // changes the digests.
    static const std::map<int, QByteArray> viitteet = {
        {10000, "28179f205d7a9fd8cff36fc501b810b2011015b0"},
        {100000, "ceb7241586c41b92b96ce43b411bfdbde2bb8f7b"},
        {1000000, "48b31e613c97fdf9e924b4fb15ddd86f2acb2c53"},
    };
    // With the variable set, whatever its value, the digest is printed as a ready line for the
    // table above and the comparison is skipped.
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("        {%d, \"%s\"},\n", riveja, tiiviste.constData());
        return;
    }
    const auto v = viitteet.find(riveja);
    // Returns before the iterator is read, as a size missing from the table has no entry to
    // compare with.
    if (!tyovahti::Varmista(s, v != viitteet.end(), "no reference output for this size")) return;
    tyovahti::Varmista(s, v->second == tiiviste, "the numbers differ from the reference");
}
BENCHMARK(Numerointi)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void RivienLisaysKeskelle(benchmark::State& s)
{
    Kirjanpitoistunto& i = tyokaluPvk();
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        // The key is fetched anew on each pass and before timing, so only the insertion is
        // measured.
        const qint64 kohta = RivinAvain(i, 50000);
        const auto riveja = [&] { return i.db().Arvo(QStringLiteral("SELECT count(*) FROM pvk11_kuu11")).toLongLong(); };
        const qint64 ennen = riveja();
        oma.Mittaa([&] { pvkmuokkaus::LisaaRivit(i, kohta, 10, false); });
        s.PauseTiming();
        if (!tyovahti::Varmista(s, riveja() == ennen + 10, "the rows were not inserted")) return;
        std::vector<qint64> uudet;
        // All ten keys are collected before anything is deleted, since removing a row would shift
        // the positions after it. Taking the inserted rows away again brings the journal back to
        // its earlier length for the next pass.
        for (int n = 0; n < 10; ++n) uudet.push_back(RivinAvain(i, 50000 + n));
        pvkmuokkaus::PoistaRivit(i, uudet, QStringLiteral("ei laskentaa"));
        s.ResumeTiming();
    }
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            vertailu::Lause l(db, "INSERT INTO pvk11_kuu11 (Tositenumero, Paivamaara, Tositelaji, Rivijarjestys) "
                                  "VALUES (1, '1.1.2026', '', ?)");
            for (int n = 0; n < 10; ++n) {
                // Keys -1000 to -1009, distinct within a pass; the rollback removes the rows, so
                // the next pass can use the same keys.
                l.SidoKokonaisluku(1, -1000 - n);
                l.Aja();
            }
            db.Suorita("ROLLBACK");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}
BENCHMARK(RivienLisaysKeskelle)->Unit(benchmark::kMillisecond)->Iterations(10);

void TositteenPoisto(benchmark::State& s)
{
    Kirjanpitoistunto& i = tyokaluPvk();
    vertailu::Ajat oma, sqlite;
    int n = 0;
    for (auto _ : s) {
        s.PauseTiming();
        // A five-row voucher in the middle.
        const qint64 eka = RivinAvain(i, 40000 + 10 * n++);
        // Generated vouchers have two rows, so five consecutive rows are given one shared number
        // to form the voucher. The start moves ten positions per pass: 40000, 40010, 40020. This
        // setup is kept out of the timing.
        i.db().Suorita(QStringLiteral("UPDATE pvk11_kuu11 SET Tositenumero = 999999 WHERE Rivijarjestys IN "
                                      "(SELECT Rivijarjestys FROM pvk11_kuu11 WHERE Rivijarjestys >= ? "
                                      "ORDER BY Rivijarjestys LIMIT 5)"),
                       {eka});
        s.ResumeTiming();
        // Finding the voucher's rows from its first key is part of the measured time. The deletion
        // is not undone, so the journal gets shorter with each pass.
        oma.Mittaa([&] { pvkmuokkaus::PoistaRivit(i, pvkmuokkaus::TositteenRivit(i, eka)); });
    }
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            db.Suorita("DELETE FROM pvk11_kuu11 WHERE Tositenumero = 999998");
            // The month recompute's read of the rows.
            benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT Debet, Kredit, Summa FROM pvk11_kuu11 ORDER BY Rivijarjestys"));
            db.Suorita("ROLLBACK");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}
BENCHMARK(TositteenPoisto)->Unit(benchmark::kMillisecond)->Iterations(5);

void JarjestysPaivamaaranMukaan(benchmark::State& s)
{
    Kirjanpitoistunto& i = tyokaluPvk();
    vertailu::Ajat oma, sqlite;
    // The order is stored, so passes after the first sort a journal that is already in order.
    for (auto _ : s) oma.Mittaa([&] { pvkmuokkaus::Jarjesta(i, {QStringLiteral("Paivamaara"), false}); });
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            // The generated rows of this journal share the date 1.1.2026, so among them the
            // number, type and row key settle the order. The rollback also undoes the creation of
            // the temporary table, which lets the next pass create `j` again.
            db.Suorita("CREATE TEMP TABLE j AS SELECT * FROM pvk11_kuu11 ORDER BY DATEVALUE(Paivamaara), "
                                  "Tositenumero, Tositelaji, Rivijarjestys");
            db.Suorita("DELETE FROM pvk11_kuu11");
            db.Suorita("INSERT INTO pvk11_kuu11 SELECT * FROM temp.j");
            db.Suorita("ROLLBACK");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}
BENCHMARK(JarjestysPaivamaaranMukaan)->Unit(benchmark::kMillisecond)->Iterations(3);

void KokoPaivakirjaLeikepoydalle(benchmark::State& s)
{
    Kirjanpitoistunto& i = tyokaluPvk();
    vertailu::Ajat oma, sqlite;
    qsizetype koko = 0;
    for (auto _ : s) oma.Mittaa([&] { koko = pvkmuokkaus::KokoPaivakirjaTekstina(i).size(); });
    // A floor rather than an exact length: 100 000 rows must give more than 100 000 characters. It
    // is checked once, on the text of the last pass.
    if (!tyovahti::Varmista(s, koko > generoitu::kRiveja, "the journal was not made a text")) return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            benchmark::DoNotOptimize(vertailu::LueKaikki(
                db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, "
                    "Debet, Kredit, Summa FROM pvk11_kuu11 ORDER BY Rivijarjestys"));
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}
BENCHMARK(KokoPaivakirjaLeikepoydalle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after QApplication, which removes the arguments Qt recognises from argc and argv.
    benchmark::Initialize(&argc, argv);
    // Generates the period up front, so that the cost does not fall inside the first benchmark
    // that asks for it.
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clears the open session while the application object still exists; the shared period itself
    // is destroyed only after main has returned.
    AsetaAvoinIstunto(nullptr);
    return 0;
}
