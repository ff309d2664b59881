// Leaving a company ("Yritys > Vaihda yritys", "Tiedosto > Lopeta") over a
// period of 10 000, 100 000 and 1 000 000 rows in one journal
// (generoitukausi.h), beside `cp -r` of the company folder in the same run
// (vertailu.h: oma_ms, sqlite_ms = the copy's time, suhde; kerroin =
// oma_ms / cp_ms):
//   Poistuminen   the whole-period recompute (the file as the period's open
//                 run left it) and the automatic copy into a new month
//                 folder, under the wait window; ikkuna_ms: from the start
//                 until the wait window was shown. The references copy
//                 exactly the files the copy holds (the company folder less
//                 its lock's side file): `cp -r` (sqlite_ms, kerroin), and
//                 `cp -r` then `sync` of the copied files and their folder
//                 (cp_sync_ms, kerroin_sync), as the copy reaches the disk
//                 before it takes its name
//   Saldot        the recompute alone after a commit reached the file (the
//                 rows read again; nothing to write) | the same cp -r
//   IsoKansio     the automatic copy into a new month folder (the routine
//                 the exit runs under its wait window, TeeAutomaattinenVarmuuskopio)
//                 of the company of 10 000 rows with a large file of the
//                 program's own beside the period (its HTML report,
//                 "tilikausi.html"; the argument is its size in megabytes,
//                 256 unless TAMLOR_ISO_MT says another), beside `cp -r` then
//                 `sync` of the same files (cp_sync_ms, kerroin_sync) and
//                 `cp -r` alone (sqlite_ms, kerroin); seisoo_ms is how long
//                 the count stood at its end before the copy was done (the
//                 flush it waits for), the slowest of the rounds
// Each fails unless the copy holds every row of the period.
#include "common/globals.h"
#include "common/varmuuskopio.h"
#include "journal/saldopaivitys.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusasetukset.h"
#include "platform/db/tietokanta.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");

struct Kausi : generoitu::YhdenKuunKausi {
    explicit Kausi(int riveja) : YhdenKuunKausi(riveja, kTaulu, false)
    {
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        LisaaOmatTiedot(*db, QStringLiteral("Mittaus Oy"), QStringLiteral("2026"), gTyoKansio + QStringLiteral("runko.wtr"));
        QFile r(gTyoKansio + QStringLiteral("runko.wtr"));
        r.open(QIODevice::WriteOnly);
        r.write(QByteArray(20000, 'x'));
        gTyovaihe = QStringLiteral("pvk");
    }
};

Kausi& kausi(benchmark::State& s) { return generoitu::KausiRiveilla<Kausi>(int(s.range(0))); }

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

QString tyhja(const QString& nimi)
{
    const QString p = gJuurenPolku + nimi;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

void cpR(const QString& mista, const QString& mihin)
{
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), mista, mihin});
}

// `cp -r` of the entries `nimet` of the company folder into the folder
// `mihin`; with `synkronoi` then `sync` of the copies and the folder.
void cpR(const QStringList& nimet, const QString& mihin, bool synkronoi)
{
    QStringList cp{QStringLiteral("-r")}, sync{mihin};
    for (const QString& n : nimet) {
        cp << gYritysKansio + QLatin1Char('/') + n;
        sync << mihin + QLatin1Char('/') + n;
    }
    QProcess::execute(QStringLiteral("cp"), cp << mihin);
    if (synkronoi) QProcess::execute(QStringLiteral("sync"), sync);
}

// The moment the wait window is shown.
class Nayttovahti : public QObject {
public:
    QElapsedTimer kello;
    double naytetty = -1;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (naytetty < 0 && e->type() == QEvent::Show && o->objectName() == QLatin1String("frmOdotus"))
            naytetty = double(kello.nsecsElapsed()) / 1e6;
        return false;
    }
};

constexpr int kKierroksia = 5;

void Poistuminen(benchmark::State& s)
{
    kausi(s);
    // The period's open ran the whole recompute and found every column right.
    PaivitaKaikkiSaldotTiedostossa(gTilikausiTietokanta, QStringLiteral("siirrytään tilikauteen"));
    vertailu::Ajat oma, viite, viiteSync, ikkuna;
    double huippu = 0;
    bool ok = true;
    Nayttovahti vahti;
    qApp->installEventFilter(&vahti);
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            const QString varmuus = tyhja(QStringLiteral("varmuus"));
            vertailu::NollaaHuippu();
            vahti.naytetty = -1;
            vahti.kello.start();
            oma.Mittaa([&] { ok = PoistuttaessaTehtavat(gTilikausiTietokanta, true, varmuus) && ok; });
            ikkuna.Lisaa(vahti.naytetty);
            huippu = std::max(huippu, vertailu::HuippuMt());
            const QString kopio = AutomaattisenKuukausikohde(varmuus, gJuurenPolku, gYritysKansio, QDate::currentDate());
            ok = ok && riveja(kopio + QStringLiteral("/kausi.qop")) == riveja(gTilikausiTietokanta);
            const QStringList kopioidut = QDir(kopio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            const QString cp = tyhja(QStringLiteral("cp"));
            viite.Mittaa([&] { cpR(kopioidut, cp, false); });
            const QString cpSync = tyhja(QStringLiteral("cpsync"));
            viiteSync.Mittaa([&] { cpR(kopioidut, cpSync, true); });
        }
    }
    qApp->removeEventFilter(&vahti);
    if (!tyovahti::Varmista(s, ok, "the copy does not hold every row of the period")) return;
    vertailu::Kirjaa(s, oma, viite);
    s.counters["kerroin"] = viite.Mediaani() > 0 ? oma.Mediaani() / viite.Mediaani() : 0;
    s.counters["cp_sync_ms"] = viiteSync.Mediaani();
    s.counters["kerroin_sync"] = viiteSync.Mediaani() > 0 ? oma.Mediaani() / viiteSync.Mediaani() : 0;
    s.counters["ikkuna_ms"] = ikkuna.Paras() >= 0 ? ikkuna.Mediaani() : -1;
    s.counters["huippu_mt"] = huippu;
    s.counters["kausi_mt"] = double(QFileInfo(gTilikausiTietokanta).size()) / 1e6;
}

