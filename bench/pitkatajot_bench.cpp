// The long runs a bookkeeper starts and waits for, over a period of 10 000,
// 100 000 and 1 000 000 rows in one journal (generoitukausi.h), each beside
// its plain reference in the same run (vertailu.h: oma_ms, sqlite_ms,
// suhde = sqlite_ms / oma_ms; kerroin = oma_ms / sqlite_ms) and the peak
// memory of the routine (huippu_mt):
//   Tiivistys       the compaction into a new file | VACUUM INTO by a plain
//                   connection; sama = 1 when both hold the source's rows
//                   (a digest of every table's rows; TAMLOR_VIITE=1 prints it)
//   Varmuuskopio    the period's archive | gzip -6 of the period file
//   Palautus        the archive's verified restore over the period | gunzip
//                   of the gzip file; the restored period holds every row
//   UusiKausi       a new period from this one | the plain statements it
//                   runs (and kopio_ms: a plain copy of the period file)
//   Saldojensiirto  the carry-forward of balances into a new chart | its
//                   plain UPDATE
#include "company/tilikausitietokanta.h"
#include "periods/saldojensiirto.h"
#include "periods/tietokannantiivistys.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <zlib.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// The generator gets this name for its journal, and the row counts and the emptying in Palautus
// use the same one.
const QString kTaulu = QStringLiteral("pvk01_tammikuu");

// The base class generates the period with the given number of rows. The constructor then closes
// the session, adds the company's own information and writes the 20 000 byte frame file that the
// new-period benchmark names as its old frame.
struct Kausi : generoitu::YhdenKuunKausi {
    explicit Kausi(int riveja) : YhdenKuunKausi(riveja, kTaulu, false)
    {
        // The global setting is cleared before the session it refers to is destroyed. The
        // benchmarks then work on a file that this session no longer holds open.
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        LisaaOmatTiedot(*db, QStringLiteral("Mittaus Oy"), QStringLiteral("2026"), gTyoKansio + QStringLiteral("runko.wtr"));
        QFile r(gTyoKansio + QStringLiteral("runko.wtr"));
        r.open(QIODevice::WriteOnly);
        r.write(QByteArray(20000, 'x'));
    }
};

// The benchmark's argument is the row count. Callers drop the returned reference and reach the
// period through the global paths, so this call has to come first in each of them.
Kausi& kausi(benchmark::State& s) { return generoitu::KausiRiveilla<Kausi>(int(s.range(0))); }

