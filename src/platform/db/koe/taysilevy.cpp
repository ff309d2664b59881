/*
 * Puts a test layer between SQLite and its file system that can act as a full disk or kill the
 * process at a chosen file operation. Asenna registers the layer as SQLite's default, and calls on
 * files pass through it to the layer below. The program's own file work reports to the same
 * counters through Tiedostotyo. The limits, the counters and the set of open files live in one
 * shared Tila, which the functions of the taysilevy namespace set and read.
 */
#include "platform/db/koe/taysilevy.h"

#include "platform/db/tiedostojarjestelma.h"
#include "platform/system/tiedostovahti.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The single state behind all connections. The settings and counters are atomic, as they may be
// read and set from different threads; `auki` is guarded by `lukko`. `alla` is filled in by Asenna
// before any file is opened through this layer.
struct Tila {
    sqlite3_vfs vfs{};
    sqlite3_vfs* alla = nullptr;
    sqlite3_io_methods menetelmat{};
    std::atomic<bool> taynna{false};
    std::atomic<int> torjuttuja{0};
    std::atomic<std::int64_t> koko{0};
    std::atomic<std::int64_t> operaatioita{0};
    std::atomic<std::int64_t> tapaKohdassa{0};
    std::atomic<taysilevy::Kuuntelija> kuuntelija{nullptr};
    std::mutex lukko;
    std::set<sqlite3_file*> auki;  // the layer below's files, open now
};
Tila& tila()
{
    static Tila t;
    return t;
}

