#include "platform/db/tietokanta.h"
#include "platform/db/tietokantatila.h"
#include "platform/db/lause.h"
#include "platform/db/tiedostojarjestelma.h"

#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <functional>

using dbapu::AvaaYhteys;

namespace {

// Makes the database file `kohde` by `kirjoita`, which writes the whole file
// to the path it is given: a temporary beside the target that this running
// copy owns (another workstation's copy in the same folder has its own, and
// a killed run's is cleared by the next), flushed to disk before it takes
// the target's name in one step: over an existing target when `korvaa`,
// else only if no file has that name (TiedostoOnJo when one has). A copy
// made as another routine's temporary stays owned. `eiTallennettu` begins
// the message of a failed rename. A full disk anywhere on the way is told
// for `nimetty` (TaysiLevy), never for the temporary.
void kirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita);

void KirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita)
{
    try {
        kirjoitaTiedostoksi(nimetty, eiTallennettu, korvaa, kirjoita);
    } catch (const Virhe& v) {
        if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, nimetty);
        throw;  // as it is: a refusal of the door stays one
    }
}

void kirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita)
{
    // The copy takes the name of the landing place the write check passed.
    const QString kohde = TarkistettuKirjoituskohde(nimetty);
    const QFileInfo k(kohde);
    if (!k.absoluteDir().exists())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + k.absolutePath());
    SiivoaOrvotValiaikaiset(k.absolutePath());
    OmaValiaikainen valiaikainen(k.absolutePath(), QStringLiteral("~kopio-"), QStringLiteral(".tmp"));
    kirjoita(valiaikainen.Polku());
    try {
        if (korvaa)
            valiaikainen.Korvaa(kohde);
        else if (!valiaikainen.OtaNimi(kohde))
            throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + nimetty);
    } catch (const Virhe& v) {
        if (v.numero == virhe::TiedostoOnJo || v.numero == virhe::LevyTaynna) throw;
        throw Virhe(virhe::LupaEvatty, eiTallennettu + nimetty);
    }
}