// Returns -1 when the file cannot be read or the table is absent, which keeps a failure apart from
// an empty journal, whose count is 0.
qint64 riveja(const QString& polku)
{
    try {
        vertailu::Yhteys db(polku);
        vertailu::Lause l(db, "SELECT count(*) FROM \"" + kTaulu.toStdString() + "\"");
        return l.Rivi() ? l.Kokonaisluku(0) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The digest of what a database holds: every table by name, its rows in
// key order, each value as the engine gives it as text.
QByteArray sisallonTiiviste(const QString& polku)
{
    vertailu::Yhteys db(polku);
    QCryptographicHash h(QCryptographicHash::Sha256);
    std::vector<std::string> taulut;
    {
        // Names are collected first and the statement ends with this block. Sorting them makes the
        // digest independent of the order in which the schema lists its tables.
        vertailu::Lause l(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (l.Rivi()) taulut.emplace_back(reinterpret_cast<const char*>(l.Teksti(0)));
    }
    for (const std::string& t : taulut) {
        // The extra byte is the terminating zero, which separates the items: without it the names
        // ab and c would feed the same bytes as a and bc.
        h.addData(QByteArrayView(t.data(), qsizetype(t.size() + 1)));
        // Rows are taken in rowid order but the rowid itself is not hashed unless it is a column,
        // so a compaction that renumbers rows while keeping their order leaves the digest
        // unchanged.
        vertailu::Lause l(db, "SELECT * FROM \"" + t + "\" ORDER BY rowid");
        const int n = l.Sarakkeita();
        while (l.Rivi())
            for (int i = 0; i < n; ++i) {
                // The text is fetched before its length, so that the length is that of the text
                // form. A NULL adds a single zero byte, the same as an empty string does.
                const auto* x = l.Teksti(i);
                h.addData(QByteArrayView(x ? reinterpret_cast<const char*>(x) : "", qsizetype(l.Tavuja(i) + 1)));
            }
    }
    return h.result().toHex();
}

// Gives an empty folder under the root and returns its path without a trailing slash, so callers
// add their own. Removing the old one matters because Varmuuskopio and Palautus share the name usb
// and run again for each size.
QString tyo(const QString& nimi)
{
    const QString p = gJuurenPolku + nimi;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

// Adds the inverse ratio and the sizes to the common counters. With medians of 30 ms for the
// routine and 20 ms for the reference, kerroin is 1.5, so above 1 means slower than the reference.
// A zero reference median gives 0 instead of a division by zero. Sizes are in millions of bytes,
// and the period's size is read at the time of this call.
void kirjaa(benchmark::State& s, const vertailu::Ajat& oma, const vertailu::Ajat& viite, double huippu)
{
    vertailu::Kirjaa(s, oma, viite);
    s.counters["kerroin"] = viite.Mediaani() > 0 ? oma.Mediaani() / viite.Mediaani() : 0;
    s.counters["huippu_mt"] = huippu;
    s.counters["kausi_mt"] = double(QFileInfo(gTilikausiTietokanta).size()) / 1e6;
}

// Rekisteroi fixes the framework's iterations at one, so this inner count decides how many timings
// the medians are taken from: three.
constexpr int kKierroksia = 3;

// Routine and reference alternate within each round, so a slow spell of the machine tends to touch
// both. Contents are compared after the loop, on the files the last round left behind.
void Tiivistys(benchmark::State& s)
{
    kausi(s);
    const QString k = tyo(QStringLiteral("tiivis"));
    const QString kohde = k + QStringLiteral("/oma.qop"), suora = k + QStringLiteral("/suora.qop");
    vertailu::Ajat oma, viite;
    double huippu = 0;
    bool ok = true;
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            QFile::remove(kohde);
            vertailu::NollaaHuippu();
            // Takes the place of the user for the duration of the call. The script is local to the
            // round, so the previous handler must be put back before the round ends, or the global
            // one would point to a dead object.
            VuorovaikutusSkripti ui;
            Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
            // The call stands before && ok, so a failed round does not keep later rounds from
            // running, yet the failure stays in ok.
            oma.Mittaa([&] { ok = TiivistaTietokanta(gTilikausiTietokanta, kohde) && ok; });
            AsetaVuorovaikutus(vanha);
            // Read before the reference starts, so that its memory does not count towards the
            // routine's peak. The largest of the rounds is kept.
            huippu = std::max(huippu, vertailu::HuippuMt());
            // VACUUM INTO fails if the target exists and is not empty, so the previous round's
            // file must go first.
            QFile::remove(suora);
            viite.Mittaa([&] {
                vertailu::Yhteys db(gTilikausiTietokanta);
                db.Suorita(("VACUUM INTO '" + QFile::encodeName(suora) + "'").constData());
            });
        }
    }
    // The same rows in both, and the digest of what the compacted file holds.
    const QByteArray sisalto = sisallonTiiviste(kohde);
    // Comparing with the source as well as with the reference file catches a difference that both
    // new files might share. A mismatch shows only as sama = 0; what stops the benchmark below is
    // a failed call or a differing journal row count.
    s.counters["sama"] = sisalto == sisallonTiiviste(suora) && sisalto == sisallonTiiviste(gTilikausiTietokanta) ? 1 : 0;
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) std::fprintf(stderr, "Tiivistys/%lld %s\n", (long long)s.range(0), sisalto.constData());
    if (!tyovahti::Varmista(s, ok && riveja(kohde) == riveja(gTilikausiTietokanta), "the compacted period does not hold every row")) return;
    kirjaa(s, oma, viite, huippu);
}

// gzip and gunzip of a whole file at gzip's own level.
void gzip(const QString& mista, const QString& mihin)
{
    QFile f(mista);
    f.open(QIODevice::ReadOnly);
    // The 6 in the mode is the compression level.
    gzFile g = gzopen(QFile::encodeName(mihin).constData(), "wb6");
    QByteArray b(1 << 20, Qt::Uninitialized);
    // Reads 1 MiB at a time, so memory use does not grow with the file. The loop ends on 0 at the
    // end of the file and on -1 after a read error.
    for (qint64 n; (n = f.read(b.data(), b.size())) > 0;) gzwrite(g, b.constData(), unsigned(n));
    // Closing writes out the pending data and the gzip trailer, so it belongs inside the timed
    // work and must precede any reading of the file.
    gzclose(g);
}

// Unpacks in 1 MiB pieces until gzread gives 0 at the end or -1 on an error. The output file is
// closed by its destructor on return, still within the caller's timing.
void gunzip(const QString& mista, const QString& mihin)
{
    gzFile g = gzopen(QFile::encodeName(mista).constData(), "rb");
    QFile f(mihin);
    f.open(QIODevice::WriteOnly);
    QByteArray b(1 << 20, Qt::Uninitialized);
    for (int n; (n = gzread(g, b.data(), unsigned(b.size()))) > 0;) f.write(b.constData(), n);
    gzclose(g);
}

// Each round overwrites the archive's details and the gzip file, so the sizes reported and checked
// below are those of the last round.
void Varmuuskopio(benchmark::State& s)
{
    kausi(s);
    const QString k = tyo(QStringLiteral("usb"));
    vertailu::Ajat oma, viite;
    double huippu = 0;
    ArkistonTiedot a;
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            vertailu::NollaaHuippu();
            oma.Mittaa([&] { a = KirjoitaTilikausiarkisto(gTilikausiTietokanta, k); });
            huippu = std::max(huippu, vertailu::HuippuMt());
            viite.Mittaa([&] { gzip(gTilikausiTietokanta, k + QStringLiteral("/kausi.gz")); });
        }
    }
    s.counters["arkisto_mt"] = double(a.koko) / 1e6;
    s.counters["gzip_mt"] = double(QFileInfo(k + QStringLiteral("/kausi.gz")).size()) / 1e6;
    // A missing file has size 0 and fails this test. For a period of 100 MB the archive must
    // exceed 5 MB, which also rules out a nearly empty one.
    if (!tyovahti::Varmista(s, QFileInfo(a.polku).size() > QFileInfo(gTilikausiTietokanta).size() / 20, "no archive was written"))
        return;
    kirjaa(s, oma, viite, huippu);
}

