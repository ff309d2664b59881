// The period list and period creation over the generated period of
// generoitukausi.h (1 000 accounts, 12 journals of 100 000 rows).
//   Listaus  the period list of a company folder holding five such periods
//   Luonti   a new period from one of them: chart, rates, macros, own
//            information, the carry-forward of balances and the frame copy,
//            made under a temporary name and renamed into place
// Each prints its time beside a plain SQLite loop doing the same reads and
// writes (vertailu.h). Neither walks the journals.
#include "periods/tilikausiluettelo.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// Holds the one generated period and returns the same reference on each call. The setup below is
// the initialiser of a static local, so it runs once, at the first call. Both benchmarks call this
// before they measure, and main calls it earlier still.
generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    static const bool linkit = [] {
        // The open session is unset before it is destroyed, so the global setting does not outlive
        // the object. Only then is the file linked and written through a new connection.
        AsetaAvoinIstunto(nullptr);
        k.istunto.reset();
        for (int i = 1; i <= 4; ++i) {
            const QByteArray a = QFile::encodeName(gTilikausiTietokanta),
                             b = QFile::encodeName(gTyoKansio + QStringLiteral("kausi%1.qop").arg(i));
            // A hard link gives the same file another name, so five periods take the disk space of
            // one. Where linking fails, as on a file system without hard links, a real copy is
            // made instead.
            if (::link(a.constData(), b.constData()) != 0)
                QFile::copy(gTilikausiTietokanta, gTyoKansio + QStringLiteral("kausi%1.qop").arg(i));
        }
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        // Written after the linking: where the names are hard links, this one insert shows through
        // all five.
        LisaaOmatTiedot(*db, QStringLiteral("Bench Oy"), QStringLiteral("2026"), QString());
        QFile r(gTyoKansio + QStringLiteral("runko.wtr"));
        r.open(QIODevice::WriteOnly);
        r.write(QByteArray(20000, 'x'));
        return true;
    }();
    (void)linkit;
    return k;
}

// The reference runs after the measured loop and repeats until it has as many timings as the
// listing. The framework picks the iteration count, so it is not known beforehand.
void Listaus(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    size_t kausia = 0;
    for (auto _ : s) oma.Mittaa([&] { kausia = LueTilikaudet(gYritysKansio).rivit.size(); });
    // Five is the generated file plus kausi1 to kausi4.
    if (!tyovahti::Varmista(s, kausia >= 5, "the five periods were not listed")) return;
    // File names are gathered outside the timing, so the reference covers opening each database
    // and reading it, not the directory scan.
    const QStringList tiedostot = QDir(gYritysKansio).entryList({QStringLiteral("*.qop")});
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            for (const QString& t : tiedostot) {
                vertailu::Yhteys db(gTyoKansio + t, suora::Yhteys::Tapa::VainLuku);
                for (const char* q : {"SELECT YrityksenNimi, TilikaudenNimi, Tilirunko FROM OmatTiedot LIMIT 1",
                                      "SELECT 1 FROM Tilikartta LIMIT 1", "SELECT Sum(Tilinavausdebet) FROM Tilikartta",
                                      "SELECT Sum(Tilinavauskredit) FROM Tilikartta",
                                      "SELECT name FROM sqlite_master WHERE type='table'"})
                    benchmark::DoNotOptimize(vertailu::LueKaikki(db, q));
            }
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

// Only the creation itself is timed. The check of the chart and the removal of the made files come
// between timings, and each round starts without the target files.
void Luonti(benchmark::State& s)
{
    kirjanpito();
    UusiKausi u;
    u.kansio = gYritysKansio;
    u.yritys = QStringLiteral("Bench Oy");
    u.kausi = QStringLiteral("2027");
    u.tiedosto = QStringLiteral("uusi.qop");
    u.vanhaRunko = gTyoKansio + QStringLiteral("runko.wtr");
    u.uusiRunko = gTyoKansio + QStringLiteral("uusi.wtr");
    u.ekaPaivakirja = QStringLiteral("tammikuu");
    u.siirto.taseTilista = QStringLiteral("1000");
    u.siirto.taseTiliin = QStringLiteral("2999");
    u.siirto.tulosTili = generoitu::Tilinumero(0);
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        oma.Mittaa([&] { LuoTilikausiEdellisesta(u, gTilikausiTietokanta); });
        ok = ok && Tietokanta::Avaa(u.Polku(), true)->Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toInt() >=
                       generoitu::kTileja;
        QFile::remove(u.Polku());
        QFile::remove(u.uusiRunko);
    }
    if (!tyovahti::Varmista(s, ok, "the new period was not made with the chart")) return;
    const QString kohde = gTyoKansio + QStringLiteral("suora.qop");
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            LuoTilikaudenTietokanta(kohde);
            vertailu::Yhteys db(kohde);
            db.Suorita("BEGIN");
            const QByteArray liita = "ATTACH '" + QFile::encodeName(gTilikausiTietokanta) + "' AS l";
            db.Suorita(liita.constData());
            // Opening balances go in as 0 here and are filled by the UPDATE in the second
            // transaction.
            db.Suorita("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Oletuskredit, "
                                  "Selitepakko, Tilinavausdebet, Tilinavauskredit) SELECT Tilinumero, ALVtunnus, Tilinnimi, "
                                  "Oletusdebet, Oletuskredit, Selitepakko, 0, 0 FROM l.Tilikartta ORDER BY Tilinumero");
            db.Suorita("INSERT INTO ALVkannat (Koodi, Prosentti) SELECT Koodi, Prosentti FROM l.ALVkannat");
            db.Suorita("INSERT INTO OmatTiedot VALUES ('Bench Oy', '2027', '', 'EURO')");
            db.Suorita("COMMIT");
            db.Suorita("BEGIN");
            // The net balance goes into the debit column alone: opening debit 100, credit 0, month
            // debit 50 and credit 30 give 100 - 0 + 50 - 30 = 120. A credit balance comes out
            // negative.
            db.Suorita("UPDATE Tilikartta SET Tilinavausdebet = (SELECT Tilinavausdebet - Tilinavauskredit + "
                                  "\"01_debet\" - \"01_kredit\" FROM l.Tilikartta t WHERE t.Tilinumero = Tilikartta.Tilinumero)");
            db.Suorita("COMMIT");
            QFile::copy(gTyoKansio + QStringLiteral("runko.wtr"), gTyoKansio + QStringLiteral("suora.wtr"));
        });
        // QFile::copy refuses an existing target, so the copied frame must be gone before the next
        // round, as must the database.
        QFile::remove(kohde);
        QFile::remove(gTyoKansio + QStringLiteral("suora.wtr"));
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(Listaus)->Unit(benchmark::kMillisecond);
BENCHMARK(Luonti)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is constructed, so it must be set first. With
    // offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