void Saldot(benchmark::State& s)
{
    kausi(s);
    vertailu::Ajat oma, viite;
    bool ok = true;
    for (auto _ : s) {
        for (int i = 0; i < kKierroksia; ++i) {
            // A commit that changes nothing the recompute reads. It must change
            // a byte: an update that writes the same value leaves the file,
            // and so its change counter, as it was.
            Tietokanta::Avaa(gTilikausiTietokanta)
                ->Suorita(QStringLiteral("UPDATE OmatTiedot SET TilikaudenNimi = '%1'")
                              .arg(i % 2 == 0 ? QStringLiteral("2026 ") : QStringLiteral("2026")));
            qint64 luettu = 0;
            oma.Mittaa([&] {
                ok = PaivitaKaikkiSaldotTiedostossa(gTilikausiTietokanta, QStringLiteral("poistutaan"),
                                                    [&](qint64 tehty, qint64) {
                                                        luettu = tehty;
                                                        return true;
                                                    }) &&
                     ok;
            });
            ok = ok && luettu == riveja(gTilikausiTietokanta);
            const QString cp = tyhja(QStringLiteral("cp"));
            viite.Mittaa([&] { cpR(gYritysKansio, cp + QStringLiteral("/BENCH")); });
        }
    }
    if (!tyovahti::Varmista(s, ok, "the recompute did not read every row")) return;
    vertailu::Kirjaa(s, oma, viite);
    s.counters["kerroin"] = viite.Mediaani() > 0 ? oma.Mediaani() / viite.Mediaani() : 0;
}

// The company of 10 000 rows with a large file beside the period; the file
// goes when the benchmark ends, so the other benchmarks of that size copy
// the company as it was.
void IsoKansio(benchmark::State& s)
{
    Kausi& k = generoitu::KausiRiveilla<Kausi>(10000);
    (void)k;
    const QString iso = gTyoKansio + QStringLiteral("tilikausi.html");
    {
        QFile f(iso);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray pala(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < pala.size(); ++i) pala[i] = char("<td>0123456789</td>\n"[i % 20]);
        for (qint64 i = 0; i < s.range(0); ++i) f.write(pala);
    }
    QProcess::execute(QStringLiteral("sync"), {iso});
    vertailu::Ajat oma, viite, viiteSync;
    double seisoo = 0;
    bool ok = true;
    for (auto _ : s) {
        for (int i = 0; i < 3; ++i) {
            const QString varmuus = tyhja(QStringLiteral("varmuus"));
            std::chrono::steady_clock::time_point viimeinen;
            oma.Mittaa([&] {
                const AutomaattinenTulos t =
                    TeeAutomaattinenVarmuuskopio(true, varmuus, QDate::currentDate(), [&](qint64, qint64) {
                        viimeinen = std::chrono::steady_clock::now();
                        return true;
                    });
                seisoo = std::max(seisoo, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                                    viimeinen).count());
                ok = ok && t.tehty && t.kopiointi.kopioimattomat.isEmpty();
            });
            const QString kopio = AutomaattisenKuukausikohde(varmuus, gJuurenPolku, gYritysKansio, QDate::currentDate());
            ok = ok && QFileInfo(kopio + QStringLiteral("/tilikausi.html")).size() == QFileInfo(iso).size() &&
                 riveja(kopio + QStringLiteral("/kausi.qop")) == riveja(gTilikausiTietokanta);
            const QStringList kopioidut = QDir(kopio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            tyhja(QStringLiteral("varmuus"));
            const QString cp = tyhja(QStringLiteral("cp"));
            viite.Mittaa([&] { cpR(kopioidut, cp, false); });
            tyhja(QStringLiteral("cp"));
            const QString cpSync = tyhja(QStringLiteral("cpsync"));
            viiteSync.Mittaa([&] { cpR(kopioidut, cpSync, true); });
            tyhja(QStringLiteral("cpsync"));
        }
    }
    QFile::remove(iso);
    if (!tyovahti::Varmista(s, ok, "the copy does not hold every file of the company")) return;
    vertailu::Kirjaa(s, oma, viite);
    s.counters["kerroin"] = viite.Mediaani() > 0 ? oma.Mediaani() / viite.Mediaani() : 0;
    s.counters["cp_sync_ms"] = viiteSync.Mediaani();
    s.counters["kerroin_sync"] = viiteSync.Mediaani() > 0 ? oma.Mediaani() / viiteSync.Mediaani() : 0;
    s.counters["seisoo_ms"] = seisoo;
    s.counters["mt"] = double(s.range(0));
}

void Rekisteroi()
{
    const qint64 isoMt = qEnvironmentVariableIsSet("TAMLOR_ISO_MT") ? qEnvironmentVariableIntValue("TAMLOR_ISO_MT") : 256;
    benchmark::RegisterBenchmark("IsoKansio", IsoKansio)->Arg(isoMt)->Unit(benchmark::kMillisecond)->Iterations(1);
    for (const int koko : {10000, 100000, 1000000}) {
        benchmark::RegisterBenchmark("Poistuminen", Poistuminen)->Arg(koko)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("Saldot", Saldot)->Arg(koko)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Rekisteroi();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
