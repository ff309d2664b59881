#include "platform/system/muisti.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

void AsetaMuistinvaraus()
{
#if defined(__GLIBC__)
    constexpr int kMt = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * kMt);
    mallopt(M_TRIM_THRESHOLD, 64 * kMt);
#endif
}

void AnnaVapaaMuistiPois()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {
constexpr size_t kIsoSivu = size_t(2) << 20;
size_t pyoristaYlos(size_t n, size_t askel) { return (n + askel - 1) / askel * askel; }
}  // namespace

SuuriPuskuri::SuuriPuskuri(size_t varaus) { varaa(std::max<size_t>(varaus, 1)); }

SuuriPuskuri::~SuuriPuskuri() { vapauta(); }

void SuuriPuskuri::vapauta()
{
#if defined(__linux__)
    if (kartoitettu_) {
        munmap(data_, tila_);
        return;
    }
#endif
    std::free(data_);
}

SuuriPuskuri::SuuriPuskuri(const SuuriPuskuri& o) : SuuriPuskuri(o.tila_)
{
    if (o.koko_) std::memcpy(Lisaa(o.koko_), o.data_, o.koko_);
}

SuuriPuskuri& SuuriPuskuri::operator=(const SuuriPuskuri& o)
{
    if (this != &o) {
        SuuriPuskuri kopio(o);
        swap(kopio);
    }
    return *this;
}

SuuriPuskuri::SuuriPuskuri(SuuriPuskuri&& o) noexcept { swap(o); }

SuuriPuskuri& SuuriPuskuri::operator=(SuuriPuskuri&& o) noexcept
{
    if (this != &o) {
        SuuriPuskuri tyhja(std::move(o));
        swap(tyhja);
    }
    return *this;
}

void SuuriPuskuri::swap(SuuriPuskuri& o) noexcept
{
    std::swap(data_, o.data_);
    std::swap(koko_, o.koko_);
    std::swap(tila_, o.tila_);
    std::swap(kartoitettu_, o.kartoitettu_);
}

void SuuriPuskuri::varaa(size_t tila)
{
#if defined(__linux__)
    // Large buffers are mapped whole, aligned to the large page, and only
    // the pages written are ever taken; a small one comes from the heap.
    if (tila >= kIsoSivu) {
        tila = pyoristaYlos(tila, kIsoSivu);
        void* p = MAP_FAILED;
        if (kartoitettu_) {
            p = mremap(data_, tila_, tila, MREMAP_MAYMOVE);
        } else {
            p = mmap(nullptr, tila, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p != MAP_FAILED && data_) std::memcpy(p, data_, koko_);
        }
        if (p == MAP_FAILED) throw std::bad_alloc();
        madvise(p, tila, MADV_HUGEPAGE);
        if (!kartoitettu_) std::free(data_);
        data_ = static_cast<char*>(p);
        tila_ = tila;
        kartoitettu_ = true;
        return;
    }
#endif
    void* p = std::realloc(data_, tila);
    if (!p) throw std::bad_alloc();
    data_ = static_cast<char*>(p);
    tila_ = tila;
}

char* SuuriPuskuri::Lisaa(size_t n)
{
    // A mapped buffer grows by an eighth: the system moves its pages without
    // copying them, and the address space it takes stays near what it holds
    // (a process under an address-space limit). One from the heap doubles.
    if (koko_ + n > tila_) varaa(std::max(koko_ + n, kartoitettu_ ? tila_ + tila_ / 8 : tila_ * 2));
    char* p = data_ + koko_;
    koko_ += n;
    return p;
}

void SuuriPuskuri::Lyhenna(size_t koko) { koko_ = std::min(koko, koko_); }

namespace {
constexpr size_t kEnsimmainenLohko = 256;
constexpr size_t kSuurinLohko = size_t(64) << 10;
}  // namespace

RyhmienPuskuri::RyhmienPuskuri(size_t varaus) : puskuri_(varaus)
{
    // Place 0 marks "no block": the buffer starts with an unused heading.
    puskuri_.Lisaa(sizeof(Otsikko));
}

size_t RyhmienPuskuri::UusiRyhma()
{
    ryhmat_.emplace_back();
    return ryhmat_.size() - 1;
}

char* RyhmienPuskuri::Lisaa(size_t ryhma, size_t n)
{
    Ryhma& r = ryhmat_[ryhma];
    if (r.loppu - r.paikka < n) {
        const size_t edellinen = r.ensimmainen ? r.loppu - r.nykyinen : 0;
        const size_t koko = std::max(edellinen ? std::min(edellinen * 2, kSuurinLohko) : kEnsimmainenLohko,
                                     pyoristaYlos(n + sizeof(Otsikko), alignof(Otsikko)));
        const size_t uusi = puskuri_.Koko();
        puskuri_.Lisaa(koko);
        otsikko(uusi) = Otsikko{0, 0};
        if (r.ensimmainen) {
            Otsikko& vanha = otsikko(r.nykyinen);
            vanha.kaytetty = r.paikka - r.nykyinen - sizeof(Otsikko);
            vanha.seuraava = uusi;
        } else {
            r.ensimmainen = uusi;
        }
        r.nykyinen = uusi;
        r.paikka = uusi + sizeof(Otsikko);
        r.loppu = uusi + koko;
    }
    char* p = puskuri_.Data() + r.paikka;
    r.paikka += n;
    // The group's next write comes after those of many other groups, too
    // many for the processor to see the pattern: the line it will reach is
    // asked for now, so that the write does not wait for it.
    __builtin_prefetch(p + n + 64, 1);
    return p;
}