// Our file: the layer's header, then the file of the layer below.
struct Tiedosto {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer that t() casts to this
    // type. The lower layer's file lies right after this struct, in the room that szOsFile
    // reserves.
    sqlite3_file pohja;
    bool tietokanta;
    sqlite3_file* alla() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Tiedosto* t(sqlite3_file* f) { return reinterpret_cast<Tiedosto*>(f); }

// Counts a file operation, tells the listener and dies at the chosen one.
void Operaatio(int askel = -1)
{
    // The listener hears of the operation before it is counted and before it reaches the disk. The
    // engine's operations carry -1, the program's own work its step number.
    if (const taysilevy::Kuuntelija k = tila().kuuntelija) k(askel);
    const std::int64_t n = ++tila().operaatioita;
    const std::int64_t raja = tila().tapaKohdassa;
    // SIGKILL cannot be caught, so no destructor or rollback runs and the files stay as the
    // operations before this one left them.
    if (raja > 0 && n >= raja) ::kill(::getpid(), SIGKILL);
}

// Sums the present sizes of the engine's open files; the caller must hold `lukko`. A file whose
// size cannot be read adds nothing.
std::int64_t KaytossaNyt()
{
    std::int64_t yhteensa = 0;
    for (sqlite3_file* a : tila().auki) {
        sqlite3_int64 k = 0;
        if (a->pMethods && a->pMethods->xFileSize(a, &k) == SQLITE_OK) yhteensa += k;
    }
    return yhteensa;
}

int Sulje(sqlite3_file* f)
{
    sqlite3_file* a = t(f)->alla();
    {
        std::lock_guard<std::mutex> l(tila().lukko);
        // Taken out of the set before closing, so that KaytossaNyt never asks a closed file for
        // its size.
        tila().auki.erase(a);
    }
    return a->pMethods ? a->pMethods->xClose(a) : SQLITE_OK;
}
// Reads, locks and size queries are passed on uncounted. The operation numbers follow writes,
// truncations, syncs and deletions, along with the program's own reported work.
int Lue(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return t(f)->alla()->pMethods->xRead(t(f)->alla(), p, n, o); }
int Kirjoita(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    Operaatio();
    sqlite3_file* a = t(f)->alla();
    sqlite3_int64 koko = 0;
    a->pMethods->xFileSize(a, &koko);
    // The plain full switch stops only writes that extend a main database; writing over existing
    // pages and writing journals still succeed.
    if (t(f)->tietokanta && tila().taynna && o + n > koko) {
        ++tila().torjuttuja;
        return SQLITE_FULL;
    }
    if (const std::int64_t levy = tila().koko; levy > 0) {
        // A file system that writes every block anew (copy on write) has no
        // room even for a write in place once it is full.
        std::lock_guard<std::mutex> l(tila().lukko);
        // Growth is the part of the write beyond the file's present end, and 512 bytes must remain
        // on top of it. With a disk of 10000 and 9600 in use, even a write in place is refused, as
        // 9600 + 0 + 512 = 10112; with 9000 in use it passes.
        if (KaytossaNyt() + std::max<std::int64_t>(0, o + n - koko) + 512 > levy) {
            ++tila().torjuttuja;
            return SQLITE_FULL;
        }
    }
    return a->pMethods->xWrite(a, p, n, o);
}
int Katkaise(sqlite3_file* f, sqlite3_int64 k)
{
    Operaatio();
    return t(f)->alla()->pMethods->xTruncate(t(f)->alla(), k);
}
int Synkronoi(sqlite3_file* f, int l)
{
    Operaatio();
    return t(f)->alla()->pMethods->xSync(t(f)->alla(), l);
}
int Koko(sqlite3_file* f, sqlite3_int64* k) { return t(f)->alla()->pMethods->xFileSize(t(f)->alla(), k); }
int Lukitse(sqlite3_file* f, int l) { return t(f)->alla()->pMethods->xLock(t(f)->alla(), l); }
int Vapauta(sqlite3_file* f, int l) { return t(f)->alla()->pMethods->xUnlock(t(f)->alla(), l); }
int Varattu(sqlite3_file* f, int* r) { return t(f)->alla()->pMethods->xCheckReservedLock(t(f)->alla(), r); }
int Ohjaus(sqlite3_file* f, int op, void* a) { return t(f)->alla()->pMethods->xFileControl(t(f)->alla(), op, a); }
int Sektori(sqlite3_file* f) { return t(f)->alla()->pMethods->xSectorSize(t(f)->alla()); }
int Ominaisuudet(sqlite3_file* f) { return t(f)->alla()->pMethods->xDeviceCharacteristics(t(f)->alla()); }

int Avaa(sqlite3_vfs*, const char* nimi, sqlite3_file* f, int liput, int* ulos)
{
    Tiedosto* o = t(f);
    // Zeroing leaves the lower file's pMethods null if its open fails before setting them, which
    // the tests below rely on.
    std::memset(o, 0, sizeof(Tiedosto));
    o->tietokanta = (liput & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = tila().alla->xOpen(tila().alla, nimi, o->alla(), liput, ulos);
    // A file the layer below did not open gets no methods: the engine then
    // does not close it.
    o->pohja.pMethods = o->alla()->pMethods ? &tila().menetelmat : nullptr;
    if (o->alla()->pMethods) {
        std::lock_guard<std::mutex> l(tila().lukko);
        tila().auki.insert(o->alla());
    }
    return rc;
}

int Poista(sqlite3_vfs*, const char* n, int s)
{
    Operaatio();
    return tila().alla->xDelete(tila().alla, n, s);
}
int Saatavilla(sqlite3_vfs*, const char* n, int l, int* r) { return tila().alla->xAccess(tila().alla, n, l, r); }
int TaysiNimi(sqlite3_vfs*, const char* n, int k, char* u) { return tila().alla->xFullPathname(tila().alla, n, k, u); }
int Satunnainen(sqlite3_vfs*, int n, char* u) { return tila().alla->xRandomness(tila().alla, n, u); }
int Nuku(sqlite3_vfs*, int us) { return tila().alla->xSleep(tila().alla, us); }
int Aika(sqlite3_vfs*, double* a) { return tila().alla->xCurrentTime(tila().alla, a); }
int Virhe(sqlite3_vfs*, int n, char* u) { return tila().alla->xGetLastError(tila().alla, n, u); }

// The program's own file work outside the engine (copies, links, renames,
// unpacking, syncs): counted as the engine's is, and a write is refused when
// it would take the engine's open files and it past the disk's size.
bool Tiedostotyo(Tiedostoaskel askel, qint64 tavua)
{
    // Counted before the size check, so a refused write also has a number and can be the one where
    // the process dies.
    Operaatio(static_cast<int>(askel));
    if (askel != Tiedostoaskel::Kirjoitus) return true;
    const std::int64_t levy = tila().koko;
    // Zero or less means that no disk size is set and nothing is refused for room.
    if (levy <= 0) return true;
    std::lock_guard<std::mutex> l(tila().lukko);
    if (KaytossaNyt() + tavua + 512 <= levy) return true;
    ++tila().torjuttuja;
    return false;
}

}  // namespace

namespace taysilevy {

void Asenna()
{
    // The static initialiser runs the installation once, however often Asenna is called. A second
    // run would find this layer as the default and make it its own lower layer, so that calls
    // would never end.
    static const bool asennettu = [] {
        // Over the program's own guard, as the program's connections see the
        // file system.
        dbapu::AsennaTiedostojarjestelma();
        Tila& s = tila();
        s.alla = sqlite3_vfs_find(nullptr);
        sqlite3_io_methods& m = s.menetelmat;
        // Version 1 has no shared-memory or mapping methods, so the engine's file content passes
        // through xRead and xWrite, where writes can be counted and refused.
        m.iVersion = 1;
        m.xClose = Sulje;
        m.xRead = Lue;
        m.xWrite = Kirjoita;
        m.xTruncate = Katkaise;
        m.xSync = Synkronoi;
        m.xFileSize = Koko;
        m.xLock = Lukitse;
        m.xUnlock = Vapauta;
        m.xCheckReservedLock = Varattu;
        m.xFileControl = Ohjaus;
        m.xSectorSize = Sektori;
        m.xDeviceCharacteristics = Ominaisuudet;
        sqlite3_vfs& v = s.vfs;
        v.iVersion = 1;
        // SQLite allocates this many bytes per file: our header and, behind it, the lower layer's
        // own file structure.
        v.szOsFile = int(sizeof(Tiedosto)) + s.alla->szOsFile;
        v.mxPathname = s.alla->mxPathname;
        v.zName = "taysilevy";
        v.xOpen = Avaa;
        v.xDelete = Poista;
        v.xAccess = Saatavilla;
        v.xFullPathname = TaysiNimi;
        v.xDlOpen = nullptr;
        v.xDlError = nullptr;
        v.xDlSym = nullptr;
        v.xDlClose = nullptr;
        v.xRandomness = Satunnainen;
        v.xSleep = Nuku;
        v.xCurrentTime = Aika;
        v.xGetLastError = Virhe;
        // The 1 makes it the default, so connections opened afterwards without naming a file
        // system go through it.
        sqlite3_vfs_register(&v, 1);
        AsetaTiedostovahti(Tiedostotyo);
        return true;
    }();
    (void)asennettu;
}

// Independent of AsetaKoko: either limit can refuse a write by itself, and both add to the same
// count of refusals.
void AsetaTaynna(bool taynna) { tila().taynna = taynna; }
void AsetaKoko(std::int64_t tavua) { tila().koko = tavua; }
std::int64_t AsetettuKoko() { return tila().koko; }
std::int64_t Kaytossa()
{
    std::lock_guard<std::mutex> l(tila().lukko);
    return KaytossaNyt();
}
int Torjuttuja() { return tila().torjuttuja; }
// `n` counts from now: after 10 operations a call with 3 sets the limit to 13, and the process
// dies at the third operation from here, before it is carried out. Zero or less turns this off.
void TapaOperaatiossa(std::int64_t n) { tila().tapaKohdassa = n > 0 ? tila().operaatioita + n : 0; }
std::int64_t Operaatioita() { return tila().operaatioita; }
// Gives back the previous listener, so a caller can restore it when done.
Kuuntelija AsetaKuuntelija(Kuuntelija k) { return tila().kuuntelija.exchange(k); }

}  // namespace taysilevy
