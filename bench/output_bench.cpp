// The clipboard text of a journal-shaped table: 100 000 and 200 000 rows
// copied as se_RsLeikepoydalle builds it (without the system clipboard).
// The time must grow linearly with the rows.
//
// The same table of 100 000 rows written as a CSV file (the save dialog
// bypassed), and printed by se_RsPaperille with its default lists through
// the PDF file printer into a temporary file and on the recording printer
// (the layout alone); the printouts report pages per second.
//
// The paste of 10 000 journal rows of TAB text into a journal in one
// transaction (target 0.5 s), and the rebuild of a period of 12 journals of
// 100 000 rows each (target 20 s), each beside a plain SQLite loop doing the
// same writes.
#include "common/globals.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "output/rstiedostot.h"
#include "output/tietokannankorjaus.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "vertailu.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "paivakirjankentat.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The SQL texts below spell this table name out in full, so a change here has to be made in them
// as well.
const QString kTaulu = QStringLiteral("pvk01_tammikuu");

// Fills the table inside SQLite with one INSERT over a recursive counter, so no row values cross
// from C++. The counter starts at 1 before the limit is tested, so `rivit` = 0 still gives one
// row. A caller that needs an empty table has to delete it.
std::unique_ptr<Tietokanta> LuoPaivakirja(const QString& polku, qint64 rivit)
{
    auto db = Tietokanta::Luo(polku);
    db->LuoTaulu(kTaulu, PaivakirjanKentat(), true);
    Tapahtuma t(*db);
    // Each value comes from the counter i: i = 10 gives voucher 3 (integer division), 'KP3',
    // 'L10', the sum 12.5 and the row order 10240.
    db->Suorita(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                    "INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                    "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                    "SELECT i / 3, '15.1.2024', 'M', 'KP' || (i % 7), 'L' || (i % 9999), 'Myyntilasku ' || i, "
                    "'Asiakas Oy', '1910', '3000', i * 1.25, '', i * 1024 FROM n"),
                {rivit});
    t.Vahvista();
    return db;
}

// The journal is built once outside the loop, while opening the record set is part of each timed
// run. Running it with n and 2n rows lets the two times be compared: linear growth gives about
// twice the time.
void BM_LeikepoydanTeksti(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("leike.qop")), state.range(0));
    qsizetype pituus = 0;
    for (auto _ : state) {
        Tietue rs(*db, kTaulu);
        const QString teksti = fe_RsLeikepoytaTeksti(rs, true);
        pituus = teksti.size();
        benchmark::DoNotOptimize(teksti.data());
    }
    state.counters["merkkeja"] = double(pituus);
    // The text has to hold more characters than there are rows, so an empty or badly truncated
    // copy fails instead of passing as a fast one.
    tyovahti::Varmista(state, pituus > state.range(0), "the text was not made");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// No fixed iteration count here: the library repeats the copy until at least a second of running
// time has been gathered.
BENCHMARK(BM_LeikepoydanTeksti)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Each iteration writes to the same path, so the size reported and checked after the loop is that
// of one export, not a total.
void BM_CsvTiedosto(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("csv.qop")), state.range(0));
    const QString polku = kansio.filePath(QStringLiteral("vienti.csv"));
    for (auto _ : state) {
        Tietue rs(*db, kTaulu);
        RsCsvTiedostoon(rs, polku);
    }
    state.counters["riveja"] = double(state.range(0));
    state.counters["tavuja"] = double(QFile(polku).size());
    tyovahti::Varmista(state, QFile(polku).size() > state.range(0), "the file was not written");
}
BENCHMARK(BM_CsvTiedosto)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pages of a PDF file: its page objects.
int PdfSivuja(const QString& polku)
{
    QFile f(polku);
    // An unreadable file counts as no pages, which the caller's check then reports as a failure.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray t = f.readAll();
    // "/Type /Page" is also the beginning of "/Type /Pages", so the page tree nodes are taken off
    // again: three pages under one node count as 4 - 1 = 3. The search reads raw bytes and depends
    // on exactly this spacing.
    return int(t.count("/Type /Page") - t.count("/Type /Pages"));
}

