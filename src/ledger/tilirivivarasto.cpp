/*
 * Packs listing rows into a compact byte form, unpacks them, and keeps them grouped by account
 * within a memory budget. PakkaaRiviteksti and PakkaaTositerivi write the form, one from finished
 * text and the other from database cells, and PuraRiviteksti and PuraAsciiRiviteksti read it back.
 * TilienRivivarasto treats rows as plain bytes: Lisaa puts a length before each and, once the
 * budget is reached, Valuta moves all groups to the work file. Kay then reads a group's file
 * pieces before its rows in memory, which keeps the order of adding.
 */
#include "ledger/tilirivivarasto.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "platform/db/lukija.h"
#include "printouts/pvkotsikot.h"
#include "printouts/rivitulostimet.h"
#include "platform/db/virhe.h"
#include "platform/system/lukukoodi.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tyotiedostot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Bytes 1 to 31 mean that many spaces and zero introduces a control character, so a length of 32
// would be read as the printable space itself.
constexpr unsigned char kPisinValilyonti = 31;  // the longest run of spaces one byte holds
// Room above the budget for the block a group takes while its row is added.
constexpr size_t kPuskurinYlitys = size_t(1) << 20;

// Atomic, so that it can be set and read from different threads.
std::atomic<size_t> gRivivarastonMuisti{size_t(16) << 20};

}  // namespace

// Appends after whatever `kohde` already holds. For example "A", 40 spaces and "ä" become 41 1F 09
// C3 A4: the run is split into 31 and 9, and U+00E4 takes two bytes.
void PakkaaRiviteksti(std::string& kohde, QStringView teksti)
{
    const char16_t* m = teksti.utf16();
    const char16_t* const loppu = m + teksti.size();
    // At most three bytes a unit; the unused tail is cut at the end.
    const size_t alku = kohde.size();
    kohde.resize(alku + 3 * size_t(teksti.size()));
    char* k = kohde.data() + alku;
    while (m < loppu) {
        const char16_t c = *m;
        if (c == u' ') {
            const char16_t* j = m + 1;
            while (j < loppu && *j == u' ') ++j;
            for (ptrdiff_t valia = j - m; valia > 0;) {
                const ptrdiff_t osa = std::min<ptrdiff_t>(valia, kPisinValilyonti);
                *k++ = char(osa);
                valia -= osa;
            }
            m = j;
            continue;
        }
        // The bytes below the space are taken by the run lengths, so a control character needs the
        // zero before it; a tab becomes 00 09.
        if (c < 0x20) {
            *k++ = '\0';
            *k++ = char(c);
        } else if (c < 0x80) {
            *k++ = char(c);
        } else if (c < 0x800) {
            *k++ = char(0xC0 | (c >> 6));
            *k++ = char(0x80 | (c & 0x3F));
        } else {
            *k++ = char(0xE0 | (c >> 12));
            *k++ = char(0x80 | ((c >> 6) & 0x3F));
            *k++ = char(0x80 | (c & 0x3F));
        }
        ++m;
    }
    kohde.resize(size_t(k - kohde.data()));
}

