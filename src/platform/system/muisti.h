#pragma once
// Memory for the program's bulk work: how the C library's allocator keeps
// it, and a buffer for large listings.
#include <cstddef>

// Keeps freed blocks of up to 32 MB in the process for the next use instead
// of handing each back to the system and asking for it again (with its
// pages zeroed anew), and returns freed memory at the top of the heap only
// when 64 MB of it lie free. The walks over a whole period (imports, the
// ledgers, recomputes) allocate and free blocks of a few hundred kilobytes
// by the thousand; with the C library's defaults each such block is mapped
// and unmapped again. Does nothing where the C library is not glibc.
void AsetaMuistinvaraus();

// A byte buffer for a large listing made once and read back in another
// order (a ledger of a million rows holds some hundred megabytes of row
// texts). Its address space is reserved for the size given up front and
// taken from the system page by page as it fills, in large pages where the
// system allows: filling it costs one page fault per two megabytes rather
// than per four kilobytes, and nothing is copied as it grows. Beyond the
// size reserved it grows on, by moving.
class SuuriPuskuri {
public:
    explicit SuuriPuskuri(size_t varaus);
    ~SuuriPuskuri();
    SuuriPuskuri(const SuuriPuskuri&) = delete;
    SuuriPuskuri& operator=(const SuuriPuskuri&) = delete;

    // Room for `n` more bytes at the end, which the caller fills.
    char* Lisaa(size_t n);
    // Gives back the last bytes: the size goes back to `koko`.
    void Lyhenna(size_t koko);
    const char* Data() const { return data_; }
    size_t Koko() const { return koko_; }

private:
    void varaa(size_t tila);
    char* data_ = nullptr;
    size_t koko_ = 0, tila_ = 0;
    bool kartoitettu_ = false;  // mapped from the system rather than allocated
};