// The archive and the gzip file are made once, before the timing, from the full period. Each round
// then empties the journal, restores it from the archive and counts its rows again.
void Palautus(benchmark::State& s)
{
    kausi(s);
    const QString k = tyo(QStringLiteral("usb"));
    const ArkistonTiedot a = KirjoitaTilikausiarkisto(gTilikausiTietokanta, k);
    gzip(gTilikausiTietokanta, k + QStringLiteral("/kausi.gz"));
    // Must be taken before the first round empties the journal, since it is the count each restore
    // has to bring back.
    const qint64 kaikki = riveja(gTilikausiTietokanta);
    vertailu::Ajat oma, viite;
    double huippu = 0;
    bool ok = true;
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            // Emptied first, so that only the restore fills it again.
            Tietokanta::Avaa(gTilikausiTietokanta)->Suorita(QStringLiteral("DELETE FROM ") + Lainaa(kTaulu));
            VuorovaikutusSkripti ui;
            // The answers are queued before the script is installed, because the restore runs
            // straight through and nobody is there to reply. Each round builds a new script with
            // its own three.
            ui.Vastaa(vbYes).Vastaa(vbYes).Vastaa(vbYes);
            Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
            bool kirjoitettu = false;
            vertailu::NollaaHuippu();
            oma.Mittaa([&] { kirjoitettu = PalautaVarmuusTilikausi(a.polku, gYritysKansio); });
            huippu = std::max(huippu, vertailu::HuippuMt());
            AsetaVuorovaikutus(vanha);
            // A round passes only if the restore reported success, the script's Odottamattomat
            // list stayed empty and the row count is back at its first value. One failed round
            // keeps ok false for good.
            ok = ok && kirjoitettu && ui.Odottamattomat().isEmpty() && riveja(gTilikausiTietokanta) == kaikki;
            // Clears what the round left, outside the timings, so the next restore and the next
            // gunzip meet the same starting state.
            QDir(gTyoKansio + QStringLiteral("korvatut")).removeRecursively();
            QFile::remove(k + QStringLiteral("/purettu.qop"));
            viite.Mittaa([&] { gunzip(k + QStringLiteral("/kausi.gz"), k + QStringLiteral("/purettu.qop")); });
        }
    }
    if (!tyovahti::Varmista(s, ok, "the period was not restored with every row")) return;
    kirjaa(s, oma, viite, huippu);
}

