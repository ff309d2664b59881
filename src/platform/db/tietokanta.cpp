#include "platform/db/tietokanta.h"
#include "platform/db/tietokantatila.h"

#include "platform/db/lause.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tiedostojarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/tiedostovahti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <vector>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <limits>
#include <optional>
#include <utility>

using dbapu::Asetukset;
using dbapu::AvaaLukijaksi;
using dbapu::AvaaYhteys;
using dbapu::EiAuki;
using dbapu::kAvainVali;
using dbapu::KysyOvelta;
using dbapu::Lause;
using dbapu::SeuraaTapahtumia;
using dbapu::SuoritaSuoraan;
using dbapu::TarkistaOhjelmanTietokanta;

namespace {

// PRAGMA application_id of the program's databases: "TAML".
constexpr int kSovellusTunnus = 0x54414D4C;
constexpr int kTiedostoVersio = 1;
// How long a connection waits for a lock another connection holds.
std::atomic<int> gLukitusOdotusMs{5000};

// How much longer than its set wait a save waits for readers. A save that
// holds the write lock waits for the readers of the file before it can
// commit; no new reader gets in meanwhile, and the program's listings read
// in short slices, so the wait ends as soon as the slices under way do. A
// reader that never lets go (a statement left open on the very thread that
// saves, a workstation hung in the middle of a read) still must not hold
// the save for ever: after this many times the set wait the save is
// refused, saying that a printout holds the file.
constexpr qint64 kLukijoidenOdotuskerroin = 12;

// The lock wait of one connection, in place of the engine's plain busy
// timeout: the set wait for another workstation's save, longer for readers
// (above). Lives as long as the connection: it is the user data of a
// collation the connection carries only for this, whose destructor the
// engine calls when it finally closes the connection. Used only on the
// connection's own thread; the list below finds it by the connection.
struct YhteydenOdotus {
    sqlite3* db = nullptr;
    int ms = 0;
    // While not negative: a commit's wait for readers gives up after this
    // long, and the routine that commits tries again (VahvistaOdottaen).
    qint64 lukijoidenRaja = -1;
    // This wait (not a commit's) met a save that waits for the readers of
    // the file: it waits as long as the save may.
    bool tallennus = false;
    // What the wait under way (or the last one) waited for: true when only
    // readers stood between this connection's save and the file; the file
    // it waited for ("" not known: the connection's own).
    bool lukijat = false;
    QString tiedosto;
    // Whose readers held it when the wait gave up.
    dbapu::Lukijat kenen = dbapu::Lukijat::Tuntemattomat;
    int askel = 0;
    QElapsedTimer alku;
};

// Never destroyed: a connection may be closed late in the program's exit.
std::mutex& gOdotuksetLukko = *new std::mutex;
QHash<sqlite3*, YhteydenOdotus*>& gOdotukset = *new QHash<sqlite3*, YhteydenOdotus*>;

YhteydenOdotus* Odotus(sqlite3* db)
{
    const std::lock_guard<std::mutex> lukko(gOdotuksetLukko);
    return gOdotukset.value(db, nullptr);
}

// Which of the connection's databases a lock wait is for, and whether only
// readers hold it. The engine's busy handler does not name the database,
// but the engine waits in only two places: taking a database's first lock
// as a statement or a BEGIN IMMEDIATE reaches it (that database is then in
// no transaction of this connection: another connection saves into it), or
// committing, when it takes the exclusive lock of a database it has written
// (then every file database the statement uses is in its transaction, and
// only readers keep it from the file). So a connection that writes its own
// file while it reads an attached period, and waits for the period, waits
// for another workstation's save there, not for its own readers. A
// statement inside an open transaction never commits. A database in memory
// (the temporary one) never waits.
struct Odotettava {
    bool lukijat = false;
    const char* skeema = nullptr;
    const char* tiedosto = nullptr;
};
Odotettava OdotuksenKohde(sqlite3* db)
{
    Odotettava kirjoitettu, otettava;
    for (int i = 0;; ++i) {
        const char* nimi = sqlite3_db_name(db, i);
        if (!nimi) break;
        const char* f = sqlite3_db_filename(db, nimi);
        if (!f || !*f) continue;
        const int tila = sqlite3_txn_state(db, nimi);
        if (tila == SQLITE_TXN_WRITE && !kirjoitettu.tiedosto) kirjoitettu = {true, nimi, f};
        if (tila == SQLITE_TXN_NONE && !otettava.tiedosto) otettava = {false, nimi, f};
    }
    if (!sqlite3_get_autocommit(db) || !kirjoitettu.tiedosto || otettava.tiedosto) return otettava;
    return kirjoitettu;
}

// Whose readers hold the file of `skeema`: the engine keeps the locks of all
// of this program's connections to a file as one lock of the process, so a
// reader's lock another process holds (another workstation, or another copy
// of the program) is seen by asking the system on the engine's own
// descriptor; none there, the readers are this program's own.
dbapu::Lukijat KenenLukijat(sqlite3* db, const char* skeema)
{
    const int h = skeema ? dbapu::MoottorinKuvaaja(db, skeema) : -1;
    if (h < 0) return dbapu::Lukijat::Tuntemattomat;
    // The engine's shared locks lie on the 510 bytes after its pending and
    // reserved bytes at 1 GiB.
    constexpr off_t kJaetutAlku = 0x40000000 + 2;
    constexpr off_t kJaettuja = 510;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kJaetutAlku;
    l.l_len = kJaettuja;
    if (::fcntl(h, F_GETLK, &l) != 0) return dbapu::Lukijat::Tuntemattomat;
    return l.l_type == F_UNLCK ? dbapu::Lukijat::Omat : dbapu::Lukijat::Toisen;
}

// The saves of this program that wait for the readers of a file: the file
// (by its device and number) and when the save was last seen waiting. The
// engine keeps the locks of all of the program's connections to a file as
// one lock of the process, so a reader of this program, turned away by its
// own program's save, learns of the save here; a save that has ended is
// forgotten when it is no longer seen.
struct OdottavaTallennus {
    dev_t laite = 0;
    ino_t numero = 0;
    std::chrono::steady_clock::time_point nahty;
};
constexpr std::chrono::milliseconds kTallennusNahty{500};
std::mutex& gTallennuksetLukko = *new std::mutex;
std::vector<OdottavaTallennus>& gTallennukset = *new std::vector<OdottavaTallennus>;

bool TiedostonTunnus(const char* tiedosto, dev_t& laite, ino_t& numero)
{
    struct stat t {};
    if (!tiedosto || !*tiedosto || ::stat(tiedosto, &t) != 0) return false;
    laite = t.st_dev;
    numero = t.st_ino;
    return true;
}

// `odottaa`: the save waits for the readers of `tiedosto` now; false: it
// has ended.
void MerkitseTallennus(const char* tiedosto, bool odottaa)
{
    dev_t laite;
    ino_t numero;
    if (!TiedostonTunnus(tiedosto, laite, numero)) return;
    const auto nyt = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> lukko(gTallennuksetLukko);
    std::erase_if(gTallennukset, [&](const OdottavaTallennus& t) {
        return (t.laite == laite && t.numero == numero) || nyt - t.nahty > kTallennusNahty;
    });
    if (odottaa) gTallennukset.push_back({laite, numero, nyt});
}

// True when a save waits for the readers of the file of `skeema` (so it
// holds the file's pending lock, and no new reader gets in until it has
// committed or given up): a save of this program (above), or another
// workstation's, seen as its lock on the engine's pending byte at 1 GiB.
bool TallennusOdottaa(sqlite3* db, const char* skeema, const char* tiedosto)
{
    dev_t laite;
    ino_t numero;
    if (TiedostonTunnus(tiedosto, laite, numero)) {
        const auto nyt = std::chrono::steady_clock::now();
        const std::lock_guard<std::mutex> lukko(gTallennuksetLukko);
        for (const OdottavaTallennus& t : gTallennukset)
            if (t.laite == laite && t.numero == numero && nyt - t.nahty <= kTallennusNahty) return true;
    }
    const int h = skeema ? dbapu::MoottorinKuvaaja(db, skeema) : -1;
    if (h < 0) return false;
    constexpr off_t kOdottavaTavu = 0x40000000;
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kOdottavaTavu;
    l.l_len = 1;
    return ::fcntl(h, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

// The commit that waits for readers on this thread outside the engine,
// while the thread serves its events (VahvistaOdottaen).
thread_local YhteydenOdotus* tVahvistaa = nullptr;

int OdotaLukkoa(void* p, int kerta)
{
    auto* o = static_cast<YhteydenOdotus*>(p);
    // A lock wait of another connection started from an event the window
    // thread serves while its own save waits: it could end only after the
    // save, which waits for it in turn, so it does not wait.
    if (tVahvistaa && tVahvistaa != o) return 0;
    // Waiting for readers the save waits longer than for another save (above).
    const Odotettava kohde = OdotuksenKohde(o->db);
    const bool lukijat = kohde.lukijat;
    if (kerta == 0 || lukijat != o->lukijat) {
        o->lukijat = lukijat;
        o->tallennus = false;
        o->tiedosto = kohde.tiedosto ? QString::fromUtf8(kohde.tiedosto) : QString();
        o->askel = 0;
        o->alku.start();
    }
    if (lukijat) MerkitseTallennus(kohde.tiedosto, true);
    const qint64 lukijoille = qint64(o->ms) * kLukijoidenOdotuskerroin;
    qint64 raja = lukijat ? (o->lukijoidenRaja >= 0 ? o->lukijoidenRaja : lukijoille) : qint64(o->ms);
    const qint64 kulunut = o->alku.elapsed();
    // A reader that a save waiting for readers keeps out (its pending lock),
    // or a writer behind that save, waits for the save: the save ends within
    // its own wait for readers, committed or given up, and the one behind it
    // is not refused before then.
    if (!lukijat && kulunut >= raja && !o->tallennus) o->tallennus = TallennusOdottaa(o->db, kohde.skeema, kohde.tiedosto);
    if (o->tallennus) raja = std::max(raja, lukijoille);
    if (kulunut >= raja) {
        o->kenen = lukijat ? KenenLukijat(o->db, kohde.skeema) : dbapu::Lukijat::Tuntemattomat;
        // The save gives up (unless the routine that commits tries again).
        if (lukijat && o->lukijoidenRaja < 0) MerkitseTallennus(kohde.tiedosto, false);
        return 0;
    }
    // The engine's own steps: short at first, then a tenth of a second.
    static constexpr int kViiveet[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int viive = kViiveet[std::min<size_t>(size_t(o->askel), std::size(kViiveet) - 1)];
    ++o->askel;
    sqlite3_sleep(int(std::min<qint64>(viive, raja - kulunut)));
    return 1;
}

int EiVertailua(void*, int n1, const void* a, int n2, const void* b)
{
    const int r = std::memcmp(a, b, size_t(std::min(n1, n2)));
    return r != 0 ? r : n1 - n2;
}

void OdotusPois(void* p)
{
    auto* o = static_cast<YhteydenOdotus*>(p);
    {
        const std::lock_guard<std::mutex> lukko(gOdotuksetLukko);
        if (gOdotukset.value(o->db) == o) gOdotukset.remove(o->db);
    }
    delete o;
}

// Gives a new connection its lock wait.
void AsetaOdotusYhteydelle(sqlite3* db, int ms)
{
    auto* o = new YhteydenOdotus;
    o->db = db;
    o->ms = std::max(0, ms);
    if (sqlite3_create_collation_v2(db, "tamlor_lukitusodotus", SQLITE_UTF8, o, &EiVertailua, &OdotusPois) != SQLITE_OK) {
        delete o;
        sqlite3_busy_timeout(db, std::max(0, ms));
        return;
    }
    {
        const std::lock_guard<std::mutex> lukko(gOdotuksetLukko);
        gOdotukset.insert(db, o);
    }
    sqlite3_busy_handler(db, &OdotaLukkoa, o);
}

}  // namespace

namespace {
TallennusodotuksenTekija gTallennusodotus = nullptr;

// The window thread: the thread of the application object.
bool IkkunanSaie()
{
    const QCoreApplication* sovellus = QCoreApplication::instance();
    return sovellus && QThread::currentThread() == sovellus->thread();
}
}  // namespace

TallennusodotuksenTekija AsetaTallennusodotus(TallennusodotuksenTekija tekija)
{
    return std::exchange(gTallennusodotus, tekija);
}

// The outermost COMMIT of `db`. On the window thread (with a wait window
// installed) a commit that only readers keep from the file gives up in the
// engine after a moment; the transaction stays open and keeps the file's
// pending lock (no new reader gets in), and the COMMIT is tried again here,
// each try waiting a moment in the engine, while between the tries the wait
// window says what the save waits for and the window thread serves its
// events. Meanwhile the
// connection refuses every other use (VahvistusVaraus), and a lock wait
// started from an event does not wait (OdotaLukkoa). The whole wait is the
// commit's wait for readers, as long as inside the engine; when it runs out
// the COMMIT fails as ever, saying who reads the file. Any other thread
// waits inside the engine.
int dbapu::VahvistaOdottaen(sqlite3* db)
{
    YhteydenOdotus* o = gTallennusodotus && IkkunanSaie() && !tVahvistaa ? Odotus(db) : nullptr;
    if (!o) return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    constexpr qint64 kHetkiMs = 400;
    constexpr qint64 kValiMs = 50;
    const qint64 raja = qint64(o->ms) * kLukijoidenOdotuskerroin;
    QElapsedTimer kello;
    kello.start();
    o->lukijoidenRaja = std::min(kHetkiMs, raja);
    tVahvistaa = o;
    std::unique_ptr<Tallennusodotus> ikkuna;
    int rc = SQLITE_OK;
    try {
        for (;;) {
            o->lukijat = false;
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if ((rc & 0xff) != SQLITE_BUSY || !o->lukijat || sqlite3_get_autocommit(db)) break;
            const qint64 jaljella = raja - kello.elapsed();
            if (jaljella <= 0) break;
            const QByteArray tiedosto = o->tiedosto.toUtf8();
            MerkitseTallennus(tiedosto.constData(), true);
            {
                const VahvistusVaraus varaus(db);
                if (!ikkuna) ikkuna = gTallennusodotus();
                if (ikkuna) ikkuna->Odota(LukijoidenOdotus(o->kenen, o->tiedosto));
            }
            MerkitseTallennus(tiedosto.constData(), true);
            o->lukijoidenRaja = std::max<qint64>(0, std::min(kValiMs, raja - kello.elapsed()));
        }
    } catch (...) {
        // The wait window failed: the transaction is as it was, and the
        // caller rolls it back.
        rc = SQLITE_BUSY;
    }
    MerkitseTallennus(o->tiedosto.toUtf8().constData(), false);
    o->lukijoidenRaja = -1;
    tVahvistaa = nullptr;
    return rc;
}

void dbapu::AsetaYhteydenOdotus(sqlite3* db, int ms)
{
    if (YhteydenOdotus* o = Odotus(db))
        o->ms = std::max(0, ms);
    else
        sqlite3_busy_timeout(db, std::max(0, ms));
}

bool dbapu::OdottiLukijoita(sqlite3* db)
{
    const YhteydenOdotus* o = db ? Odotus(db) : nullptr;
    return o && o->lukijat;
}

dbapu::Lukijat dbapu::KenenLukijoita(sqlite3* db)
{
    const YhteydenOdotus* o = db ? Odotus(db) : nullptr;
    return o && o->lukijat ? o->kenen : Lukijat::Tuntemattomat;
}

QString dbapu::OdotettuTiedosto(sqlite3* db)
{
    const YhteydenOdotus* o = db ? Odotus(db) : nullptr;
    return o ? o->tiedosto : QString();
}

void dbapu::EiAuki()
{
    throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
}

void dbapu::SuoritaSuoraan(sqlite3* db, const char* sql)
{
    dbapu::TarkistaEsiluku(db);
    char* viesti = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &viesti);
    if (viesti) sqlite3_free(viesti);
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(db, rc, QString::fromUtf8(sql));
}

QString Lainaa(const QString& nimi)
{
    QString n = nimi;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString ListaArvona(const QStringList& tekstit)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(tekstit)).toJson(QJsonDocument::Compact));
}

