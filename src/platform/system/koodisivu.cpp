#include "platform/system/koodisivu.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One 8-bit code page as two tables built once from iconv: byte → character
// for reading and character → byte for writing. A byte that the page leaves
// undefined reads as the character with the same number (as the Windows
// conversion does), so every byte survives a read and a write.
struct Taulut {
    std::array<char16_t, 256> merkki{};
    std::vector<std::int16_t> tavu;   // 65536 entries, -1 when the page has no byte for it
    bool asciiSuoraan = true;         // bytes 0..127 are the ASCII characters themselves
};

struct Tila {
    std::once_flag kerran[7];
    Taulut taulut[7];
} tila;

const char* IconvNimi(Koodisivu sivu)
{
    switch (sivu) {
    case Koodisivu::Windows1252: return "CP1252";
    case Koodisivu::Dos850: return "CP850";
    case Koodisivu::Dos437: return "CP437";
    case Koodisivu::Latin1: return "ISO-8859-1";
    case Koodisivu::MacRoman: return "MACINTOSH";
    case Koodisivu::Latin9: return "ISO-8859-15";
    case Koodisivu::Utf8: break;
    }
    return "UTF-8";
}

void Rakenna(Taulut& t, Koodisivu sivu)
{
    t.tavu.assign(65536, -1);
    iconv_t cd = iconv_open("UTF-32LE", IconvNimi(sivu));
    for (int b = 0; b < 256; ++b) {
        char32_t merkki = char32_t(b);
        if (cd != iconv_t(-1)) {
            char sisaan = char(b);
            unsigned char ulos[8] = {};
            char* sp = &sisaan;
            char* up = reinterpret_cast<char*>(ulos);
            size_t sjaljella = 1, ujaljella = sizeof ulos;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &sp, &sjaljella, &up, &ujaljella) != size_t(-1) && ujaljella == sizeof ulos - 4) {
                const char32_t u = char32_t(ulos[0]) | char32_t(ulos[1]) << 8 | char32_t(ulos[2]) << 16
                                   | char32_t(ulos[3]) << 24;
                if (u < 0x10000)
                    merkki = u;
            }
        }
        t.merkki[b] = char16_t(merkki);
        if (t.tavu[merkki] < 0)
            t.tavu[merkki] = std::int16_t(b);
        if (b < 128 && merkki != char32_t(b))
            t.asciiSuoraan = false;
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
}

const Taulut& TaulutSivulle(Koodisivu sivu)
{
    const int i = int(sivu);
    std::call_once(tila.kerran[i], [&] { Rakenna(tila.taulut[i], sivu); });
    return tila.taulut[i];
}

}  // namespace

QByteArray Koodaa(const QString& teksti, Koodisivu sivu)
{
    if (sivu == Koodisivu::Utf8) {
        // Qt writes a lone surrogate as "?" already.
        return teksti.toUtf8();
    }
    QByteArray tulos;
    KoodaaPeraan(tulos, teksti, sivu);
    return tulos;
}

void KoodaaPeraan(QByteArray& kohde, QStringView teksti, Koodisivu sivu)
{
    if (sivu == Koodisivu::Utf8) {
        kohde += teksti.toUtf8();
        return;
    }
    const Taulut& t = TaulutSivulle(sivu);
    const qsizetype n = teksti.size();
    const qsizetype alku = kohde.size();
    // One byte per character at most: write into place, then trim.
    kohde.resize(alku + n);
    char* p = kohde.data() + alku;
    const char16_t* c = teksti.utf16();
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Plain ASCII, most of any text, sixteen characters at a time.
        while (t.asciiSuoraan && i + 16 <= n) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i + 8));
            const __m128i yli = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(yli, _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(a, b));
            p += 16;
            i += 16;
        }
#endif
        // Plain ASCII, eight characters at a time.
        while (t.asciiSuoraan && i + 8 <= n) {
            std::uint64_t a, b;
            std::memcpy(&a, c + i, 8);
            std::memcpy(&b, c + i + 4, 8);
            if ((a | b) & 0xFF80FF80FF80FF80ULL)
                break;
            for (int j = 0; j < 8; ++j)
                p[j] = char(c[i + j]);
            p += 8;
            i += 8;
        }
        if (i >= n)
            break;
        const char16_t m = c[i];
        if (m < 128 && t.asciiSuoraan) {
            *p++ = char(m);
            continue;
        }
        if (QChar::isHighSurrogate(m)) {
            // A character outside the basic plane is one "?", not two.
            if (i + 1 < n && QChar::isLowSurrogate(c[i + 1]))
                ++i;
            *p++ = '?';
            continue;
        }
        const std::int16_t b = t.tavu[m];
        *p++ = b < 0 ? '?' : char(b);
    }
    kohde.truncate(p - kohde.constData());
}

TunnistettuKoodaus TunnistaKoodaus(const QByteArray& tavut)
{
    TunnistettuKoodaus k;
    if (tavut.startsWith("\xEF\xBB\xBF")) k.merkki = 3;
    const QByteArrayView loput = QByteArrayView(tavut).sliced(k.merkki);
    qsizetype alku = 0;
    while (alku < loput.size() && static_cast<unsigned char>(loput[alku]) <= 127) ++alku;
    if (alku == loput.size()) return k;
    // From the first byte above 127 the text is checked as UTF-8 without
    // being decoded; the check stops at the first byte that is not, so a file
    // in a code page is told at its first such byte.
    k.utf8 = loput.sliced(alku).isValidUtf8();
    return k;
}

QString PuraKoodauksella(const QByteArray& tavut, const TunnistettuKoodaus& koodaus, Koodisivu sivu)
{
    return PuraKoodisivulta(tavut, koodaus.utf8 ? Koodisivu::Utf8 : sivu);
}

QString PuraTunnistaen(const QByteArray& tavut, Koodisivu sivu)
{
    const TunnistettuKoodaus k = TunnistaKoodaus(tavut);
    return PuraKoodauksella(tavut.mid(k.merkki), k, sivu);
}

QString PuraKoodisivulta(const QByteArray& tavut, Koodisivu sivu)
{
    if (sivu == Koodisivu::Utf8)
        return QString::fromUtf8(tavut);
    const Taulut& t = TaulutSivulle(sivu);
    QString tulos(tavut.size(), Qt::Uninitialized);
    QChar* p = tulos.data();
    for (char b : tavut)
        *p++ = QChar(t.merkki[static_cast<unsigned char>(b)]);
    return tulos;
}