// Within this namespace the function hides the type of the same name, so the type has to be
// written ::UusiKausi. Three things are timed per round: the routine, its plain statements and a
// bare copy of the period file, which gives a scale for the disk work.
void UusiKausi(benchmark::State& s)
{
    kausi(s);
    ::UusiKausi u;
    u.kansio = gYritysKansio;
    u.yritys = QStringLiteral("Mittaus Oy");
    u.kausi = QStringLiteral("2027");
    u.tiedosto = QStringLiteral("uusi.qop");
    u.vanhaRunko = gTyoKansio + QStringLiteral("runko.wtr");
    u.uusiRunko = gTyoKansio + QStringLiteral("uusi.wtr");
    u.ekaPaivakirja = QStringLiteral("tammikuu");
    u.siirto.taseTilista = QStringLiteral("1000");
    u.siirto.taseTiliin = QStringLiteral("2999");
    u.siirto.tulosTili = generoitu::Tilinumero(0);
    vertailu::Ajat oma, viite, kopio;
    double huippu = 0;
    bool ok = true;
    const QString suora = gTyoKansio + QStringLiteral("suora.qop");
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            VuorovaikutusSkripti ui;
            Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
            vertailu::NollaaHuippu();
            oma.Mittaa([&] { ok = LuoTilikausiEdellisesta(u, gTilikausiTietokanta) && ok; });
            huippu = std::max(huippu, vertailu::HuippuMt());
            AsetaVuorovaikutus(vanha);
            // The new file is reopened to count its chart, which must have exactly as many
            // accounts as the generator makes. This stays outside the timing.
            ok = ok && Tietokanta::Avaa(u.Polku(), true)->Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toInt() ==
                           generoitu::kTileja;
            QFile::remove(u.Polku());
            QFile::remove(u.uusiRunko);
            viite.Mittaa([&] {
                LuoTilikaudenTietokanta(suora);
                vertailu::Yhteys db(suora);
                // With the old period attached as l, rows go from file to file inside the engine
                // without passing through this program.
                db.Suorita(("ATTACH '" + QFile::encodeName(gTilikausiTietokanta) + "' AS l").constData());
                db.Suorita("BEGIN");
                db.Suorita("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Oletuskredit, Selitepakko, "
                           "Tilinavausdebet, Tilinavauskredit) SELECT Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, "
                           "Oletuskredit, Selitepakko, 0, 0 FROM l.Tilikartta ORDER BY Tilinumero");
                db.Suorita("INSERT INTO ALVkannat (Koodi, Prosentti) SELECT Koodi, Prosentti FROM l.ALVkannat");
                db.Suorita("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko) VALUES ('Mittaus Oy', '2027', '')");
                db.Suorita("COMMIT");
                // The balances get a transaction of their own, so the reference pays for two
                // commits after the schema has been made.
                db.Suorita("BEGIN");
                // Nets everything into the debit column: opening debit 0, credit 200, month debit
                // 0 and credit 50 give 0 - 200 + 0 - 50 = -250. Each account finds its match,
                // since the chart was copied from l just before.
                db.Suorita("UPDATE Tilikartta SET Tilinavausdebet = (SELECT Tilinavausdebet - Tilinavauskredit + "
                           "\"01_debet\" - \"01_kredit\" FROM l.Tilikartta t WHERE t.Tilinumero = Tilikartta.Tilinumero)");
                db.Suorita("COMMIT");
                QFile::copy(u.vanhaRunko, gTyoKansio + QStringLiteral("suora.wtr"));
            });
            // The plain copy below writes to the same path, and QFile::copy does not overwrite, so
            // this file has to be removed first.
            QFile::remove(suora);
            QFile::remove(gTyoKansio + QStringLiteral("suora.wtr"));
            kopio.Mittaa([&] { QFile::copy(gTilikausiTietokanta, suora); });
            QFile::remove(suora);
        }
    }
    if (!tyovahti::Varmista(s, ok, "the new period was not made with the chart")) return;
    kirjaa(s, oma, viite, huippu);
    s.counters["kopio_ms"] = kopio.Mediaani();
}