Tietokanta::Tietokanta() : t_(std::make_unique<Tila>()) {}

Tietokanta::~Tietokanta()
{
    Sulje();
}

namespace {

// The engine's own memory statistics take a global lock on every allocation;
// nothing in the program reads them, so they are switched off before the
// first connection (once the engine has started, the setting is refused and
// nothing changes).
void AlustaMoottori()
{
    static const bool alustettu = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Every connection keeps to its own database's files, whatever a
        // journal found beside it names.
        dbapu::AsennaTiedostojarjestelma();
        return true;
    }();
    (void)alustettu;
}

int KunVahvistettu(void* tila)
{
    ++*static_cast<quint64*>(tila);
    return 0;
}

void KunPeruttu(void* tila)
{
    ++*static_cast<quint64*>(tila);
}

TietokannanTarkistus gTietokannanTarkistus = nullptr;
// Set while the check runs: what it opens to judge a file is not asked again.
thread_local bool tTarkistusKaynnissa = false;

}  // namespace

// Counts the ends of transactions of the connection, so a recordset knows
// that the transaction in which it appended is still the one open.
void dbapu::SeuraaTapahtumia(sqlite3* db, quint64* laskuri)
{
    sqlite3_commit_hook(db, &KunVahvistettu, laskuri);
    sqlite3_rollback_hook(db, &KunPeruttu, laskuri);
}

