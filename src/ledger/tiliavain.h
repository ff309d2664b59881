#pragma once
// The key a ledger lists a journal side's account under: the stored text
// trimmed, as UTF-8, so that rows are grouped by account without a QString
// made per side and row.
#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The trimmed text. Plain ASCII (every account number in practice) is
// trimmed in place; other text is trimmed as a QString is and kept in `vara`.
inline std::string_view TiliAvain(std::string_view raaka, std::string& vara)
{
    for (char c : raaka)
        if (static_cast<unsigned char>(c) >= 0x80) {
            vara = QString::fromUtf8(raaka.data(), qsizetype(raaka.size())).trimmed().toStdString();
            return vara;
        }
    auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t a = 0, b = raaka.size();
    while (a < b && tyhja(raaka[a])) ++a;
    while (b > a && tyhja(raaka[b - 1])) --b;
    return raaka.substr(a, b - a);
}

// A hash of the keys that finds a std::string key by a string_view.
struct TiliAvaimenTiiviste {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The groups of a listing by account key, found without hashing a string: a
// key of up to eight bytes (every account number in practice) is looked up
// by its bytes as one number in a flat table; a longer key in a map. Rows of
// random accounts ask for a group on every side of every row.
class TilienRyhmat {
public:
    // Gives `avain` the group `ryhma` unless it has one; false then.
    bool Lisaa(std::string_view avain, size_t ryhma);
    // The key's group, or nullptr.
    const size_t* Etsi(std::string_view avain) const
    {
        if (avain.size() > 8) {
            const auto p = pitkat_.find(avain);
            return p == pitkat_.end() ? nullptr : &p->second;
        }
        if (paikat_.empty()) return nullptr;
        const quint64 koodi = Koodi(avain);
        for (size_t i = Tiiviste(koodi, avain.size());; i = (i + 1) & maski_) {
            const Paikka& p = paikat_[i];
            if (p.pituus == kTyhja) return nullptr;
            if (p.koodi == koodi && p.pituus == avain.size()) return &p.ryhma;
        }
    }

private:
    static constexpr unsigned char kTyhja = 0xFF;
    struct Paikka {
        quint64 koodi = 0;
        size_t ryhma = 0;
        unsigned char pituus = kTyhja;
    };
    static quint64 Koodi(std::string_view avain)
    {
        quint64 k = 0;
        if (!avain.empty()) std::memcpy(&k, avain.data(), avain.size());
        return k;
    }
    size_t Tiiviste(quint64 koodi, size_t pituus) const
    {
        return size_t(((koodi ^ (quint64(pituus) << 59)) * 0x9E3779B97F4A7C15ULL) >> siirto_);
    }
    void Kasvata();

    std::vector<Paikka> paikat_;
    size_t maski_ = 0;
    int siirto_ = 64;
    size_t lyhyita_ = 0;
    std::unordered_map<std::string, size_t, TiliAvaimenTiiviste, std::equal_to<>> pitkat_;
};

inline bool TilienRyhmat::Lisaa(std::string_view avain, size_t ryhma)
{
    if (avain.size() > 8) return pitkat_.emplace(std::string(avain), ryhma).second;
    if (Etsi(avain)) return false;
    // At most half full, so a key not in the table meets an empty place soon.
    if (2 * (lyhyita_ + 1) > paikat_.size()) Kasvata();
    const quint64 koodi = Koodi(avain);
    size_t i = Tiiviste(koodi, avain.size());
    while (paikat_[i].pituus != kTyhja) i = (i + 1) & maski_;
    paikat_[i] = {koodi, ryhma, static_cast<unsigned char>(avain.size())};
    ++lyhyita_;
    return true;
}

inline void TilienRyhmat::Kasvata()
{
    std::vector<Paikka> vanhat(std::max<size_t>(paikat_.size() * 2, 64));
    vanhat.swap(paikat_);
    maski_ = paikat_.size() - 1;
    siirto_ = 64 - std::countr_zero(paikat_.size());
    for (const Paikka& p : vanhat) {
        if (p.pituus == kTyhja) continue;
        size_t i = Tiiviste(p.koodi, p.pituus);
        while (paikat_[i].pituus != kTyhja) i = (i + 1) & maski_;
        paikat_[i] = p;
    }
}
