// Backups, the renumbered copy and the cost-centre split over a company of
// three generated periods (generoitukausi.h: 1 000 accounts, 12 journals of
// 100 000 rows each):
//   YrityksenKopio     the company folder copied ("this company")
//   Arkisto            the archive of one period
//   Palautus           its verified restore over the existing period
//   YritysArkistosta   a company made from the archive
//   Muunnos            the copy of one period with every account renumbered
//   Erittely           its split into ten cost centres (no VAT rows)
// Each prints its time beside a plain SQLite loop doing the same copies and
// writes (vertailu.h; for the archive also the same packing at the same
// deflate level) and the sizes of what it wrote, and fails unless its
// routine did the work: the copy as large as the folder, the archive there,
// the restored or made period holding every row of the journals, the
// renumbered copy with the new numbers, ten cost-centre periods.
#include "common/varmuuskopio.h"
#include "periods/kustannuspaikkaerittely.h"
#include "periods/tilikausitiedostot.h"
#include "periods/tilinumeromuunnos.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <string>
#include <unistd.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// The rows of the generated journals in the period file `polku` (plain
// SQLite, so that no routine under measure counts them); -1 when unreadable.
qint64 pvkRiveja(const QString& polku, const QString& ehto = QString())
{
    try {
        vertailu::Yhteys db(polku);
        qint64 n = 0;
        for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) {
            vertailu::Lause l(db, "SELECT count(*) FROM \"" + generoitu::PvkTaulu(j).toStdString() + "\"" +
                                      (ehto.isEmpty() ? std::string() : " WHERE " + ehto.toStdString()));
            if (!l.Rivi()) return -1;
            n += l.Kokonaisluku(0);
        }
        return n;
    } catch (const std::exception&) {
        return -1;
    }
}

qint64 lahteenRiveja()
{
    static const qint64 n = pvkRiveja(gTilikausiTietokanta);
    return n;
}

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    static const bool valmis = [] {
        AsetaAvoinIstunto(nullptr);
        k.istunto.reset();
        {
            auto db = Tietokanta::Avaa(gTilikausiTietokanta);
            LisaaOmatTiedot(*db, QStringLiteral("Bench Oy"), QStringLiteral("2026"), gTyoKansio + QStringLiteral("runko.wtr"));
            // Ten cost centres over the rows (their keys step by 1 024).
            for (int j = 1; j <= generoitu::kPaivakirjoja; ++j)
                db->Suorita(QStringLiteral("UPDATE ") + Lainaa(generoitu::PvkTaulu(j)) +
                            QStringLiteral(" SET Kustannuspaikka = 'kp' || ((rowid / 1024) % 10)"));
        }
        for (int i = 1; i <= 2; ++i)
            QFile::copy(gTilikausiTietokanta, gTyoKansio + QStringLiteral("kausi%1.qop").arg(i));
        QFile r(gTyoKansio + QStringLiteral("runko.wtr"));
        r.open(QIODevice::WriteOnly);
        r.write(QByteArray(20000, 'x'));
        r.close();
        QFile a(gTyoKansio + QStringLiteral("alvtlaji.oma"));
        a.open(QIODevice::WriteOnly);
        a.write("AL\r\n");
        a.close();
        lahteenRiveja();  // counted before any benchmark changes the period
        return true;
    }();
    (void)valmis;
    return k;
}