// Asks the installed check about opening `polku`; its refusal is thrown.
void dbapu::KysyOvelta(const QString& polku, Tietokantakaytto kaytto)
{
    if (!gTietokannanTarkistus || tTarkistusKaynnissa) return;
    const TarkistuksenOmaLuku oma;
    gTietokannanTarkistus(polku, kaytto);
}

sqlite3* dbapu::AvaaYhteys(const QString& polku, int liput)
{
    AlustaMoottori();
    sqlite3* db = nullptr;
    const QByteArray nimi = QFile::encodeName(polku);
    const int rc = sqlite3_open_v2(nimi.constData(), &db, liput | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const Virhe v = dbapu::SqliteVirhe(db, rc, QString(), polku);
        sqlite3_close_v2(db);
        throw v;
    }
    sqlite3_extended_result_codes(db, 1);
    AsetaOdotusYhteydelle(db, gLukitusOdotusMs);
    return db;
}

void dbapu::Asetukset(sqlite3* db, bool vainLuku)
{
    if (!vainLuku) SuoritaSuoraan(db, "PRAGMA journal_mode=DELETE");
    SuoritaSuoraan(db, "PRAGMA synchronous=FULL");
    SuoritaSuoraan(db, "PRAGMA cache_size=-16384");
    RekisteroiSqlFunktiot(db);
}

