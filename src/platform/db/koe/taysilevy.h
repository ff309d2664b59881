#pragma once
// A test facility: a disk that fills up on demand, for the tests of what a
// failed write does. It is built only into the test programs, as a library
// of its own; the program never links it.
//
// The engine's default file system gets a thin layer in front of it: while
// the disk is "full", a write that would grow a database file fails as a
// full disk does (SQLITE_FULL), so the failure meets the commit that writes
// the new pages, as it does on a real disk. Journals and writes inside the
// file's present size still succeed. Connections opened afterwards use it.
//
// A disk of a set size is the other way to fill it: every file the engine
// has open (databases and their journals) counts, a write that would take
// them past the size fails with SQLITE_FULL wherever it comes (a statement
// that spills its journal, a commit, a rollback), and a journal deleted at
// the end of a transaction gives its room back.
//
// The program's file work outside the engine (copies, hard links, renames,
// unpacking, syncs: platform/system/tiedostovahti.h) meets the same disk: a
// write there is refused when the engine's open files and it would not fit.
//
// For the kill tests the layer can also end the process (SIGKILL) at the
// n-th write, sync, truncate or delete it is asked for, the engine's or the
// program's own, so a child process dies at a chosen point of a routine's
// file work.
#include <cstdint>

namespace taysilevy {

// Puts the layer in front of the default file system (once per program).
void Asenna();
// Fills or frees the disk.
void AsetaTaynna(bool taynna);
// The size of the disk in bytes, counting the files open now; 0 = no limit.
void AsetaKoko(std::int64_t tavua);
std::int64_t AsetettuKoko();
// Bytes in the files the engine has open through the layer.
std::int64_t Kaytossa();
// How many writes have been refused since the program started.
int Torjuttuja();
// The process is killed at the n-th file operation from now (0 = never).
void TapaOperaatiossa(std::int64_t n);
// File operations (writes, syncs, truncates, deletes) since the program started.
std::int64_t Operaatioita();
// Called just before every file operation, with the program's own step
// (Tiedostoaskel as int) or -1 for the engine's; for tests that do something
// at a chosen point of a routine (another running copy's clean-up). Returns
// the one it replaces; nullptr: none.
using Kuuntelija = void (*)(int askel);
Kuuntelija AsetaKuuntelija(Kuuntelija k);

// Full while the guard lives.
struct Taynna {
    Taynna() { AsetaTaynna(true); }
    ~Taynna() { AsetaTaynna(false); }
    Taynna(const Taynna&) = delete;
    Taynna& operator=(const Taynna&) = delete;
};

}  // namespace taysilevy