// The range must begin and end on whole codes as the packing functions write them, since the bytes
// that follow a lead byte are read without a look at the end.
void PuraRiviteksti(QString& kohde, const char* alku, const char* loppu)
{
    const auto* p = reinterpret_cast<const unsigned char*>(alku);
    const auto* const e = reinterpret_cast<const unsigned char*>(loppu);
    // Every byte gives at least one unit; spaces may give more.
    qsizetype n = kohde.size();
    kohde.resize(n + (e - p));
    char16_t* k = reinterpret_cast<char16_t*>(kohde.data()) + n;
    // Keeps room for the units about to be written plus one for each byte still unread. Other
    // codes write one unit for at least one byte, so a run of spaces is the one place that has to
    // ask: a lone byte 1F starts with room for 1 and grows to 31. The write pointer is worked out
    // anew because resizing can move the text.
    const auto tila = [&](qsizetype lisaa) {
        const qsizetype kohta = k - reinterpret_cast<char16_t*>(kohde.data());
        if (kohta + lisaa + (e - p) > kohde.size()) {
            kohde.resize(kohta + lisaa + (e - p));
            k = reinterpret_cast<char16_t*>(kohde.data()) + kohta;
        }
    };
    while (p < e) {
        const unsigned char c = *p++;
        if (c >= 0x20 && c < 0x80) {
            *k++ = c;
        } else if (c == 0) {
            *k++ = *p++;
        } else if (c < 0x20) {
            tila(c);
            std::fill_n(k, c, u' ');
            k += c;
        } else if (c < 0xE0) {
            *k++ = char16_t(((c & 0x1F) << 6) | (p[0] & 0x3F));
            p += 1;
        } else {
            *k++ = char16_t(((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F));
            p += 2;
        }
    }
    // Cuts the room left over from codes of several bytes, which gave fewer units than were
    // reserved.
    kohde.resize(k - reinterpret_cast<char16_t*>(kohde.data()));
}

// Relies on `kohde` being filled with blanks beforehand: runs of spaces are stepped over, not
// written. An escaped control character or a byte from 0x80 on gives -1.
qsizetype PuraAsciiRiviteksti(char* kohde, qsizetype tilaa, const char* alku, const char* loppu)
{
    const auto* p = reinterpret_cast<const unsigned char*>(alku);
    const auto* const e = reinterpret_cast<const unsigned char*>(loppu);
    const auto tulostuva = [](unsigned char c) { return c >= 0x20 && c < 0x80; };
    qsizetype n = 0;
    while (p < e) {
        // The printable characters up to the next other byte, eight bytes
        // looked at together: a byte below the space or from 0x80 on sets
        // its top bit in `muut`; a borrow it causes marks only bytes after
        // it, so the lowest mark is the first such byte.
        qsizetype k = 0;
        // Eight bytes are loaded at once where that many remain; a shorter tail goes byte by byte
        // so that nothing past the end is read.
        if (e - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            const quint64 muut = (w | (w - 0x2020202020202020ULL)) & 0x8080808080808080ULL;
            // Counting from the low bits finds the first byte of the text because memory is
            // little-endian. In 41 42 05 the third byte is marked at bit 23, and 23 / 8 gives 2
            // characters to copy.
            k = muut ? qsizetype(std::countr_zero(muut) / 8) : 8;
        } else {
            while (p + k < e && tulostuva(p[k])) ++k;
        }
        if (n + k > tilaa) return -1;
        std::memcpy(kohde + n, p, size_t(k));
        n += k;
        p += k;
        // Eight printable bytes say nothing about the next one, so the scan starts again.
        // Otherwise `p` stands on the byte that stopped it.
        if (k == 8 || p == e) continue;
        // A run of spaces is already there.
        const unsigned char c = *p++;
        if (c == 0 || c >= 0x80) return -1;
        n += c;
        if (n > tilaa) return -1;
    }
    return n;
}

namespace {

// A packed line being made from its cells left to right.
class PakattuRivi {
public:
    // The line is `pituus` characters long, and kohta_ counts how many of them have been packed so
    // far. Loppu must be called last to fill the rest with blanks.
    PakattuRivi(std::string& kohde, qsizetype pituus) : kohde_(kohde), pituus_(pituus) {}
    // A cell's characters from place `alku` on, cut at the line's end;
    // false for a text that is not plain ASCII.
    bool Solu(qsizetype alku, std::string_view t)
    {
        // Nothing is written for such a cell and kohta_ stays, so its place becomes part of the
        // next gap.
        if (alku >= pituus_ || t.empty())
            return true;
        const size_t k = size_t(std::min<qsizetype>(qsizetype(t.size()), pituus_ - alku));
        // One pass over the bytes (no early exit, so it runs many at a
        // time): any beyond ASCII, any below the space.
        unsigned char yli = 0, alle = 0;
        for (size_t j = 0; j < k; ++j) {
            const unsigned char c = static_cast<unsigned char>(t[j]);
            yli |= c;
            alle |= c < 0x20 ? 1 : 0;
        }
        // Tested before anything is appended, so a refused cell leaves the line as it was.
        if (yli >= 0x80)
            return false;
        // The blanks between the previous cell and this one: after a cell ending at 2, a start at
        // 5 writes the single byte 03. Cells must come in rising order without overlap, because a
        // negative gap writes nothing and the line would grow too long.
        Valit(alku - kohta_);
        if (!alle) {
            // Spaces inside a cell stay as bytes of 0x20 and are not gathered into runs. Both
            // unpacking functions take them as printable characters, so the text comes out the
            // same.
            kohde_.append(t.data(), k);
        } else {
            // Line breaks show as blanks; any other character below the
            // space is kept as PakkaaRiviteksti keeps it.
            for (size_t j = 0; j < k; ++j) {
                const char c = t[j];
                if (c == '\r' || c == '\n') {
                    kohde_ += ' ';
                } else {
                    if (static_cast<unsigned char>(c) < 0x20)
                        kohde_ += '\0';
                    kohde_ += c;
                }
            }
        }
        kohta_ = alku + qsizetype(k);
        return true;
    }
    void Loppu() { Valit(pituus_ - kohta_); }

private:
    // Splits a gap as PakkaaRiviteksti does: 70 blanks become 31, 31 and 8. Zero or less writes
    // nothing.
    void Valit(qsizetype n)
    {
        for (; n > 0; n -= kPisinValilyonti)
            kohde_ += char(std::min<qsizetype>(n, kPisinValilyonti));
    }
    std::string& kohde_;
    const qsizetype pituus_;
    qsizetype kohta_ = 0;
};

}  // namespace

bool PakkaaTositerivi(std::string& kohde, const PvkSarakkeet& s, const TasaAsettelu& a, const Lukija& l,
                      int ensimmainen, qsizetype pituus, bool leikkeena, char desi)
{
    if (!a.kiintea)
        return false;
    PakattuRivi rivi(kohde, std::max<qsizetype>(pituus, 0));
    for (int i = 0; i < kSumma; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const Lukija::Laji laji = l.Tyyppi(ensimmainen + i);
        // A Null cell is left out, and the blanks before the next cell or at the end cover its
        // place.
        if (laji == Lukija::Laji::Null)
            continue;
        if (laji != Lukija::Laji::Teksti && laji != Lukija::Laji::Kokonaisluku)
            return false;
        const std::string_view t = l.Utf8(ensimmainen + i);
        const qsizetype w = a.leveys[i];
        if (i == kTositenumero) {
            // A figure that does not fit shows ">" and its tail: made as text.
            if (qsizetype(t.size()) > w)
                return false;
            // Right-aligned in its column: "123" in a width of 6 starts three places in.
            if (!rivi.Solu(a.alku[i] + w - qsizetype(t.size()), t))
                return false;
            continue;
        }
        // Cut by bytes before the ASCII test. If the bytes kept are all ASCII, they are also the
        // first characters of the text, whatever comes after them.
        if (!rivi.Solu(a.alku[i], t.substr(0, size_t(w))))
            return false;
    }
    if (s[kSumma].nakyvissa) {
        const int c = ensimmainen + kSumma;
        const Lukija::Laji laji = l.Tyyppi(c);
        if (laji != Lukija::Laji::Null) {
            if (laji != Lukija::Laji::Kokonaisluku && laji != Lukija::Laji::Reaaliluku)
                return false;
            double euroa = l.Luku(c);
            // An infinite or undefined amount is packed as zero, since it cannot be turned into
            // cents.
            if (!std::isfinite(euroa))
                euroa = 0;
            const qint64 sentit = SentitSuoraan(euroa);
            if (sentit <= -kPvkSummaSenttiraja || sentit >= kPvkSummaSenttiraja)
                return false;
            // The figure is written backwards from the end of the buffer and the function returns
            // where it begins, so the length is the distance to the end.
            char puskuri[kSenttiTekstiTilaa];
            char* const loppu = puskuri + sizeof puskuri;
            const char* alku = leikkeena ? SenttiTekstiTavuina(loppu, sentit, desi == ',' ? ',' : '.', false)
                                         : SenttiTekstiTavuina(loppu, sentit);
            const qsizetype n = loppu - alku;
            if (n > a.leveys[kSumma])
                return false;
            // Right-aligned: the 8 characters of "1 234.56" in a width of 14 start six places in.
            rivi.Solu(a.alku[kSumma] + a.leveys[kSumma] - n, std::string_view(alku, size_t(n)));
        }
    }
    rivi.Loppu();
    return true;
}

size_t TilienRivivarasto::OletusMuisti()
{
    return gRivivarastonMuisti;
}

// Affects stores made after the call with the default budget; an existing one keeps the value it
// was constructed with.
void TilienRivivarasto::AsetaOletusMuisti(size_t muistiin)
{
    gRivivarastonMuisti = muistiin;
}

bool LisaaAsciiSolu(QString& rivi, const Lukija& l, int sarake, int leveys, bool oikealle, int vali)
{
    if (l.Tyyppi(sarake) != Lukija::Laji::Teksti)
        return false;
    const std::string_view t = l.Utf8(sarake);
    // The whole text is checked, also the part a narrow column would cut, before the row is
    // touched; that is how a false answer leaves it unchanged.
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    const qsizetype w = std::max(leveys, 0);
    const qsizetype n = qsizetype(t.size());
    if (n == 0) {
        rivi.resize(rivi.size() + w + vali, QLatin1Char(' '));
        return true;
    }
    if (oikealle) {
        if (n > w)
            return false;
        rivi.resize(rivi.size() + w - n, QLatin1Char(' '));
        rivi.append(QLatin1StringView(t.data(), n));
    } else {
        // Left-aligned: "ab" in a width of 5 with a gap of 1 gives the two letters and four
        // blanks.
        const qsizetype k = std::min(n, w);
        const qsizetype alku = rivi.size();
        rivi.append(QLatin1StringView(t.data(), k));
        char16_t* p = reinterpret_cast<char16_t*>(rivi.data()) + alku;
        for (qsizetype i = 0; i < k; ++i)
            if (p[i] == u'\r' || p[i] == u'\n') p[i] = u' ';
        rivi.resize(rivi.size() + w - k, QLatin1Char(' '));
    }
    rivi.resize(rivi.size() + vali, QLatin1Char(' '));
    return true;
}

TilienRivivarasto::TilienRivivarasto(const QString& kansio, size_t muistiin)
    : kansio_(kansio), muistiin_(muistiin), puskuri_(std::make_unique<RyhmienPuskuri>(muistiin + kPuskurinYlitys))
{
}

size_t TilienRivivarasto::UusiRyhma()
{
    // Grows together with the buffer's groups, so one number finds both a group's pieces in the
    // file and its rows in memory.
    palat_.emplace_back();
    return puskuri_->UusiRyhma();
}

void TilienRivivarasto::Lisaa(size_t ryhma, std::string_view tavut)
{
    otsikko_.clear();
    KirjoitaPakattuLuku(otsikko_, tavut.size());
    // Room for the length and the row is asked for in one call, which keeps them together in one
    // block; the reader in Kay goes through each block by itself and needs whole rows there.
    char* k = puskuri_->Lisaa(ryhma, otsikko_.size() + tavut.size());
    std::memcpy(k, otsikko_.data(), otsikko_.size());
    std::memcpy(k + otsikko_.size(), tavut.data(), tavut.size());
    // Comes after the copying, because Valuta replaces the buffer that `k` points into.
    if (puskuri_->Varattu() >= muistiin_) Valuta();
}

// Every group's rows in memory to the end of the work file, one piece each;
// the memory starts anew with the same groups, empty.
void TilienRivivarasto::Valuta()
{
    // The work file is made at the first overflow, so a listing that stays within the budget
    // leaves the disk alone.
    if (!tiedosto_.isOpen()) {
        // What a killed listing left goes first.
        SiivoaOrvotValiaikaiset(kansio_);
        try {
            tyotiedosto_ = UusiTyotiedosto(kansio_, QStringLiteral("~tiliriv.tmp"));
        } catch (const Virhe& v) {
            // A full disk is reported again with the folder in the message; other errors go on
            // unchanged.
            if (v.numero != virhe::LevyTaynna) throw;
            throw Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä: listauksen työtiedostoa ei voitu tehdä "
                                                          "kansioon %1, joten listaus jäi kesken.")
                                               .arg(kansio_));
        }
        tiedosto_.setFileName(tyotiedosto_.Polku());
        if (!tiedosto_.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Työtiedostoa ei voitu avata: ") + tyotiedosto_.Polku());
    }
    // A disk without room ends the listing naming its work file.
    const auto taynna = [&] {
        return Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä: listauksen työtiedostoa %1 ei voitu kirjoittaa, "
                                                       "joten listaus jäi kesken.")
                                            .arg(tyotiedosto_.Polku()));
    };
    try {
        EnnenKirjoitusta(tyotiedosto_.Polku(), qint64(puskuri_->Varattu()));
    } catch (const Virhe& v) {
        if (v.numero == virhe::LevyTaynna) throw taynna();
        throw;
    }
    // Back to the end of the written part, since Kay may have moved the position while reading.
    tiedosto_.seek(koko_);
    for (size_t r = 0; r < palat_.size(); ++r) {
        Pala pala{koko_, 0};
        bool ok = true;
        puskuri_->KayLohkot(r, [&](const char* data, size_t n) {
            if (ok && tiedosto_.write(data, qint64(n)) != qint64(n)) ok = false;
            pala.koko += qint64(n);
        });
        // QFile buffers its writes, so a full disk may show up at the flush and not before. The
        // piece is recorded after this check, hence palat_ lists pieces that were written whole.
        if (!ok || !tiedosto_.flush()) throw taynna();
        // A group without new rows gets no piece. Groups of 100, 0 and 50 bytes in an empty file
        // give pieces at 0 and 100, and koko_ becomes 150.
        if (pala.koko == 0) continue;
        koko_ += pala.koko;
        palat_[r].push_back(pala);
    }
    const size_t ryhmia = palat_.size();
    // The old buffer is freed before the new one is made, so two of them do not take memory at
    // once.
    puskuri_.reset();
    puskuri_ = std::make_unique<RyhmienPuskuri>(muistiin_ + kPuskurinYlitys);
    // The same number of groups is made again in the same order, so the numbers callers hold stay
    // valid.
    for (size_t r = 0; r < ryhmia; ++r) puskuri_->UusiRyhma();
}