// Watches a long statement of the connection `db`: every few thousand of
// the engine's steps `jatketaanko` is asked, and "no" ends the statement
// (it fails with SQLITE_INTERRUPT); Heita then tells it as the user's stop.
class Seuranta {
public:
    Seuranta(sqlite3* db, std::function<bool()> jatketaanko) : db_(db), jatketaanko_(std::move(jatketaanko))
    {
        if (jatketaanko_) sqlite3_progress_handler(db_, kAskelia, &Seuranta::kuule, this);
    }
    ~Seuranta()
    {
        if (jatketaanko_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }
    Seuranta(const Seuranta&) = delete;
    Seuranta& operator=(const Seuranta&) = delete;
    // The statement's failure, rethrown as a stop when the user stopped it.
    [[noreturn]] void Heita(const QString& mita) const
    {
        if (pysaytetty_) throw Virhe(virhe::Keskeytetty, mita + QStringLiteral(" keskeytettiin."));
        throw;
    }

private:
    static constexpr int kAskelia = 10000;
    static int kuule(void* p)
    {
        auto* s = static_cast<Seuranta*>(p);
        if (!s->pysaytetty_ && !s->jatketaanko_()) s->pysaytetty_ = true;
        return s->pysaytetty_ ? 1 : 0;
    }
    sqlite3* db_;
    std::function<bool()> jatketaanko_;
    bool pysaytetty_ = false;
};

// The reports of a compaction: the bytes the target has on disk of about
// as many as the source's pages in use, at the engine's first call and then
// at most twenty times a second (a look at the file's size each time).
std::function<bool()> tiivistyksenSeuranta(sqlite3* db, const QString& kohde, const AjonEdistys& edistys)
{
    if (!edistys) return {};
    sqlite3_stmt* s = nullptr;
    qint64 kaikki = -1;
    if (sqlite3_prepare_v2(db, "SELECT (SELECT page_count FROM pragma_page_count) - (SELECT freelist_count FROM "
                               "pragma_freelist_count), (SELECT page_size FROM pragma_page_size)", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        kaikki = sqlite3_column_int64(s, 0) * sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    auto kello = std::make_shared<QElapsedTimer>();
    const QByteArray polku = QFile::encodeName(kohde);
    return [=] {
        if (kello->isValid() && kello->elapsed() < 50) return true;
        kello->start();
        struct stat tila {};
        return edistys(::stat(polku.constData(), &tila) == 0 ? qint64(tila.st_size) : 0, kaikki);
    };
}

// The connection a compaction runs on. The engine copies a table's rows
// and index entries as they are stored only when the new table's CHECK
// constraints match the source's, and a connection that opened the file
// read-only never loads them: every index entry would then be sought and
// inserted one at a time, several times slower. So a read-only database
// is compacted through a connection of its own that opens the same file
// for writing, where the file allows it; it runs only this statement, which
// reads the source and writes the target. Where the file is read-only the
// database's own connection does it, the slow way.
struct Tiivistysyhteys {
    sqlite3* db = nullptr;
    bool oma = false;

    Tiivistysyhteys(sqlite3* kahva, const QString& polku, bool vainLuku) : db(kahva)
    {
        // A file opened as it is (immutable) is never opened for writing.
        if (!vainLuku || sqlite3_uri_boolean(sqlite3_db_filename(kahva, "main"), "immutable", 0) ||
            !QFileInfo(polku).isWritable())
            return;
        sqlite3* d = nullptr;
        try {
            d = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
            dbapu::Asetukset(d, true);
        } catch (const Virhe&) {
            if (d) sqlite3_close_v2(d);
            return;
        }
        db = d;
        oma = true;
    }
    ~Tiivistysyhteys()
    {
        if (oma) sqlite3_close_v2(db);
    }
    Tiivistysyhteys(const Tiivistysyhteys&) = delete;
    Tiivistysyhteys& operator=(const Tiivistysyhteys&) = delete;

    void Tiivista(const QString& mihin) const
    {
        dbapu::Lause l(db, QStringLiteral("VACUUM INTO ?"));
        l.Sido(1, mihin);
        l.Askel();
    }
};

}  // namespace

void Tietokanta::TiivistaTiedostoon(const QString& kohde, const AjonEdistys& edistys)
{
    if (t_->syvyys > 0)
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi tiivistää tapahtuman aikana."));
    const QFileInfo k(kohde);
    if (k.exists() && k.canonicalFilePath() == QFileInfo(Polku()).canonicalFilePath())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tiivistetty tietokanta ei voi korvata alkuperäistä."));
    const auto tiivista = [&](const QString& mihin) {
        const Tiivistysyhteys yhteys(t_->kahva(), t_->polku, t_->vainLuku && !t_->kyselylle);
        const Seuranta seuranta(yhteys.db, tiivistyksenSeuranta(yhteys.db, mihin, edistys));
        try {
            yhteys.Tiivista(mihin);
        } catch (const Virhe&) {
            seuranta.Heita(QStringLiteral("Tietokannan tiivistys"));
        }
    };
    // Into an empty temporary of this copy's: its owner puts it in place
    // (and removes it after a stop).
    if (k.isFile() && k.size() == 0 && OmistaakoTamaKopio(kohde)) {
        tiivista(kohde);
        return;
    }
    KirjoitaTiedostoksi(kohde, QStringLiteral("Tiivistettyä tietokantaa ei voitu tallentaa nimelle "), false, tiivista);
}

namespace {

// The descriptor under the engine's handle `f` of the main file of `db`,
// so that its bytes can be copied inside the kernel; -1 when it cannot be
// told for sure (then the handle's own reads are used).
int moottorinKuvaaja(sqlite3* db, sqlite3_file* f)
{
    return dbapu::MoottorinKuvaaja(db, "main", f);
}

}  // namespace

// The engine's unix files begin with their methods, their file system, their
// lock record and the descriptor; what is taken for the descriptor is used
// only when it is open on the very file the connection names.
int dbapu::MoottorinKuvaaja(sqlite3* db, const char* skeema, sqlite3_file* f)
{
    if (!f && (sqlite3_file_control(db, skeema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods))
        return -1;
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db, skeema, SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !dbapu::UnixinTiedostot(vfs))
        return -1;
    struct UnixTiedostonAlku {
        const sqlite3_io_methods* menetelmat;
        sqlite3_vfs* vfs;
        void* lukot;
        int kuvaaja;
    };
    if (vfs->szOsFile < int(sizeof(UnixTiedostonAlku))) return -1;
    const int h = reinterpret_cast<const UnixTiedostonAlku*>(f)->kuvaaja;
    const char* nimi = sqlite3_db_filename(db, skeema);
    struct stat auki {}, polku {};
    if (h < 0 || !nimi || ::fstat(h, &auki) != 0 || ::stat(nimi, &polku) != 0 || !S_ISREG(auki.st_mode) ||
        auki.st_dev != polku.st_dev || auki.st_ino != polku.st_ino)
        return -1;
    return h;
}

namespace {

// The bytes of the database file of `db` into the file `kohde`, read through
// the engine's own handle of the file under a read transaction: under the
// rollback journal no other connection changes a page of the file while a
// reader holds its shared lock, so the bytes are the database as one commit
// left it. The engine's handle (its descriptor, copied inside the kernel, or
// its reads) is used so that no second descriptor of the file is opened and
// closed in this process, which would drop the engine's locks on it. False when the file cannot be read so (another journal
// mode): nothing was written.
bool kopioiTavut(sqlite3* db, const QString& kohde, const std::function<bool(qint64, qint64)>& edistys)
{
    for (int kerta = 0;; ++kerta) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        const bool wal = rc == SQLITE_ROW &&
                         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).compare("wal", Qt::CaseInsensitive) == 0;
        sqlite3_finalize(st);
        // Another workstation's save interrupted since the reader opened the
        // file is finished first, as any read of the reader finishes it.
        if (kerta < 3 && dbapu::ViimeisteleKeskenLukua(db, rc)) continue;
        if (rc != SQLITE_ROW || wal) return false;
        break;
    }
    // Beside a statement still reading, the read transaction of the copy
    // could not be ended apart from it: the engine's backup copies then.
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st)) return false;
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(db, rc, QStringLiteral("BEGIN"));
    struct Loppu {
        sqlite3* db;
        ~Loppu()
        {
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } loppu{db};
    // The first read takes the shared lock (and finishes a killed writer's
    // journal, as any read does).
    for (int yritys = 0, kesken = 0;; ++yritys) {
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (kesken < 3 && dbapu::ViimeisteleKeskenLukua(db, rc)) {
            ++kesken;
            continue;
        }
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || yritys >= 400) break;
        sqlite3_sleep(25);
    }
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(db, rc, QStringLiteral("copy ") + kohde);
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return false;
    sqlite3_int64 koko = 0;
    rc = f->pMethods->xFileSize(f, &koko);
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(db, rc, QStringLiteral("copy ") + kohde);
    QFile ulos(kohde);
    if (!ulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedostoa ei voitu kirjoittaa: ") + kohde);
    // A full disk is told for the file the caller names (KirjoitaTiedostoksi),
    // never for this temporary.
    KopioiTavut(moottorinKuvaaja(db, f), ulos.handle(), koko, kohde, edistys, [&](char* puskuri, qint64 kohta, qint64 n) {
        const int luku = f->pMethods->xRead(f, puskuri, int(n), kohta);
        if (luku != SQLITE_OK) dbapu::HeitaSqlite(db, luku, QStringLiteral("copy ") + kohde);
    });
    ulos.close();
    return true;
}

}  // namespace