namespace {

// The user's query may read and call the functions a report needs, nothing else.
int VainLukuValtuutus(void*, int toimi, const char*, const char* nimi, const char*, const char*)
{
    switch (toimi) {
    case SQLITE_FUNCTION:
        return OnkoKyselyfunktio(nimi) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// The engine's safety switches, by the names Suojakytkimet() reports them.
struct Suojakytkin {
    const char* nimi;
    int valinta;
    int arvo;  // as a connection for a user's query has it
};
constexpr Suojakytkin kSuojakytkimet[] = {
    {"defensive", SQLITE_DBCONFIG_DEFENSIVE, 1},
    {"trusted_schema", SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    {"fts3_tokenizer", SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
    {"load_extension", SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
};

// Settings of a connection that runs text the user wrote; before the schema
// is read, so no view or trigger of the file can call what the switches forbid.
void Kovenna(sqlite3* db)
{
    for (const Suojakytkin& k : kSuojakytkimet)
        if (sqlite3_db_config(db, k.valinta, k.arvo, nullptr) != SQLITE_OK)
            throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tietokantayhteyden suojausta ei voitu asettaa"));
}

}  // namespace

// Reading the header tells a database of the program's from any other file
// (EiTietokanta).
void dbapu::TarkistaOhjelmanTietokanta(sqlite3* db, const QString& polku)
{
    Lause l(db, QStringLiteral("PRAGMA application_id"));
    const int tunnus = l.Askel() ? static_cast<int>(l.Int64(0)) : 0;
    if (tunnus != kSovellusTunnus)
        throw Virhe(virhe::EiTietokanta, QStringLiteral("Tiedosto ei ole ohjelman tietokanta: ") + polku);
}

namespace {

// Another workstation killed in the middle of a save leaves its rollback
// journal beside the file. A read-only connection cannot roll it back, and the
// engine refuses its reads (SQLITE_READONLY_ROLLBACK) until something writes
// to the file. Such a reader finishes the save first, as the period's open
// does: the first read of a read-write connection rolls the journal back
// under the file's lock, so the file holds its last committed state again.
// False when the reader met no such journal. When the save cannot be
// finished (the place is not writable here), the reader's failure says what
// happened and what to do.
bool ViimeisteleKeskeytynytTallennus(sqlite3* lukija, const QString& polku)
{
    static constexpr const char* kLuku = "SELECT count(*) FROM sqlite_master";
    if (sqlite3_exec(lukija, kLuku, nullptr, nullptr, nullptr) == SQLITE_OK ||
        sqlite3_extended_errcode(lukija) != SQLITE_READONLY_ROLLBACK)
        return false;
    Virhe esto = dbapu::SqliteVirhe(lukija, SQLITE_READONLY_ROLLBACK, QString(), polku);
    // The check's own read judges a file it has not let anyone write yet:
    // it finishes nothing and reads the file as it lies instead.
    if (tTarkistusKaynnissa) throw esto;
    sqlite3* db = nullptr;
    try {
        KysyOvelta(polku, Tietokantakaytto::Kirjoitus);
        db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
        const int rc = sqlite3_exec(db, kLuku, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw dbapu::SqliteVirhe(db, rc, QString(), polku);
    } catch (const Virhe& v) {
        if (db) sqlite3_close_v2(db);
        esto.tekninen += QStringLiteral("; viimeistely: ") + v.viesti + QLatin1Char(' ') + v.tekninen;
        throw esto;
    }
    sqlite3_close_v2(db);
    return true;
}

}  // namespace

bool dbapu::ViimeisteleKeskenLukua(sqlite3* db, int rc)
{
    if (rc != SQLITE_READONLY_ROLLBACK || !db) return false;
    for (int i = 0; const char* nimi = sqlite3_db_name(db, i); ++i) {
        const char* tiedosto = sqlite3_db_filename(db, nimi);
        if (!tiedosto || !*tiedosto || sqlite3_db_readonly(db, nimi) != 1) continue;
        const QString polku = QString::fromUtf8(tiedosto);
        if (!QFileInfo::exists(polku + QStringLiteral("-journal"))) continue;
        const QString eiViimeistelty =
            QStringLiteral("Toisen työaseman tallennus tietokantaan %1 keskeytyi, kun tältä työasemalta luettiin sitä, "
                           "eikä tallennusta voitu viimeistellä täältä. Aja tuloste tai varmuuskopio uudelleen; jos "
                           "sama toistuu, avaa tilikausi työasemalla, jolla on siihen kirjoitusoikeus, jolloin ohjelma "
                           "viimeistelee tallennuksen.")
                .arg(polku);
        // The check's own read judges a file it has not let anyone write
        // yet: it finishes nothing.
        if (tTarkistusKaynnissa)
            throw Virhe(virhe::TiedostoaEiVoiKayttaa, eiViimeistelty, QStringLiteral("(kesken jäänyt tallennus)"));
        sqlite3* kirjoittaja = nullptr;
        try {
            KysyOvelta(polku, Tietokantakaytto::Kirjoitus);
            kirjoittaja = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
            const int r = sqlite3_exec(kirjoittaja, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (r != SQLITE_OK) throw dbapu::SqliteVirhe(kirjoittaja, r, QString(), polku);
        } catch (const Virhe& v) {
            if (kirjoittaja) sqlite3_close_v2(kirjoittaja);
            throw Virhe(virhe::TiedostoaEiVoiKayttaa, eiViimeistelty,
                        QStringLiteral("(kesken jäänyt tallennus) viimeistely: ") + v.viesti + QLatin1Char(' ') + v.tekninen);
        }
        sqlite3_close_v2(kirjoittaja);
    }
    // Where no journal is left, another workstation finished the save
    // meanwhile: the statement runs again all the same (the caller tries a
    // few times only).
    return true;
}

sqlite3* dbapu::AvaaLukijaksi(const QString& polku, int liput)
{
    sqlite3* db = AvaaYhteys(polku, liput);
    try {
        if (!ViimeisteleKeskeytynytTallennus(db, polku)) return db;
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
    return AvaaYhteys(polku, liput);
}

// No text or blob of a user's query, the values worked out on the way
// included, may hold more than this (the engine's length limit: a statement
// that would make a larger one fails with SQLITE_TOOBIG before it is made).
// The runner of the query lowers it further to what its result limit allows.
constexpr int kKyselynArvonRaja = 16 << 20;

TietokannanTarkistus AsetaTietokannanTarkistus(TietokannanTarkistus tarkistus)
{
    return std::exchange(gTietokannanTarkistus, tarkistus);
}

TarkistuksenOmaLuku::TarkistuksenOmaLuku() : edellinen_(std::exchange(tTarkistusKaynnissa, true)) {}

TarkistuksenOmaLuku::~TarkistuksenOmaLuku() { tTarkistusKaynnissa = edellinen_; }

std::unique_ptr<Tietokanta> Tietokanta::AvaaSellaisenaan(const QString& polku)
{
    const QFileInfo fi(polku);
    if (!fi.isFile()) return Avaa(polku, true);  // the missing file's own error
    KysyOvelta(polku, Tietokantakaytto::Luku);
    // The engine's URI form: the path with "%", "?" and "#" escaped.
    const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(fi.absoluteFilePath(), "/")) +
                        QStringLiteral("?immutable=1");
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    tk->t_->polku = polku;
    tk->t_->vainLuku = true;
    try {
        sqlite3* db = tk->t_->db;
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, true);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

std::unique_ptr<Tietokanta> Tietokanta::AvaaKyselylle(const QString& polku)
{
    const QFileInfo fi(polku);
    if (!fi.isFile()) return Avaa(polku, true);  // the missing file's own error
    KysyOvelta(polku, Tietokantakaytto::Luku);
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaLukijaksi(polku, SQLITE_OPEN_READONLY);
    tk->t_->polku = polku;
    tk->t_->vainLuku = true;
    tk->t_->kyselylle = true;
    try {
        sqlite3* db = tk->t_->db;
        Kovenna(db);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kKyselynArvonRaja);
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, true);
        SuoritaSuoraan(db, "PRAGMA query_only=ON");
        sqlite3_set_authorizer(db, VainLukuValtuutus, nullptr);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

std::map<QString, bool> Tietokanta::Suojakytkimet() const
{
    sqlite3* db = t_->kahva();
    std::map<QString, bool> kytkimet;
    for (const Suojakytkin& k : kSuojakytkimet) {
        int arvo = 0;
        if (sqlite3_db_config(db, k.valinta, -1, &arvo) != SQLITE_OK)
            throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tietokantayhteyden suojausta ei voitu lukea"));
        kytkimet[QString::fromLatin1(k.nimi)] = arvo != 0;
    }
    return kytkimet;
}

std::unique_ptr<Tietokanta> Tietokanta::Luo(const QString& nimetty)
{
    // The engine makes the file at the landing place the write check passed,
    // and follows no link there.
    const QString polku = TarkistettuKirjoituskohde(nimetty);
    const QFileInfo fi(polku);
    // An empty file this running copy owns is a temporary made for the new
    // database (OmaValiaikainen): the database is made in it, and it stays
    // with its owner, who puts it in place or removes it.
    const bool omaValiaikainen = fi.exists() && fi.isFile() && fi.size() == 0 && OmistaakoTamaKopio(polku);
    if (fi.exists() && !omaValiaikainen)
        throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + polku);
    if (!fi.absoluteDir().exists())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + fi.absolutePath());
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (omaValiaikainen ? 0 : SQLITE_OPEN_CREATE));
    tk->t_->polku = nimetty;
    try {
        Asetukset(tk->t_->db, false);
        SeuraaTapahtumia(tk->t_->db, &tk->t_->tapahtumat);
        SuoritaSuoraan(tk->t_->db, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2")
                                       .arg(kSovellusTunnus)
                                       .arg(kTiedostoVersio)
                                       .toUtf8()
                                       .constData());
    } catch (...) {
        tk->Sulje();
        if (!omaValiaikainen) QFile::remove(polku);
        throw;
    }
    return tk;
}

std::unique_ptr<Tietokanta> Tietokanta::Muistiin()
{
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    try {
        RekisteroiSqlFunktiot(tk->t_->db);
        SeuraaTapahtumia(tk->t_->db, &tk->t_->tapahtumat);
        // Marked as ours, so a copy of it into a file (KopioiTiedostoon) opens.
        SuoritaSuoraan(tk->t_->db, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2")
                                       .arg(kSovellusTunnus)
                                       .arg(kTiedostoVersio)
                                       .toUtf8()
                                       .constData());
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

bool Tietokanta::Varattu(const QString& polku)
{
    if (!QFileInfo(polku).isFile())
        return false;
    sqlite3* db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
    dbapu::AsetaYhteydenOdotus(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    const int perus = rc & 0xff;
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return perus == SQLITE_BUSY || perus == SQLITE_LOCKED;
}

std::unique_ptr<Tietokanta> Tietokanta::Avaa(const QString& polku, bool vainLuku)
{
    const QFileInfo fi(polku);
    if (!fi.exists()) {
        if (!fi.absoluteDir().exists())
            throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + fi.absolutePath());
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
    }
    if (fi.isDir())
        throw Virhe(virhe::EiTietokanta, QStringLiteral("Polku on kansio: ") + polku);
    KysyOvelta(polku, vainLuku ? Tietokantakaytto::Luku : Tietokantakaytto::Kirjoitus);
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = vainLuku ? AvaaLukijaksi(polku, SQLITE_OPEN_READONLY) : AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
    tk->t_->polku = polku;
    tk->t_->vainLuku = vainLuku;
    try {
        sqlite3* db = tk->t_->db;
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, vainLuku);
        SeuraaTapahtumia(db, &tk->t_->tapahtumat);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

void Tietokanta::Sulje()
{
    if (!t_ || !t_->db) return;
    t_->TyhjennaValimuisti();
    // Recordsets may still hold statements: close_v2 lets them finalize later.
    // An open transaction is rolled back by the engine, maybe only then, so
    // the hooks that point into this object go first.
    sqlite3_commit_hook(t_->db, nullptr, nullptr);
    sqlite3_rollback_hook(t_->db, nullptr, nullptr);
    // A connection that recordsets keep alive would hold the open
    // transaction, and with it the file's write lock, until the last of them
    // is gone: it is rolled back here.
    if (!sqlite3_get_autocommit(t_->db)) sqlite3_exec(t_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(t_->db);
    t_->db = nullptr;
    t_->syvyys = 0;
}

bool Tietokanta::OnAuki() const
{
    return t_->db != nullptr;
}

QString Tietokanta::Polku() const
{
    return t_->polku;
}

sqlite3* Tietokanta::kahva() const
{
    return t_->db;
}

void Tietokanta::Keskeyta()
{
    if (!t_) return;
    t_->keskeytykset.fetch_add(1);
    if (t_->db) sqlite3_interrupt(t_->db);
}

quint64 Tietokanta::Keskeytyksia() const
{
    return t_ ? t_->keskeytykset.load() : 0;
}

void Tietokanta::TarkistaTapahtuma()
{
    t_->TarkistaTapahtuma(t_->kahva());
}

quint64 Tietokanta::Muutoslaskuri() const
{
    // A closed database matches no count taken while it was open, so
    // recordsets go back to the engine and fail there.
    if (!t_->db) return ~quint64(0);
    return static_cast<quint64>(sqlite3_total_changes64(t_->db)) + (t_->perumiset << 40);
}

quint64 Tietokanta::Tapahtumia() const
{
    return t_->tapahtumat;
}

// --- tables ------------------------------------------------------------------

QStringList Tietokanta::Taulut() const
{
    QStringList tulos;
    for (const QVariantList& r :
         const_cast<Tietokanta*>(this)->Rivit(QStringLiteral(
             "SELECT name FROM sqlite_schema WHERE type = 'table' AND lower(substr(name, 1, 7)) <> 'sqlite_' "
             "ORDER BY rowid")))
        tulos << r.value(0).toString();
    return tulos;
}

QString Tietokanta::TaulunNimi(const QString& nimi) const
{
    QString n = nimi.trimmed();
    if (n.size() >= 2 && ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) ||
                          (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))))
        n = n.mid(1, n.size() - 2);
    if (n.isEmpty()) return QString();
    const QStringList taulut = Taulut();
    for (const QString& t : taulut)
        if (t == n) return t;
    for (const QString& t : taulut)
        if (t.compare(n, Qt::CaseInsensitive) == 0) return t;
    return QString();
}

bool Tietokanta::OnkoTaulu(const QString& nimi) const
{
    return !TaulunNimi(nimi).isEmpty();
}

namespace {

QString TauluTaiVirhe(const Tietokanta& tk, const QString& nimi)
{
    const QString t = tk.TaulunNimi(nimi);
    if (t.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + nimi);
    return t;
}

struct SarakeTieto {
    QString nimi;
    QByteArray tyyppi;
    bool avain = false;
    int avaimia = 0;  // columns of the table's primary key
};

std::vector<SarakeTieto> Sarakkeet(Tietokanta& tk, const QString& taulu)
{
    std::vector<SarakeTieto> s;
    int avaimia = 0;
    for (const QVariantList& r :
         tk.Rivit(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {taulu})) {
        s.push_back({r.value(0).toString(), r.value(1).toString().toUtf8(), r.value(2).toInt() == 1});
        if (r.value(2).toInt() > 0) ++avaimia;
    }
    for (SarakeTieto& t : s) t.avaimia = avaimia;
    return s;
}

bool OnJarjestysSarake(const SarakeTieto& s)
{
    return s.avain && s.nimi.compare(kRivijarjestys, Qt::CaseInsensitive) == 0 &&
           s.tyyppi.trimmed().toUpper() == "INTEGER";
}

}  // namespace

void Tietokanta::LuoTaulu(const QString& nimi, const std::vector<Kentta>& kentat, bool rivijarjestys)
{
    if (nimi.trimmed().isEmpty() || nimi.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen taulun nimi: ") + nimi);
    if (OnkoTaulu(nimi)) throw Virhe(virhe::TauluOnJo, QStringLiteral("Taulu on jo olemassa: ") + nimi);
    if (kentat.empty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Taululla ei ole kenttiä: ") + nimi);
    QStringList maaritykset;
    QStringList nimet;
    for (const Kentta& k : kentat) {
        if (k.nimi.trimmed().isEmpty())
            throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Kentältä puuttuu nimi: ") + nimi);
        for (const QString& n : std::as_const(nimet))
            if (n.compare(k.nimi, Qt::CaseInsensitive) == 0)
                throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo määritelty: ") + k.nimi);
        if (rivijarjestys && k.nimi.compare(kRivijarjestys, Qt::CaseInsensitive) == 0)
            throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo määritelty: ") + k.nimi);
        if (k.laskuri && (rivijarjestys || std::count_if(kentat.begin(), kentat.end(),
                                                         [](const Kentta& x) { return x.laskuri; }) > 1))
            throw Virhe(virhe::VirheellinenArgumentti,
                        QStringLiteral("Taululla voi olla vain yksi laskurikenttä eikä samalla järjestyssaraketta: ") + nimi);
        nimet << k.nimi;
        maaritykset << Lainaa(k.nimi) + QLatin1Char(' ') +
                           (k.laskuri ? QStringLiteral("INTEGER PRIMARY KEY") : dbapu::SarakkeenMaaritys(k));
    }
    if (rivijarjestys) maaritykset << Lainaa(kRivijarjestys) + QStringLiteral(" INTEGER PRIMARY KEY");
    Suorita(QStringLiteral("CREATE TABLE %1 (%2)").arg(Lainaa(nimi), maaritykset.join(QStringLiteral(", "))));
}

std::vector<Kentta> Tietokanta::Kentat(const QString& taulu) const
{
    auto* self = const_cast<Tietokanta*>(this);
    const QString t = TauluTaiVirhe(*this, taulu);
    std::vector<Kentta> tulos;
    for (const SarakeTieto& s : Sarakkeet(*self, t)) {
        if (OnJarjestysSarake(s)) continue;
        Kentta k;
        k.nimi = s.nimi;
        if (!dbapu::TulkitseTyyppi(s.tyyppi, k.tyyppi, k.koko)) {
            k.tyyppi = Kenttatyyppi::Muistio;
            k.koko = 0;
        }
        k.laskuri = s.avain && s.avaimia == 1 && s.tyyppi.trimmed().toUpper() == "INTEGER";
        tulos.push_back(k);
    }
    return tulos;
}

Kentta Tietokanta::KentanTiedot(const QString& taulu, const QString& kentta) const
{
    for (const Kentta& k : Kentat(taulu))
        if (k.nimi.compare(kentta, Qt::CaseInsensitive) == 0) return k;
    throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole taulussa %2.").arg(kentta, taulu));
}

bool Tietokanta::OnkoRivijarjestys(const QString& taulu) const
{
    const QString t = TauluTaiVirhe(*this, taulu);
    for (const SarakeTieto& s : Sarakkeet(*const_cast<Tietokanta*>(this), t))
        if (OnJarjestysSarake(s)) return true;
    return false;
}

void Tietokanta::LisaaKentta(const QString& taulu, const Kentta& kentta, bool nollana)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    if (kentta.nimi.trimmed().isEmpty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Kentältä puuttuu nimi."));
    for (const SarakeTieto& s : Sarakkeet(*this, t))
        if (s.nimi.compare(kentta.nimi, Qt::CaseInsensitive) == 0)
            throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo olemassa: ") + kentta.nimi);
    Suorita(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                .arg(Lainaa(t), Lainaa(kentta.nimi), dbapu::SarakkeenMaaritys(kentta),
                     nollana ? QStringLiteral(" DEFAULT 0") : QString()));
}

void Tietokanta::PoistaKentta(const QString& taulu, const QString& kentta)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    const Kentta k = KentanTiedot(t, kentta);  // the hidden order column is not a field
    Suorita(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Lainaa(t), Lainaa(k.nimi)));
}

void Tietokanta::PoistaTaulu(const QString& nimi)
{
    const QString t = TauluTaiVirhe(*this, nimi);
    Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(t)));
}

void Tietokanta::NimeaTaulu(const QString& vanha, const QString& uusi)
{
    const QString t = TauluTaiVirhe(*this, vanha);
    if (uusi.trimmed().isEmpty() || uusi.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen taulun nimi: ") + uusi);
    if (t == uusi) return;
    const QString toinen = TaulunNimi(uusi);
    if (!toinen.isEmpty() && toinen != t)
        throw Virhe(virhe::TauluOnJo, QStringLiteral("Taulu on jo olemassa: ") + uusi);
    if (!toinen.isEmpty()) {
        // Only the letter case changes: the engine sees the same name, so go
        // through a free name inside one transaction.
        Tapahtuma tx(*this);
        QString valiaikainen;
        for (int i = 1;; ++i) {
            valiaikainen = QStringLiteral("~nimetaan%1").arg(i);
            if (!OnkoTaulu(valiaikainen)) break;
        }
        Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(t), Lainaa(valiaikainen)));
        Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(valiaikainen), Lainaa(uusi)));
        tx.Vahvista();
        return;
    }
    Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(t), Lainaa(uusi)));
}