// The view passed to `f` points into luettu_ or the buffer and holds during that call. `f` must
// not read or add rows in the same store, as either could replace the bytes being walked.
bool TilienRivivarasto::Kay(size_t ryhma, const std::function<bool(std::string_view)>& f)
{
    const auto rivit = [&](const char* p, const char* loppu) {
        while (p < loppu) {
            // Reading the length also moves `p` to the row's first byte.
            const size_t n = size_t(LuePakattuLuku(p));
            if (!f(std::string_view(p, n))) return false;
            p += n;
        }
        return true;
    };
    for (const Pala& pala : palat_[ryhma]) {
        // One piece is held at a time and the string is reused, so reading takes as much memory as
        // the group's largest piece.
        luettu_.resize(size_t(pala.koko));
        if (!tiedosto_.seek(pala.paikka) || tiedosto_.read(luettu_.data(), pala.koko) != pala.koko)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Työtiedostoa ei voitu lukea: ") + tyotiedosto_.Polku());
        if (!rivit(luettu_.data(), luettu_.data() + luettu_.size())) return false;
    }
    // The rows still in memory are newer than any piece in the file, so they come last. KayLohkot
    // has no way to stop, so after a false answer the remaining blocks are passed over.
    bool jatka = true;
    puskuri_->KayLohkot(ryhma, [&](const char* data, size_t n) {
        if (jatka) jatka = rivit(data, data + n);
    });
    return jatka;
}
