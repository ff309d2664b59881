#include "platform/db/tiedostojarjestelma.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kNimi = "tamlor";

struct Jarjestelma {
    sqlite3_vfs vfs{};
    sqlite3_vfs* alla = nullptr;
    sqlite3_io_methods koonnin{};   // a super-journal of the engine's own, open
    sqlite3_io_methods tyhjan{};    // the empty list in place of any other
};
Jarjestelma& jarjestelma()
{
    static Jarjestelma j;
    return j;
}
sqlite3_vfs* alla() { return jarjestelma().alla; }

// The super-journal the engine has open on this thread to read its list of
// journals (while it decides whether the list may go): the journals on the
// list may be opened to read their tails meanwhile.
thread_local const sqlite3_file* tAvoinKoonti = nullptr;
// The name that was given the empty list on this thread: the engine's delete
// of it, which follows at once, leaves the file alone.
thread_local std::string tTyhjanNimi;

const char* tiedostonNimi(const char* polku)
{
    const char* v = std::strrchr(polku, '/');
    return v ? v + 1 : polku;
}

bool paattyy(const char* polku, const char* loppu)
{
    const size_t n = std::strlen(polku), m = std::strlen(loppu);
    return n > m && std::memcmp(polku + n - m, loppu, m) == 0;
}