// --- statements ----------------------------------------------------------------

bool Tietokanta::YksittainenKirjoitusOdottaen(const QString& sql) const
{
    if (!gTallennusodotus || t_->vainLuku || t_->syvyys > 0 || !t_->db || !sqlite3_get_autocommit(t_->db) || !IkkunanSaie())
        return false;
    // The statements that change the file's content; others (VACUUM, a
    // PRAGMA, ATTACH) are no part of a transaction.
    static const char* const kKirjoittavat[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "WITH"};
    const QString alku = sql.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* k : kKirjoittavat)
        if (alku.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

int Tietokanta::Suorita(const QString& sql, const QVariantList& arvot)
{
    // A write on its own commits as it ends; on the window thread it commits
    // as a transaction's does, so it too waits for readers with the wait
    // window up.
    if (YksittainenKirjoitusOdottaen(sql)) {
        YksittainenKirjoitus kirjoitus(*this);
        const int n = Suorita(sql, arvot);
        kirjoitus.Vahvista();
        return n;
    }
    auto k = t_->Valmistele(sql, arvot);
    while (k.Askel()) {
    }
    return sqlite3_changes(k.db);
}

QVariant Tietokanta::Arvo(const QString& sql, const QVariantList& arvot)
{
    auto k = t_->Valmistele(sql, arvot);
    if (!k.Askel() || sqlite3_column_count(k.s) == 0) return QVariant();
    Kenttatyyppi tyyppi;
    int koko = 0;
    const char* d = sqlite3_column_decltype(k.s, 0);
    const auto m = (d && dbapu::TulkitseTyyppi(QByteArray(d), tyyppi, koko)) ? dbapu::MuunnosTyypille(tyyppi)
                                                                             : dbapu::Muunnos::Luonnollinen;
    return dbapu::LueArvo(k.s, 0, m);
}

std::vector<QVariantList> Tietokanta::Rivit(const QString& sql, const QVariantList& arvot)
{
    auto k = t_->Valmistele(sql, arvot);
    // The columns are read after the first step: a cached statement whose
    // tables changed since it was prepared ("SELECT *" after a column was
    // added) is prepared anew by the engine inside that step.
    int n = -1;
    std::vector<dbapu::Muunnos> muunnokset;
    std::vector<QVariantList> tulos;
    while (k.Askel()) {
        if (n != sqlite3_column_count(k.s)) {
            n = sqlite3_column_count(k.s);
            muunnokset.assign(n, dbapu::Muunnos::Luonnollinen);
            for (int i = 0; i < n; ++i) {
                Kenttatyyppi tyyppi;
                int koko = 0;
                const char* d = sqlite3_column_decltype(k.s, i);
                if (d && dbapu::TulkitseTyyppi(QByteArray(d), tyyppi, koko)) muunnokset[i] = dbapu::MuunnosTyypille(tyyppi);
            }
        }
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) r << dbapu::LueArvo(k.s, i, muunnokset[i]);
        tulos.push_back(std::move(r));
    }
    return tulos;
}

