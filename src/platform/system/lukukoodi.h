#pragma once
// Whole numbers as the program's packed row stores keep them (an import's
// rows, the ledger text's rows): seven bits a byte, the lowest first, every
// byte but the last with its high bit set, so a small number takes one byte.
// A signed number is folded first (0, -1, 1, -2 … as 0, 1, 2, 3 …) so that a
// small negative one stays short too.
#include <cstdint>

// Appends `v` to `kohde`, a QByteArray or a std::string.
template <class Puskuri>
inline void KirjoitaPakattuLuku(Puskuri& kohde, uint64_t v)
{
    for (; v >= 0x80; v >>= 7) kohde += char(0x80 | (v & 0x7F));
    kohde += char(v);
}

template <class Puskuri>
inline void KirjoitaPakattuEtumerkillinen(Puskuri& kohde, int64_t v)
{
    KirjoitaPakattuLuku(kohde, (uint64_t(v) << 1) ^ uint64_t(v >> 63));
}

// Reads the number at `p` (char or unsigned char bytes) and moves `p` past it.
template <class Tavu>
inline uint64_t LuePakattuLuku(const Tavu*& p)
{
    uint64_t v = 0;
    for (int siirto = 0;; siirto += 7) {
        const auto c = static_cast<unsigned char>(*p++);
        v |= uint64_t(c & 0x7F) << siirto;
        if (c < 0x80) return v;
    }
}

template <class Tavu>
inline int64_t LuePakattuEtumerkillinen(const Tavu*& p)
{
    const uint64_t v = LuePakattuLuku(p);
    return int64_t(v >> 1) ^ -int64_t(v & 1);
}