void Tietokanta::KopioiTiedostoon(const QString& kohde, const std::function<bool(qint64, qint64)>& edistys)
{
    if (t_->syvyys > 0 || !sqlite3_get_autocommit(t_->kahva()))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi kopioida tapahtuman aikana."));
    const QFileInfo k(kohde);
    if (k.exists() && k.canonicalFilePath() == QFileInfo(Polku()).canonicalFilePath())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tietokantaa ei voi kopioida itsensä päälle."));
    KirjoitaTiedostoksi(kohde, QStringLiteral("Tietokannan kopiota ei voitu tallentaa nimelle "), true, [&](const QString& valiaikainen) {
        if (kopioiTavut(t_->kahva(), valiaikainen, edistys)) return;
        sqlite3* kohdeDb = AvaaYhteys(valiaikainen, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
        try {
            // A step that meets a writer's commit is tried again; the copy
            // starts over by itself when the source changed in between.
            // Another workstation's save interrupted since the reader opened
            // the file ends the engine's copy: the save is finished and the
            // copy begun again.
            int rc = SQLITE_OK;
            for (int kesken = 0;; ++kesken) {
                sqlite3_backup* b = sqlite3_backup_init(kohdeDb, "main", t_->kahva(), "main");
                if (!b) dbapu::HeitaSqlite(kohdeDb, sqlite3_errcode(kohdeDb), QStringLiteral("backup ") + kohde);
                for (int yritys = 0; yritys < 400; ++yritys) {
                    rc = sqlite3_backup_step(b, -1);
                    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                    sqlite3_sleep(25);
                }
                sqlite3_backup_finish(b);
                if (kesken >= 3 || !dbapu::ViimeisteleKeskenLukua(t_->kahva(), rc)) break;
            }
            // A lock or a journal met in reading is told for the database
            // copied, never for the temporary the copy is written into.
            const int perus = rc & 0xff;
            if (rc != SQLITE_DONE && (perus == SQLITE_BUSY || perus == SQLITE_LOCKED || rc == SQLITE_READONLY_ROLLBACK))
                throw dbapu::SqliteVirhe(t_->kahva(), rc, QStringLiteral("backup ") + kohde, Polku());
            if (rc != SQLITE_DONE) dbapu::HeitaSqlite(kohdeDb, rc, QStringLiteral("backup ") + kohde);
        } catch (...) {
            sqlite3_close_v2(kohdeDb);
            throw;
        }
        sqlite3_close_v2(kohdeDb);
    });
}

namespace {

// The replace path's hold of a database: a connection of its own inside an
// exclusive transaction, rolled back and closed when the hold ends.
class KorvattavanLukko final : public Korvausvaraus {
public:
    explicit KorvattavanLukko(sqlite3* db) : db_(db) {}
    ~KorvattavanLukko() override
    {
        if (!db_) return;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    KorvattavanLukko(const KorvattavanLukko&) = delete;
    KorvattavanLukko& operator=(const KorvattavanLukko&) = delete;

private:
    sqlite3* db_;
};

// Takes the exclusive lock of the database, waiting the set lock time.
// Taking it reads the file, so the engine rolls back a killed writer's
// journal first. A journal that stays under the lock belongs to no writer
// (the engine found nothing in it to roll back: a writer killed before its
// commit marked the journal, before any page of the file changed) and goes.
std::unique_ptr<Korvausvaraus> varaaKorvattavaTietokanta(const QString& polku)
{
    if (!OnkoTietokantatiedosto(polku)) return std::make_unique<Korvausvaraus>();
    sqlite3* db = nullptr;
    try {
        db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    } catch (const Virhe&) {
        return std::make_unique<Korvausvaraus>();
    }
    auto lukko = std::make_unique<KorvattavanLukko>(db);
    int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const int perus = rc & 0xff;
    if (perus == SQLITE_BUSY || perus == SQLITE_LOCKED) return nullptr;
    // A file the engine cannot read as a database is replaced as a file.
    if (rc != SQLITE_OK) return std::make_unique<Korvausvaraus>();
    QFile::remove(polku + QStringLiteral("-journal"));
    return lukko;
}

// Set once, before main, in every program that holds databases.
[[maybe_unused]] const bool kVaraajaAsetettu = [] {
    AsetaKorvattavanVaraaja(&varaaKorvattavaTietokanta);
    return true;
}();

}  // namespace

bool OnkoTietokantatiedosto(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString Tietokanta::Eheystarkistus(bool pika)
{
    QStringList rivit;
    for (const QVariantList& r : Rivit(pika ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check")))
        rivit << r.value(0).toString();
    return rivit.join(QLatin1Char('\n'));
}

void Tietokanta::KorvaaSisallolla(Tietokanta& lahde)
{
    sqlite3* kohde = t_->kahva();
    sqlite3* mista = lahde.t_->kahva();
    if (t_->syvyys > 0 || lahde.t_->syvyys > 0 || !sqlite3_get_autocommit(kohde) || !sqlite3_get_autocommit(mista))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokannan sisältöä ei voi korvata tapahtuman aikana."));
    if (t_->vainLuku)
        throw Virhe(virhe::PaivitysEiMahdollinen, QStringLiteral("Tietokanta on avattu vain luettavaksi: ") + t_->polku);
    t_->TyhjennaValimuisti();
    sqlite3_backup* b = sqlite3_backup_init(kohde, "main", mista, "main");
    if (!b) dbapu::HeitaSqlite(kohde, sqlite3_errcode(kohde), QStringLiteral("backup ") + t_->polku);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) dbapu::HeitaSqlite(kohde, rc, QStringLiteral("backup ") + t_->polku);
    ++t_->perumiset;  // every cached row of this connection is stale
}