// --- row order ---------------------------------------------------------------------

// No gap is left between keys `edellinen` and `seuraava` for `n` new rows.
// The rows from `seuraava` on are renumbered as few as possible: the shortest
// run of them that can be spread with the new rows evenly up to the next key
// (a few thousand rows at most); when there is none (keys written one apart
// to the table's end), every row from there on gets keys 1024 apart, so the
// next insertions there find room. Returns the new key of the row that had
// `seuraava`. Runs inside the caller's transaction.
qint64 Tietokanta::TeeRakoa(const QString& taulu, qint64 edellinen, qint64 seuraava, int n)
{
    constexpr qint64 kSivuun = qint64(1) << 62;
    constexpr qint64 kIkkuna = 8192;
    const QString tq = Lainaa(taulu);
    const QString rj = Lainaa(kRivijarjestys);
    qint64 m = 1;  // rows in the run
    qint64 viimeinen = seuraava;
    std::optional<qint64> raja;
    while (!raja && m < kIkkuna) {
        const auto joukko = Rivit(QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT 512").arg(rj, tq),
                               {viimeinen});
        if (joukko.empty()) break;
        for (const QVariantList& r : joukko) {
            const qint64 k = r.value(0).toLongLong();
            if (k - edellinen >= 64 * (n + m + 1)) {
                raja = k;
                break;
            }
            ++m;
            viimeinen = k;
        }
    }
    qint64 askel = kAvainVali;
    qint64 yla = std::numeric_limits<qint64>::max();
    if (raja) {
        askel = (*raja - edellinen) / (n + m + 1);
        yla = *raja;
    }
    // Aside first, so that no key meets another on the way.
    Suorita(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 >= ? AND %2 < ?").arg(tq, rj), {kSivuun, seuraava, yla});
    Suorita(QStringLiteral("UPDATE %1 SET %2 = m.uusi FROM (SELECT %2 AS vanha, ? + (? + row_number() OVER (ORDER BY %2)) * ? "
                           "AS uusi FROM %1 WHERE %2 >= ?) AS m WHERE %1.%2 = m.vanha")
                .arg(tq, rj),
            {edellinen, n, askel, kSivuun});
    return edellinen + (n + 1) * askel;
}

std::vector<qint64> Tietokanta::LisaaRivit(const QString& taulu, qint64 sijainti, int n)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    if (!OnkoRivijarjestys(t))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Taululla ei ole rivijärjestystä: ") + t);
    std::vector<qint64> avaimet;
    if (n <= 0) return avaimet;
    const QString tq = Lainaa(t);
    const QString rj = Lainaa(kRivijarjestys);

    Tapahtuma tx(*this);
    const qint64 rivit = Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(tq)).toLongLong();
    if (sijainti < 0 || sijainti > rivit)
        throw Virhe(virhe::VirheellinenArgumentti,
                    QStringLiteral("Rivin paikka %1 ei ole taulussa %2 (%3 riviä).").arg(sijainti).arg(t).arg(rivit));
    const QString avainKohdassa =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(rj, tq);

    qint64 edellinen = 0;
    qint64 seuraava = 0;
    if (sijainti == rivit) {
        // Append: keys after the largest.
        const QVariant suurin = Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(rj, tq));
        edellinen = suurin.isNull() ? 0 : suurin.toLongLong();
        seuraava = edellinen + kAvainVali * (n + 1);
    } else {
        seuraava = Arvo(avainKohdassa, {sijainti}).toLongLong();
        if (sijainti == 0) {
            // Before the first row there is always room.
            edellinen = seuraava - kAvainVali * (n + 1);
        } else {
            edellinen = Arvo(avainKohdassa, {sijainti - 1}).toLongLong();
            if (seuraava - edellinen - 1 < n) seuraava = TeeRakoa(t, edellinen, seuraava, n);
        }
    }
    const qint64 askel = (seuraava - edellinen) / (n + 1);
    const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tq, rj);
    for (int i = 1; i <= n; ++i) {
        const qint64 avain = edellinen + askel * i;
        Suorita(lisays, {avain});
        avaimet.push_back(avain);
    }
    tx.Vahvista();
    return avaimet;
}

