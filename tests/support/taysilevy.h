#pragma once
// A disk that fills up on demand, for the tests of what a failed write does.
// The engine's default file system gets a thin layer in front of it: while
// the disk is "full", a write that would grow a database file fails as a
// full disk does (SQLITE_FULL), so the failure meets the commit that writes
// the new pages, as it does on a real disk. Journals and writes inside the
// file's present size still succeed. Connections opened afterwards use it.
namespace taysilevy {

// Puts the layer in front of the default file system (once per program).
void Asenna();
// Fills or frees the disk.
void AsetaTaynna(bool taynna);
// How many writes have been refused since the program started.
int Torjuttuja();

// Full while the guard lives.
struct Taynna {
    Taynna() { AsetaTaynna(true); }
    ~Taynna() { AsetaTaynna(false); }
    Taynna(const Taynna&) = delete;
    Taynna& operator=(const Taynna&) = delete;
};

}  // namespace taysilevy