void Raportti(Tietokanta& db)
{
    Tietue rs(db, kTaulu);
    // Fresh empty strings for each call, so nothing written into them by one printout reaches the
    // next.
    QString leveydet, koodit;
    se_RsPaperilleYksinkertainen(rs, QStringLiteral("Päiväkirja"), QString(), QString(), QString(), leveydet, koodit,
                                 QString(), 0, QString());
}

void BM_RaporttiPdf(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("pdf.qop")), state.range(0));
    const QString pdf = kansio.filePath(QStringLiteral("raportti.pdf"));
    AsetaTulostin(nullptr);
    // This is a program-wide setting. It is put back to 0 after the loop so that later benchmarks
    // do not inherit it.
    gEiTulostinKysymysta = -1;
    Printer().ValitseTulostin(PdfTulostimenNimi);
    int sivuja = 0;
    double sekunnit = 0;
    for (auto _ : state) {
        Printer().AsetaTulostustiedosto(pdf);
        // An own clock covers the printout alone. The library's time for the iteration also
        // includes reading the PDF back to count its pages, so the page rate is worked out from
        // `sekunnit`.
        const auto alku = std::chrono::steady_clock::now();
        Raportti(*db);
        sekunnit += std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = PdfSivuja(pdf);
    }
    gEiTulostinKysymysta = 0;
    state.counters["riveja"] = double(state.range(0));
    state.counters["sivuja"] = sivuja;
    tyovahti::Varmista(state, sivuja > 0, "no pages were printed");
    // `sivuja` is the count of the last run, hence the multiplication by the iterations: 2 000
    // pages in one run of 4 s would give 500 pages per second.
    state.counters["sivua_s"] = double(sivuja) * double(state.iterations()) / sekunnit;
}
BENCHMARK(BM_RaporttiPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RaporttiTallentimelle(benchmark::State& state)
{
    QTemporaryDir kansio;
    auto db = LuoPaivakirja(kansio.filePath(QStringLiteral("tallennin.qop")), state.range(0));
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    qsizetype sivuja = 0;
    double sekunnit = 0;
    for (auto _ : state) {
        // Emptied before the clock starts, so that `sivuja` stands for one run. The rate below
        // multiplies it by the iterations, and pages piled up over the runs would be counted
        // repeatedly.
        tallennin.Tyhjenna();
        const auto alku = std::chrono::steady_clock::now();
        Raportti(*db);
        sekunnit += std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
        sivuja = tallennin.Sivut().size();
    }
    gEiTulostinKysymysta = 0;
    // The recorder is taken out of use only after its page count has been copied to `sivuja`.
    AsetaTulostin(nullptr);
    state.counters["riveja"] = double(state.range(0));
    state.counters["sivuja"] = double(sivuja);
    tyovahti::Varmista(state, sivuja > 0, "no pages were printed");
    state.counters["sivua_s"] = double(sivuja) * double(state.iterations()) / sekunnit;
}
BENCHMARK(BM_RaporttiTallentimelle)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
// 10 000 TAB rows as the clipboard copy writes them.
QString LiitettavaTeksti(int rivit)
{
    // Each line has eleven fields, the last one empty, and ends in CR LF. Sums carry a decimal
    // comma: i = 3 gives voucher 2 and "3,75".
    QString t;
    for (int i = 0; i < rivit; ++i)
        t += QStringLiteral("%1\t15.1.2024\tM\tKP%2\tL%3\tMyyntilasku %4\tAsiakas Oy\t1910\t3000\t%5\t\r\n")
                 .arg(i / 3 + 1)
                 .arg(i % 7)
                 .arg(i % 9999)
                 .arg(i)
                 .arg(QString::number(i * 1.25, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    return t;
}

void BM_LiitaPaivakirjaan(benchmark::State& state)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("liita.qop"));
    auto db = LuoPaivakirja(polku, 0);
    const int n = int(state.range(0));
    const QString teksti = LiitettavaTeksti(n);
    vertailu::Ajat oma, sqlite;
    for (auto _ : state) {
        // Clears the previous round's rows, and in the first round the single row that
        // LuoPaivakirja makes for a count of 0. It stays outside the measured time.
        db->Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        oma.Mittaa([&] {
            Tietue rs(*db, kTaulu);
            Tapahtuma tx(*db);
            LiitaTekstiTietueeseen(rs, teksti, Liitostapa::Jatkeeksi, true);
            tx.Vahvista();
        });
        if (!tyovahti::Varmista(state, db->Arvo(QStringLiteral("SELECT count(*) FROM pvk01_tammikuu")).toInt() >= n,
                                "the text was not pasted as rows"))
            return;
        // The plain loop must also start from an empty table. The paste has been committed by now,
        // so the second connection can take SQLite's single write lock.
        db->Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        sqlite.Mittaa([&] {
            vertailu::Yhteys y(polku);
            y.Suorita("BEGIN");
            vertailu::Lause l(y, "INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                 "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                                 "VALUES (?, '15.1.2024', 'M', ?, ?, ?, 'Asiakas Oy', '1910', '3000', ?, '', ?)");
            for (int i = 0; i < n; ++i) {
                l.SidoKokonaisluku(1, i / 3 + 1);
                // Named locals keep the pointers from c_str() valid until the statement has run.
                const std::string kp = "KP" + std::to_string(i % 7), ln = "L" + std::to_string(i % 9999),
                                  se = "Myyntilasku " + std::to_string(i);
                l.SidoTeksti(2, kp.c_str());
                l.SidoTeksti(3, ln.c_str());
                l.SidoTeksti(4, se.c_str());
                l.SidoLuku(5, i * 1.25);
                // Counting from i + 1 gives the keys 1024, 2048 and so on, the same spacing as
                // LuoPaivakirja uses.
                l.SidoKokonaisluku(6, qint64(i + 1) * 1024);
                l.Aja();
            }
            y.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(state, oma, sqlite);
}
BENCHMARK(BM_LiitaPaivakirjaan)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RakennaUudelleen(benchmark::State& state)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("kausi.qop"));
    const qint64 rivit = state.range(0);
    {
        // The inner block closes this connection before the rebuild opens the file by its path.
        auto db = LuoPaivakirja(polku, rivit);
        for (int k = 2; k <= 12; ++k) {
            const QString nimi = QStringLiteral("pvk%1_kuukausi").arg(k, 2, 10, QLatin1Char('0'));
            db->LuoTaulu(nimi, PaivakirjanKentat(), true);
            // SELECT * fits because both tables are made from the same field list, in the same
            // order.
            db->Suorita(QStringLiteral("INSERT INTO %1 SELECT * FROM pvk01_tammikuu").arg(Lainaa(nimi)));
        }
    }
    vertailu::Ajat oma, sqlite;
    for (auto _ : state) {
        oma.Mittaa([&] {
            const Korjaustulos r = se_RakennaTietokantaUudelleen(polku);
            if (!r.onnistui) state.SkipWithError("rebuild failed");
        });
        // Clears the file of this name beside the database before the next measurement; if there
        // is none, the call merely returns false.
        QFile::remove(polku + QStringLiteral(".vanha"));
        // The same copy by hand: a new file, the tables, rows through an attach.
        sqlite.Mittaa([&] {
            const QString kohde = kansio.filePath(QStringLiteral("kasin.qop"));
            // Removes the copy of an earlier round, so that the tables are created in a new file.
            QFile::remove(kohde);
            {
                // Both handles are closed at the end of this block, before the plain connection
                // opens the new file and attaches the old one.
                auto uusi = Tietokanta::Luo(kohde);
                auto vanha = Tietokanta::Avaa(polku, true);
                for (const QString& t : vanha->Taulut()) uusi->LuoTaulu(t, vanha->Kentat(t), vanha->OnkoRivijarjestys(t));
            }
            vertailu::Yhteys y(kohde);
            y.Suorita(("ATTACH '" + polku.toStdString() + "' AS l").c_str());
            y.Suorita("BEGIN");
            for (int k = 1; k <= 12; ++k) {
                // Has to yield the names given in the setup above: the first journal has its own
                // name, the others follow the pattern pvk02_kuukausi to pvk12_kuukausi.
                const std::string nimi = k == 1 ? "pvk01_tammikuu" : "pvk" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "_kuukausi";
                // The same table name exists in both databases, so each side is qualified: `main`
                // is the new file, `l` the attached source.
                y.Suorita(("INSERT INTO main." + nimi + " SELECT * FROM l." + nimi + " ORDER BY Rivijarjestys").c_str());
            }
            y.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(state, oma, sqlite);
}
BENCHMARK(BM_RakennaUudelleen)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace


int main(int argc, char** argv)
{
    // Set before the application object is built, because Qt picks its platform plugin at that
    // point. A value already in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