qint64 Tietokanta::SeuraavaAvain(const QString& taulu)
{
    const QVariant suurin =
        Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    return (suurin.isNull() ? 0 : suurin.toLongLong()) + kAvainVali;
}

void Tietokanta::AsetaOdotus(int ms)
{
    t_->odotus = std::max(0, ms);
    dbapu::AsetaYhteydenOdotus(t_->kahva(), t_->odotus);
}

void Tietokanta::AsetaLukitusOdotus(int ms)
{
    gLukitusOdotusMs = std::max(0, ms);
}

int Tietokanta::LukitusOdotus()
{
    return gLukitusOdotusMs;
}

// --- files ------------------------------------------------------------------------

void Tietokanta::Liita(const QString& alias, const QString& polku)
{
    if (!dbapu::OnTunniste(alias) || alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen tietokannan alias: ") + alias);
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
    KysyOvelta(polku, t_->vainLuku ? Tietokantakaytto::Luku : Tietokantakaytto::Kirjoitus);
    Suorita(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Lainaa(alias)), {polku});
}

void Tietokanta::Irrota(const QString& alias)
{
    if (!dbapu::OnTunniste(alias))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen tietokannan alias: ") + alias);
    Suorita(QStringLiteral("DETACH DATABASE %1").arg(Lainaa(alias)));
}

void Tietokanta::Tiivista()
{
    sqlite3* db = t_->kahva();
    if (t_->syvyys > 0)
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi tiivistää tapahtuman aikana."));
    // VACUUM rebuilds the file in place under the rollback journal: a crash
    // leaves the old file, and other programs that hold the file open keep
    // seeing the same file. Ordered tables keep their keys; the rowids of the
    // other tables may be renumbered, so open recordsets are read again.
    t_->TyhjennaValimuisti();
    SuoritaSuoraan(db, "VACUUM");
    ++t_->perumiset;
}

