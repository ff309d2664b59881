#pragma once
// Memory for the program's bulk work: how the C library's allocator keeps
// it, and a buffer for large listings.
#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps freed blocks of up to 32 MB in the process for the next use instead
// of handing each back to the system and asking for it again (with its
// pages zeroed anew), and returns freed memory at the top of the heap only
// when 64 MB of it lie free. The walks over a whole period (imports, the
// ledgers, recomputes) allocate and free blocks of a few hundred kilobytes
// by the thousand; with the C library's defaults each such block is mapped
// and unmapped again. Does nothing where the C library is not glibc.
void AsetaMuistinvaraus();

// Hands the memory lying free in the process's heaps back to the system,
// those of every thread: a run that has ended on a worker (a listing's page
// cache and buffers) leaves its freed blocks in its thread's heap, which
// keeps up to the trim threshold above resident for the next run, so a
// window left open after the run would go on costing what the run took.
// Does nothing where the C library is not glibc.
void AnnaVapaaMuistiPois();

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
    // A copy holds the same bytes in a buffer of the same reserved size.
    SuuriPuskuri(const SuuriPuskuri& o);
    SuuriPuskuri& operator=(const SuuriPuskuri& o);
    SuuriPuskuri(SuuriPuskuri&& o) noexcept;
    SuuriPuskuri& operator=(SuuriPuskuri&& o) noexcept;

    // Room for `n` more bytes at the end, which the caller fills.
    char* Lisaa(size_t n);
    // Gives back the last bytes: the size goes back to `koko`.
    void Lyhenna(size_t koko);
    const char* Data() const { return data_; }
    char* Data() { return data_; }
    size_t Koko() const { return koko_; }

private:
    void varaa(size_t tila);
    void vapauta();
    void swap(SuuriPuskuri& o) noexcept;
    char* data_ = nullptr;
    size_t koko_ = 0, tila_ = 0;
    bool kartoitettu_ = false;  // mapped from the system rather than allocated
};

// Bytes kept by group in one SuuriPuskuri: each group's bytes in blocks of
// their own, linked one to the next, so that writing rows group after group
// in any mix touches only the end of each group's block, and each group is
// read back in one sweep over its blocks (a ledger writes each journal row
// under its accounts as it reads the journal, and lists account by account).
// A group's first block is small and each next one twice the last up to
// 64 kB, so a group of a few rows wastes little. What one Lisaa writes lies
// whole in one block.
class RyhmienPuskuri {
public:
    explicit RyhmienPuskuri(size_t varaus);
    // A new, empty group; its number.
    size_t UusiRyhma();
    size_t Ryhmia() const { return ryhmat_.size(); }
    // Room for `n` more bytes at the end of group `ryhma`, which the caller
    // fills before the next call.
    char* Lisaa(size_t ryhma, size_t n);
    // Calls f(data, n) for each block of the group's bytes, in order.
    template <class F>
    void KayLohkot(size_t ryhma, F&& f) const;
    // Bytes taken from the system, blocks and their slack included.
    size_t Varattu() const { return puskuri_.Koko(); }

private:
    struct Otsikko {
        uint64_t seuraava;  // where the next block of the group starts, 0 for none
        uint64_t kaytetty;  // bytes written after this heading
    };
    struct Ryhma {
        size_t ensimmainen = 0, nykyinen = 0;  // block headings' places
        size_t paikka = 0, loppu = 0;          // where the current block's free room starts and ends
    };
    Otsikko& otsikko(size_t paikka) { return *reinterpret_cast<Otsikko*>(puskuri_.Data() + paikka); }
    const Otsikko& otsikko(size_t paikka) const
    {
        return *reinterpret_cast<const Otsikko*>(puskuri_.Data() + paikka);
    }
    SuuriPuskuri puskuri_;
    std::vector<Ryhma> ryhmat_;
};

template <class F>
void RyhmienPuskuri::KayLohkot(size_t ryhma, F&& f) const
{
    const Ryhma& r = ryhmat_[ryhma];
    for (size_t p = r.ensimmainen; p != 0;) {
        const Otsikko& o = otsikko(p);
        const size_t n = p == r.nykyinen ? r.paikka - p - sizeof(Otsikko) : size_t(o.kaytetty);
        f(static_cast<const char*>(puskuri_.Data() + p + sizeof(Otsikko)), n);
        p = size_t(o.seuraava);
    }
}
