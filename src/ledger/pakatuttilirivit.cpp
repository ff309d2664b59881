#include "ledger/pakatuttilirivit.h"

#include "platform/system/lukukoodi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kValia = 31;  // the longest run of spaces one byte holds

// The row kept with the sign "+", made in `puskuri`; empty where it must be
// kept wide.
std::string_view Tiivista(QStringView rivi, std::string& puskuri)
{
    constexpr size_t kOtsikolle = 10;  // the longest heading a 64-bit number takes
    const char16_t* m = rivi.utf16();
    const char16_t* const mLoppu = m + rivi.size();
    if (puskuri.size() < kOtsikolle + size_t(rivi.size())) puskuri.resize(kOtsikolle + size_t(rivi.size()));
    char* const alku = puskuri.data() + kOtsikolle;
    char* t = alku;
    while (m < mLoppu) {
        const char16_t c = *m;
        if (c != u' ') {
            if (c > 0xFF || c < 0x20) return {};
            *t++ = char(c);
            ++m;
            continue;
        }
        const char16_t* j = m + 1;
        while (j < mLoppu && *j == u' ') ++j;
        for (ptrdiff_t valia = j - m; valia > 0;) {
            const ptrdiff_t osa = std::min<ptrdiff_t>(valia, kValia);
            *t++ = osa == 1 ? ' ' : char(osa);
            valia -= osa;
        }
        m = j;
    }
    std::string otsikko;
    KirjoitaPakattuLuku(otsikko, (quint64(t - alku) + 1) << 1);
    char* const o = alku - otsikko.size();
    std::memcpy(o, otsikko.data(), otsikko.size());
    return {o, size_t(t - o)};
}

}  // namespace

PakatutTilirivit::PakatutTilirivit(int riviPituus, size_t varaus) : pituus_(riviPituus), ryhmat_(varaus) {}

size_t PakatutTilirivit::UusiRyhma()
{
    return ryhmat_.UusiRyhma();
}

std::string_view PakatutTilirivit::Pakkaa(QStringView rivi)
{
    if (rivi.size() + 1 > pituus_) rivi = rivi.first(std::max(pituus_ - 1, 0));
    const std::string_view t = Tiivista(rivi, tiivis_);
    if (!t.empty()) return t;
    leveaTiivis_.clear();
    KirjoitaPakattuLuku(leveaTiivis_, 0);
    KirjoitaPakattuLuku(leveaTiivis_, leveat_.size());
    leveat_.push_back(rivi.toString());
    return leveaTiivis_;
}

void PakatutTilirivit::Lisaa(size_t ryhma, std::string_view pakattu, bool miinus)
{
    char* kohde = ryhmat_.Lisaa(ryhma, pakattu.size());
    std::memcpy(kohde, pakattu.data(), pakattu.size());
    if (miinus) kohde[0] = char(kohde[0] | 1);
}

bool PakatutTilirivit::Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa)
{
    const int l = pituus_;
    bool jatka = true;
    ryhmat_.KayLohkot(ryhma, [&](const char* lohko, size_t koko) {
        const auto* p = reinterpret_cast<const unsigned char*>(lohko);
        const auto* loppu = p + koko;
        while (jatka && p < loppu) {
            const quint64 otsikko = LuePakattuLuku(p);
            const QLatin1Char merkki(otsikko & 1 ? '-' : '+');
            const size_t pituus = size_t(otsikko >> 1);
            if (pituus == 0) {
                rivi_ = leveat_[size_t(LuePakattuLuku(p))];
                rivi_ += merkki;
                rivi_.resize(l, QLatin1Char(' '));
            } else {
                // The text, its sign and the padding fill the line exactly:
                // Pakkaa cut the text to one less than the line.
                rivi_.resize(l);
                char16_t* k = reinterpret_cast<char16_t*>(rivi_.data());
                for (const auto* e = p + pituus - 1; p < e; ++p) {
                    if (*p > kValia) {
                        *k++ = *p;
                    } else {
                        std::fill_n(k, *p, u' ');
                        k += *p;
                    }
                }
                *k++ = char16_t(merkki.unicode());
                std::fill(k, reinterpret_cast<char16_t*>(rivi_.data()) + l, u' ');
            }
            jatka = lisaa(rivi_);
        }
    });
    return jatka;
}