// The new chart is made once, before the loop. Both sides then fill the same file in turn, and the
// opening balances are set back to 0 after each, so neither starts from the other's result.
void Saldojensiirto(benchmark::State& s)
{
    kausi(s);
    const QString uusiPolku = gTyoKansio + QStringLiteral("siirto.qop");
    QFile::remove(uusiPolku);
    LuoTilikaudenTietokanta(uusiPolku);
    {
        auto lahde = Tietokanta::Avaa(gTilikausiTietokanta, true);
        auto uusi = Tietokanta::Avaa(uusiPolku);
        // The copied chart is kept by the confirmation at the end of the block. The block also
        // limits the two connections to this preparation.
        Tapahtuma t(*uusi);
        pikaluontiYmppaaWindowsTilikartta(*lahde, *uusi);
        t.Vahvista();
    }
    SiirronAsetukset a;
    a.taseTilista = QStringLiteral("1000");
    a.taseTiliin = QStringLiteral("2999");
    a.tulosTili = generoitu::Tilinumero(0);
    vertailu::Ajat oma, viite;
    double huippu = 0;
    bool ok = true;
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            {
                // The routine's connections are opened outside its timing, whereas the reference
                // opens and attaches inside its own. Keep this in mind when comparing the two on
                // the smallest period.
                auto lahde = Tietokanta::Avaa(gTilikausiTietokanta, true);
                auto uusi = Tietokanta::Avaa(uusiPolku);
                vertailu::NollaaHuippu();
                oma.Mittaa([&] {
                    Tapahtuma t(*uusi);
                    pikaluontiTilinavaus(*lahde, *uusi, a);
                    t.Vahvista();
                });
                huippu = std::max(huippu, vertailu::HuippuMt());
                // Balances were 0 before the call, so a single nonzero account shows that this
                // round's carry-forward wrote something. The amounts themselves are not checked.
                ok = ok && uusi->Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinavausdebet <> 0 OR "
                                                     "Tilinavauskredit <> 0")).toInt() > 0;
                // Must come after the check above and before the reference, which updates the same
                // file.
                uusi->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0"));
            }
            viite.Mittaa([&] {
                vertailu::Yhteys db(uusiPolku);
                db.Suorita(("ATTACH '" + QFile::encodeName(gTilikausiTietokanta) + "' AS l").constData());
                db.Suorita("BEGIN");
                db.Suorita("UPDATE Tilikartta SET Tilinavausdebet = (SELECT Tilinavausdebet - Tilinavauskredit + "
                           "\"01_debet\" - \"01_kredit\" FROM l.Tilikartta t WHERE t.Tilinumero = Tilikartta.Tilinumero)");
                db.Suorita("COMMIT");
            });
            vertailu::Yhteys(uusiPolku).Suorita("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0");
        }
    }
    if (!tyovahti::Varmista(s, ok, "no balance was carried forward")) return;
    kirjaa(s, oma, viite, huippu);
}

// Registers five benchmarks for each of three sizes, 15 in all. Size is the outer loop, so the
// benchmarks that ask for the same period follow one another. One iteration each is enough, as the
// rounds are counted inside the benchmarks.
void Rekisteroi()
{
    const std::pair<const char*, void (*)(benchmark::State&)> ajot[] = {
        {"Tiivistys", Tiivistys}, {"Varmuuskopio", Varmuuskopio}, {"Palautus", Palautus},
        {"UusiKausi", UusiKausi}, {"Saldojensiirto", Saldojensiirto},
    };
    for (const int koko : {10000, 100000, 1000000})
        for (const auto& [nimi, f] : ajot)
            benchmark::RegisterBenchmark(nimi, f)->Arg(koko)->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is respected; offscreen is only the default.
    // Either way it must be settled before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Benchmarks added at run time have to be registered before the run starts. No period is
    // generated here: each benchmark asks for its own size when it begins.
    Rekisteroi();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