QString tyo(const QString& nimi)
{
    const QString p = gJuurenPolku + nimi;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

double megat(const QString& polku)
{
    qint64 n = 0;
    if (QFileInfo(polku).isDir()) {
        QDirIterator it(polku, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) n += it.nextFileInfo().size();
    } else {
        n = QFileInfo(polku).size();
    }
    return double(n) / 1e6;
}

void suoraKopio(const QString& lahde, const QString& kohde)
{
    vertailu::Yhteys(lahde, suora::Yhteys::Tapa::VainLuku).KopioiTiedostoon(kohde);
}

void YrityksenKopio(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    QString kohde;
    KopiointiTulos t;
    for (auto _ : s) {
        kohde = tyo(QStringLiteral("varmuus")) + QStringLiteral("/BENCH");
        t = KopiointiTulos();
        oma.Mittaa([&] { se_LuoHaketKopTstot(gYritysKansio, kohde, QString(), QString(), QString(), t); });
    }
    s.counters["koko_mt"] = megat(kohde);
    if (!tyovahti::Varmista(s, t.kopioimattomat.isEmpty() && megat(kohde) >= megat(gYritysKansio) &&
                                   pvkRiveja(kohde + QStringLiteral("/kausi.qop")) == lahteenRiveja(),
                            "the company folder was not copied whole"))
        return;
    while (sqlite.Maara() < oma.Maara()) {
        const QString k = tyo(QStringLiteral("suora"));
        sqlite.Mittaa([&] {
            for (const QFileInfo& f : QDir(gYritysKansio).entryInfoList(QDir::Files)) {
                if (f.suffix() == QLatin1String("qop")) suoraKopio(f.absoluteFilePath(), k + QLatin1Char('/') + f.fileName());
                else QFile::copy(f.absoluteFilePath(), k + QLatin1Char('/') + f.fileName());
            }
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

QString arkisto()
{
    const QString kansio = gJuurenPolku + QStringLiteral("usb");
    QDir().mkpath(kansio);
    const QString p = kansio + QStringLiteral("/kausi.qo_");
    if (!QFileInfo::exists(p)) KirjoitaTilikausiarkisto(gTilikausiTietokanta, kansio);
    return p;
}

// The deflate level of the archives, the routine's own and the plain loop's.
constexpr int kArkistonTaso = 6;

// Plain: the period copied by the engine's backup, then the copy, its frame
// and the folder's "*.oma" files packed into a zip at the archive's deflate
// level, each hashed with SHA-256 on the way as the archive's manifest needs.
void suoraArkisto(const QString& kansio)
{
    const QString kopio = kansio + QStringLiteral("/kausi.qop");
    QFile::remove(kopio);
    suoraKopio(gTilikausiTietokanta, kopio);
    QStringList tiedostot{kopio, gTyoKansio + QStringLiteral("runko.wtr")};
    const QDir kaudenKansio = QFileInfo(gTilikausiTietokanta).absoluteDir();
    for (const QFileInfo& f : kaudenKansio.entryInfoList({QStringLiteral("*.oma")}, QDir::Files)) tiedostot << f.absoluteFilePath();
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_zip_set_compression_deflate(a);
    archive_write_set_options(a, ("zip:compression-level=" + std::to_string(kArkistonTaso)).c_str());
    archive_write_open_filename(a, QFile::encodeName(kansio + QStringLiteral("/kausi.zip")).constData());
    for (const QString& p : tiedostot) {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) continue;
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, QFile::encodeName(QFileInfo(p).fileName()).constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0600);
        archive_entry_set_size(e, f.size());
        archive_write_header(a, e);
        archive_entry_free(e);
        QCryptographicHash h(QCryptographicHash::Sha256);
        while (!f.atEnd()) {
            const QByteArray b = f.read(1 << 20);
            h.addData(b);
            archive_write_data(a, b.constData(), size_t(b.size()));
        }
        benchmark::DoNotOptimize(h.result());
    }
    archive_write_close(a);
    archive_write_free(a);
    QFile::remove(kopio);
}

void Arkisto(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    const QString kansio = tyo(QStringLiteral("usb"));
    for (auto _ : s) oma.Mittaa([&] { KirjoitaTilikausiarkisto(gTilikausiTietokanta, kansio, kArkistonTaso); });
    s.counters["arkisto_mt"] = megat(kansio + QStringLiteral("/kausi.qo_"));
    // The rows compress well, but not below a tenth of the period.
    if (!tyovahti::Varmista(s, megat(kansio + QStringLiteral("/kausi.qo_")) > megat(gTilikausiTietokanta) / 10,
                            "the archive was not written"))
        return;
    s.counters["kausi_mt"] = megat(gTilikausiTietokanta);
    const QString k = tyo(QStringLiteral("suora"));
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([&] { suoraArkisto(k); });
    // The plain archive packs the same bytes as the routine's.
    s.counters["suora_mt"] = megat(k + QStringLiteral("/kausi.zip"));
    vertailu::Kirjaa(s, oma, sqlite);
}

void Palautus(benchmark::State& s)
{
    kirjanpito();
    const QString a = arkisto();
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        // The restored period is emptied first, so that only a restore fills it again.
        s.PauseTiming();
        Tietokanta::Avaa(gTilikausiTietokanta)->Suorita(QStringLiteral("DELETE FROM ") + Lainaa(generoitu::PvkTaulu(1)));
        s.ResumeTiming();
        VuorovaikutusSkripti ui;
        ui.Vastaa(vbYes).Vastaa(vbYes).Vastaa(vbYes);
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        bool kirjoitettu = false;
        oma.Mittaa([&] { kirjoitettu = PalautaVarmuusTilikausi(a, gYritysKansio); });
        AsetaVuorovaikutus(vanha);
        ok = ok && kirjoitettu && ui.Odottamattomat().isEmpty() && pvkRiveja(gTilikausiTietokanta) == lahteenRiveja();
        QDir(gTyoKansio + QStringLiteral("korvatut")).removeRecursively();
    }
    if (!tyovahti::Varmista(s, ok, "the period was not restored with every row")) return;
    const QString k = tyo(QStringLiteral("suora")) + QStringLiteral("/kausi.qop");
    while (sqlite.Maara() < oma.Maara()) {
        QFile::remove(k);
        sqlite.Mittaa([&] {
            suoraKopio(gTilikausiTietokanta, k);
            vertailu::Yhteys db(k);
            db.Suorita("PRAGMA integrity_check");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void YritysArkistosta(benchmark::State& s)
{
    kirjanpito();
    const QString a = arkisto();
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        const QString juuri = tyo(QStringLiteral("uusijuuri"));
        QString yritys;
        oma.Mittaa([&] { yritys = LuoYritysVarmuuskopiostaan(a, juuri); });
        ok = ok && !yritys.isEmpty() &&
             pvkRiveja(QDir(yritys).filePath(QFileInfo(gTilikausiTietokanta).fileName())) == lahteenRiveja();
    }
    if (!tyovahti::Varmista(s, ok, "no company was made with the period's rows")) return;
    const QString k = tyo(QStringLiteral("suora")) + QStringLiteral("/kausi.qop");
    while (sqlite.Maara() < oma.Maara()) {
        QFile::remove(k);
        sqlite.Mittaa([&] {
            suoraKopio(gTilikausiTietokanta, k);
            vertailu::Yhteys db(k);
            db.Suorita("PRAGMA integrity_check");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void Muunnos(benchmark::State& s)
{
    kirjanpito();
    const QString csv = gJuurenPolku + QStringLiteral("muunto.csv");
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < generoitu::kTileja; ++i)
            f.write((generoitu::Tilinumero(i) + QLatin1Char(';') + QString::number(50000 + i) + QStringLiteral("\r\n")).toUtf8());
    }
    MuunnosAsetukset m{gTilikausiTietokanta, gTyoKansio + QStringLiteral("kausiqz.qop"), csv, QString(), false};
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        MuunnosTulos t;
        oma.Mittaa([&] { t = MuunnaTilinumerot(m); });
        // Every row keeps its place, and none names an old number (below 50000) any more.
        const QString kopio = t.valiaikainen.Polku();
        ok = ok && !kopio.isEmpty() && pvkRiveja(kopio) == lahteenRiveja() &&
             pvkRiveja(kopio, QStringLiteral("CAST(Debet AS INTEGER) BETWEEN 1000 AND 49999 OR "
                                             "CAST(Kredit AS INTEGER) BETWEEN 1000 AND 49999")) == 0;
    }
    if (!tyovahti::Varmista(s, ok, "the accounts were not renumbered")) return;
    const QString k = tyo(QStringLiteral("suora")) + QStringLiteral("/kausi.qop");
    while (sqlite.Maara() < oma.Maara()) {
        QFile::remove(k);
        sqlite.Mittaa([&] {
            suoraKopio(gTilikausiTietokanta, k);
            vertailu::Yhteys db(k);
            db.Suorita("BEGIN");
            db.Suorita("CREATE TEMP TABLE m (vanha TEXT PRIMARY KEY, uusi TEXT)");
            db.Suorita("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                                  "INSERT INTO m SELECT CAST(1000 + i * 7 AS TEXT), CAST(50000 + i AS TEXT) FROM n");
            db.Suorita("UPDATE Tilikartta SET Tilinumero = (SELECT uusi FROM m WHERE vanha = Tilinumero)");
            for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) {
                const QByteArray t = Lainaa(generoitu::PvkTaulu(j)).toUtf8();
                db.Suorita(("UPDATE " + t + " SET Debet = coalesce((SELECT uusi FROM m WHERE vanha = Debet), Debet), "
                                       "Kredit = coalesce((SELECT uusi FROM m WHERE vanha = Kredit), Kredit)").constData());
                generoitu::SuoraKuukausi(db, generoitu::PvkTaulu(j).toStdString(),
                                         QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0')).toStdString());
            }
            db.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void Erittely(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    double koko = 0;
    bool ok = true;
    for (auto _ : s) {
        VuorovaikutusSkripti ui;
        ui.Vastaa(vbYes);
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        ErittelynTulos t;
        oma.Mittaa([&] { t = Kustannuspaikkaerittely(gTilikausiTietokanta, 1, 3); });
        AsetaVuorovaikutus(vanha);
        koko = 0;
        qint64 riveja = 0;
        for (const QString& p : t.luodut) {
            koko += megat(p);
            riveja += pvkRiveja(p, QStringLiteral("substr(Kustannuspaikka, 1, 2) = 'kp'"));
            QFile::remove(p);
        }
        // Every row that has a cost centre lands in one of the ten.
        ok = ok && !t.keskeytetty && t.luodut.size() == 10 &&
             riveja == pvkRiveja(gTilikausiTietokanta, QStringLiteral("substr(Kustannuspaikka, 1, 2) = 'kp'"));
        QDir(gTyoKansio + QStringLiteral("korvatut")).removeRecursively();
    }
    s.counters["kaudet_mt"] = koko;
    if (!tyovahti::Varmista(s, ok, "the period was not split into ten cost centres")) return;
    while (sqlite.Maara() < oma.Maara()) {
        const QString kansio = tyo(QStringLiteral("suora"));
        sqlite.Mittaa([&] {
            for (int c = 0; c < 10; ++c) {
                const QString k = kansio + QStringLiteral("/kp%1.qop").arg(c);
                LuoTilikaudenTietokanta(k);
                vertailu::Yhteys db(k);
                db.Suorita(("ATTACH '" + QFile::encodeName(gTilikausiTietokanta) + "' AS l").constData());
                db.Suorita("BEGIN");
                db.Suorita("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi) SELECT Tilinumero, ALVtunnus, Tilinnimi FROM l.Tilikartta");
                for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) {
                    const QByteArray t = Lainaa(generoitu::PvkTaulu(j)).toUtf8();
                    db.Suorita(("CREATE TABLE " + t + " AS SELECT * FROM l." + t + " WHERE Kustannuspaikka = 'kp" +
                                           QByteArray::number(c) + "'").constData());
                }
                db.Suorita("COMMIT");
            }
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(YrityksenKopio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Arkisto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Palautus)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(YritysArkistosta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Muunnos)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Erittely)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