bool heksa(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The engine names the super-journal of a transaction after the main
// database: "<database>-mj" with six hex digits, a "9" and two hex digits.
bool onKoontiloki(const char* polku)
{
    const char* nimi = tiedostonNimi(polku);
    const size_t n = std::strlen(nimi);
    if (n < 13) return false;
    const char* l = nimi + n - 12;
    if (std::memcmp(l, "-mj", 3) != 0 || l[9] != '9') return false;
    for (int i : {3, 4, 5, 6, 7, 8, 10, 11})
        if (!heksa(l[i])) return false;
    return true;
}

// The files the engine keeps beside a database of its own.
bool onKumppani(const char* polku)
{
    return paattyy(polku, "-journal") || paattyy(polku, "-wal") || paattyy(polku, "-shm") || onKoontiloki(polku);
}

// An open super-journal of the engine's own: the guard's header, then the
// file of the layer below.
struct Koonti {
    sqlite3_file pohja;
    sqlite3_file* alempi() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Koonti* k(sqlite3_file* f) { return reinterpret_cast<Koonti*>(f); }

int KoontiSulje(sqlite3_file* f)
{
    if (tAvoinKoonti == f) tAvoinKoonti = nullptr;
    sqlite3_file* a = k(f)->alempi();
    return a->pMethods ? a->pMethods->xClose(a) : SQLITE_OK;
}
int KoontiLue(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return k(f)->alempi()->pMethods->xRead(k(f)->alempi(), p, n, o); }
int KoontiKirjoita(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    return k(f)->alempi()->pMethods->xWrite(k(f)->alempi(), p, n, o);
}
int KoontiKatkaise(sqlite3_file* f, sqlite3_int64 n) { return k(f)->alempi()->pMethods->xTruncate(k(f)->alempi(), n); }
int KoontiSynkronoi(sqlite3_file* f, int l) { return k(f)->alempi()->pMethods->xSync(k(f)->alempi(), l); }
int KoontiKoko(sqlite3_file* f, sqlite3_int64* n) { return k(f)->alempi()->pMethods->xFileSize(k(f)->alempi(), n); }
int KoontiLukitse(sqlite3_file* f, int l) { return k(f)->alempi()->pMethods->xLock(k(f)->alempi(), l); }
int KoontiVapauta(sqlite3_file* f, int l) { return k(f)->alempi()->pMethods->xUnlock(k(f)->alempi(), l); }
int KoontiVarattu(sqlite3_file* f, int* r) { return k(f)->alempi()->pMethods->xCheckReservedLock(k(f)->alempi(), r); }
int KoontiOhjaus(sqlite3_file* f, int op, void* a) { return k(f)->alempi()->pMethods->xFileControl(k(f)->alempi(), op, a); }
int KoontiSektori(sqlite3_file* f) { return k(f)->alempi()->pMethods->xSectorSize(k(f)->alempi()); }
int KoontiOminaisuudet(sqlite3_file* f) { return k(f)->alempi()->pMethods->xDeviceCharacteristics(k(f)->alempi()); }

// The empty list: a file of no bytes that is nowhere on the disk.
int TyhjaSulje(sqlite3_file*) { return SQLITE_OK; }
int TyhjaLue(sqlite3_file*, void* p, int n, sqlite3_int64)
{
    if (n <= 0) return SQLITE_OK;
    std::memset(p, 0, size_t(n));
    return SQLITE_IOERR_SHORT_READ;
}
int TyhjaKirjoita(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int TyhjaKatkaise(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int TyhjaSynkronoi(sqlite3_file*, int) { return SQLITE_OK; }
int TyhjaKoko(sqlite3_file*, sqlite3_int64* n)
{
    *n = 0;
    return SQLITE_OK;
}
int TyhjaLukko(sqlite3_file*, int) { return SQLITE_OK; }
int TyhjaVarattu(sqlite3_file*, int* r)
{
    *r = 0;
    return SQLITE_OK;
}
int TyhjaOhjaus(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int TyhjaSektori(sqlite3_file*) { return 512; }
int TyhjaOminaisuudet(sqlite3_file*) { return 0; }

int Avaa(sqlite3_vfs*, const char* nimi, sqlite3_file* f, int liput, int* ulos)
{
    tTyhjanNimi.clear();
    // Databases, their journals and logs, the engine's temporaries: the
    // platform's own files, as they are.
    if (!(liput & SQLITE_OPEN_SUPER_JOURNAL) || !nimi) return alla()->xOpen(alla(), nimi, f, liput, ulos);
    const bool luku = (liput & SQLITE_OPEN_READONLY) != 0;
    if (onKoontiloki(nimi)) {
        Koonti* o = k(f);
        o->pohja.pMethods = nullptr;
        const int rc = alla()->xOpen(alla(), nimi, o->alempi(), liput, ulos);
        if (!o->alempi()->pMethods) return rc;  // nothing opened: the engine closes nothing
        o->pohja.pMethods = &jarjestelma().koonnin;
        if (rc == SQLITE_OK && luku) tAvoinKoonti = f;
        return rc;
    }
    // A journal the open list names: the engine reads its tail to see whether
    // it still belongs to the list.
    if (luku && tAvoinKoonti && paattyy(nimi, "-journal")) return alla()->xOpen(alla(), nimi, f, liput, ulos);
    if (!luku) {
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    // Any other name, read from a journal's tail, is an empty list: nothing
    // of it is opened, and the delete that follows touches nothing.
    f->pMethods = &jarjestelma().tyhjan;
    tTyhjanNimi = nimi;
    if (ulos) *ulos = liput;
    return SQLITE_OK;
}

int Poista(sqlite3_vfs*, const char* nimi, int synkronoi)
{
    if (!tTyhjanNimi.empty() && tTyhjanNimi == nimi) {
        tTyhjanNimi.clear();
        return SQLITE_OK;
    }
    tTyhjanNimi.clear();
    if (!onKumppani(nimi)) return SQLITE_IOERR_DELETE;
    return alla()->xDelete(alla(), nimi, synkronoi);
}

int Saatavilla(sqlite3_vfs*, const char* n, int l, int* r) { return alla()->xAccess(alla(), n, l, r); }
int TaysiNimi(sqlite3_vfs*, const char* n, int koko, char* u) { return alla()->xFullPathname(alla(), n, koko, u); }
void* KirjastoAuki(sqlite3_vfs*, const char* n) { return alla()->xDlOpen ? alla()->xDlOpen(alla(), n) : nullptr; }
void KirjastoVirhe(sqlite3_vfs*, int n, char* u)
{
    if (alla()->xDlError) alla()->xDlError(alla(), n, u);
}
void (*KirjastoNimi(sqlite3_vfs*, void* h, const char* n))(void)
{
    return alla()->xDlSym ? alla()->xDlSym(alla(), h, n) : nullptr;
}
void KirjastoKiinni(sqlite3_vfs*, void* h)
{
    if (alla()->xDlClose) alla()->xDlClose(alla(), h);
}
int Satunnainen(sqlite3_vfs*, int n, char* u) { return alla()->xRandomness(alla(), n, u); }
int Nuku(sqlite3_vfs*, int us) { return alla()->xSleep(alla(), us); }
int Aika(sqlite3_vfs*, double* a) { return alla()->xCurrentTime(alla(), a); }
int ViimeVirhe(sqlite3_vfs*, int n, char* u) { return alla()->xGetLastError(alla(), n, u); }
int Aika64(sqlite3_vfs*, sqlite3_int64* a) { return alla()->xCurrentTimeInt64(alla(), a); }

}  // namespace

void dbapu::AsennaTiedostojarjestelma()
{
    static const bool asennettu = [] {
        Jarjestelma& j = jarjestelma();
        sqlite3_vfs* oletus = sqlite3_vfs_find(nullptr);
        if (!oletus) return false;
        j.alla = oletus;

        sqlite3_io_methods& m = j.koonnin;
        m.iVersion = 1;
        m.xClose = KoontiSulje;
        m.xRead = KoontiLue;
        m.xWrite = KoontiKirjoita;
        m.xTruncate = KoontiKatkaise;
        m.xSync = KoontiSynkronoi;
        m.xFileSize = KoontiKoko;
        m.xLock = KoontiLukitse;
        m.xUnlock = KoontiVapauta;
        m.xCheckReservedLock = KoontiVarattu;
        m.xFileControl = KoontiOhjaus;
        m.xSectorSize = KoontiSektori;
        m.xDeviceCharacteristics = KoontiOminaisuudet;

        sqlite3_io_methods& t = j.tyhjan;
        t.iVersion = 1;
        t.xClose = TyhjaSulje;
        t.xRead = TyhjaLue;
        t.xWrite = TyhjaKirjoita;
        t.xTruncate = TyhjaKatkaise;
        t.xSync = TyhjaSynkronoi;
        t.xFileSize = TyhjaKoko;
        t.xLock = TyhjaLukko;
        t.xUnlock = TyhjaLukko;
        t.xCheckReservedLock = TyhjaVarattu;
        t.xFileControl = TyhjaOhjaus;
        t.xSectorSize = TyhjaSektori;
        t.xDeviceCharacteristics = TyhjaOminaisuudet;

        sqlite3_vfs& v = j.vfs;
        v.iVersion = oletus->iVersion >= 2 && oletus->xCurrentTimeInt64 ? 2 : 1;
        v.szOsFile = int(sizeof(Koonti)) + oletus->szOsFile;
        v.mxPathname = oletus->mxPathname;
        v.zName = kNimi;
        v.xOpen = Avaa;
        v.xDelete = Poista;
        v.xAccess = Saatavilla;
        v.xFullPathname = TaysiNimi;
        v.xDlOpen = KirjastoAuki;
        v.xDlError = KirjastoVirhe;
        v.xDlSym = KirjastoNimi;
        v.xDlClose = KirjastoKiinni;
        v.xRandomness = Satunnainen;
        v.xSleep = Nuku;
        v.xCurrentTime = Aika;
        v.xGetLastError = ViimeVirhe;
        if (v.iVersion >= 2) v.xCurrentTimeInt64 = Aika64;
        return sqlite3_vfs_register(&v, 1) == SQLITE_OK;
    }();
    (void)asennettu;
}

bool dbapu::UnixinTiedostot(sqlite3_vfs* vfs)
{
    if (!vfs) return false;
    if (vfs == &jarjestelma().vfs) return UnixinTiedostot(jarjestelma().alla);
    return vfs->zName && std::strncmp(vfs->zName, "unix", 4) == 0;
}
