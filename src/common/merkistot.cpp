/*
 * Maps text between Unicode characters, the Windows-1252 bytes they stand for and UTF-8 or DOS 850
 * bytes held in such texts. MerkkiTavusta and TavuMerkista convert one character at a time, and
 * the byte-array functions, the UTF-8 test and the decoder are built on them. A text of unknown
 * origin goes through fe_PuraUtf8JosOn, which runs the test first and decodes only on a hit. The
 * one shared state is a list of UTF-8 patterns, built at first use and then only read.
 */
#include "common/merkistot.h"

#include "common/pulma.h"
#include "platform/system/koodisivu.h"

#include <QList>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char16_t kW1252Yla[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The upper half (0x80..0xFF) of the Mac OS Roman character set.
constexpr char16_t kMacRomanYla[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

QChar MerkkiTavusta(unsigned char tavu)
{
    // A zero in the table falls through to the plain code: 0x80 gives "€", but 0x81 gives U+0081,
    // so no byte is lost.
    if (tavu >= 0x80 && tavu <= 0x9F && kW1252Yla[tavu - 0x80] != 0)
        return QChar(kW1252Yla[tavu - 0x80]);
    return QChar(char16_t(tavu));
}

// The byte a character stands for in an 8-bit text, or -1.
int TavuMerkista(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The zero entries cannot match here, because U+0000 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (kW1252Yla[i] == u)
            return 0x80 + i;
    if (u >= 0x80 && u <= 0x9F)
        return u;  // an undefined byte kept as its control character
    return -1;
}

// The UTF-8 forms of the 128 Mac Roman characters, written as 8-bit texts of two or three
// characters: "ä" is C3 A4 and is listed as "Ã¤".
const QList<QString>& Utf8Merkit()
{
    static const QList<QString> merkit = [] {
        QList<QString> m;
        for (char16_t u : kMacRomanYla)
            m.append(KahdeksanBittisena(QString(QChar(u)).toUtf8()));
        return m;
    }();
    return merkit;
}

}  // namespace

QByteArray KahdeksanBittisenTavut(const QString& teksti)
{
    QByteArray tavut;
    tavut.reserve(teksti.size());
    for (const QChar c : teksti) {
        const int t = TavuMerkista(c);
        tavut.append(t < 0 ? '?' : char(t));
    }
    return tavut;
}

// Lossless: KahdeksanBittisenTavut turns the result back into the same bytes, the undefined ones
// included.
QString KahdeksanBittisena(const QByteArray& tavut)
{
    QString t;
    t.reserve(tavut.size());
    for (const char b : tavut)
        t += MerkkiTavusta(static_cast<unsigned char>(b));
    return t;
}

// One listed sequence anywhere is enough, and letter case is ignored. Plain ASCII and empty texts
// give false.
bool fe_OnkoUtf8(const QString& teksti)
{
    for (const QString& merkki : Utf8Merkit())
        if (teksti.contains(merkki, Qt::CaseInsensitive))
            return true;
    return false;
}

// Decodes real UTF-8 (two-, three- and four-byte sequences). A character
// that is no byte of an 8-bit text passes as it stands.
QString fe_PuraUtf8(QString& teksti)
{
    const QChar kysymys(u'¿');
    QString tulos;
    tulos.reserve(teksti.size());
    const qsizetype n = teksti.size();
    // Gives the continuation byte (0x80..0xBF) at an index, or -1 for any other character and past
    // the end, so the loops below need no bounds check of their own.
    auto jatko = [&](qsizetype i) {
        if (i >= n)
            return -1;
        const int t = TavuMerkista(teksti[i]);
        return t >= 0x80 && t <= 0xBF ? t : -1;
    };
    for (qsizetype i = 0; i < n;) {
        const int t = TavuMerkista(teksti[i]);
        // Also true for -1, which is how a character without a byte gets through unchanged.
        if (t < 0x80) {
            tulos += teksti[i];
            ++i;
            continue;
        }
        int pituus = 0;
        char32_t koodi = 0, alaraja = 0;
        // A stray continuation byte, C0, C1 or anything above F4 matches no branch and leaves the
        // length 0, which marks it malformed.
        if (t >= 0xC2 && t <= 0xDF) {
            pituus = 2, koodi = t & 0x1F, alaraja = 0x80;
        } else if (t >= 0xE0 && t <= 0xEF) {
            pituus = 3, koodi = t & 0x0F, alaraja = 0x800;
        } else if (t >= 0xF0 && t <= 0xF4) {
            pituus = 4, koodi = t & 0x07, alaraja = 0x10000;
        }
        // Each continuation byte adds six bits: C3 A4 starts as 3 and becomes 3 * 64 + 0x24 =
        // 0xE4, "ä".
        int luettu = 1;
        while (luettu < pituus && jatko(i + luettu) >= 0) {
            koodi = (koodi << 6) | (jatko(i + luettu) & 0x3F);
            ++luettu;
        }
        // The lower limit refuses overlong forms: E0 80 80 would give 0, below 0x800. Surrogate
        // codes and codes above 0x10FFFF are refused too.
        if (pituus > 0 && luettu == pituus && koodi >= alaraja && koodi <= 0x10FFFF &&
            !(koodi >= 0xD800 && koodi <= 0xDFFF)) {
            tulos += QString::fromUcs4(&koodi, 1);
            i += pituus;
            continue;
        }
        // A malformed sequence: its lead and its continuation bytes become "¿".
        ++i;
        // The whole run is swallowed, so a cut sequence such as E2 82 before "A" gives one "¿" and
        // then "A".
        while (jatko(i) >= 0)
            ++i;
        tulos += kysymys;
    }
    teksti = tulos;
    return tulos;
}

// The test matters because decoding harms a text that is not UTF-8: a plain "ä" is the lead byte
// E4 and would become "¿". The copy keeps the caller's text from being overwritten.
QString fe_PuraUtf8JosOn(const QString& teksti)
{
    if (!fe_OnkoUtf8(teksti))
        return teksti;
    QString t = teksti;
    return fe_PuraUtf8(t);
}

QString fe_Utf8ksi(const QString& teksti)
{
    return KahdeksanBittisena(teksti.toUtf8());
}

QString fe_XmlMerkit(const QVariant& arvo)
{
    QString t = arvo.toString();
    // The ampersand goes first; later it would also escape the "&" of the other entities, making
    // "&lt;" into "&amp;lt;".
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return t;
}

QString fe_HeksaTavu(int koodi)
{
    static const char numerot[] = "0123456789ABCDEF";
    // Keeps the low byte, so -1 gives "FF" and the indexes stay within the digits.
    koodi &= 0xFF;
    return QString(QLatin1Char(numerot[koodi / 16])) + QLatin1Char(numerot[koodi % 16]);
}

QString fe_Skandit7bitista(const QString& teksti)
{
    QString t = teksti;
    for (QChar& c : t) {
        switch (c.unicode()) {
        case '{': c = QChar(u'ä'); break;
        case '}': c = QChar(u'å'); break;
        case '|': c = QChar(u'ö'); break;
        case '[': c = QChar(u'Ä'); break;
        case ']': c = QChar(u'Å'); break;
        case '\\': c = QChar(u'Ö'); break;
        default: break;
        }
    }
    return t;
}

// Runs fe_Skandit7bitista under the error logger; on failure the problem is reported and the
// result is empty.
QString fe_7bitToAnsi(const QString& teksti)
{
    QString tulos;
    Suojaa(6101, QStringLiteral("frmKtl"), QStringLiteral("fe_7bitToAnsi"), [&] { tulos = fe_Skandit7bitista(teksti); });
    return tulos;
}

namespace {
// Removes U+0020 only; tabs and no-break spaces at the end stay.
QString IlmanLoppuvalilyonteja(QString t)
{
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}
}  // namespace

// The result shows DOS bytes as Windows-1252 characters: "ä" is 0x84 in DOS 850 and comes out as
// "„".
QString fe_AnsiOemiksi(const QString& teksti)
{
    return IlmanLoppuvalilyonteja(KahdeksanBittisena(Koodaa(teksti, Koodisivu::Dos850)));
}

// Takes the characters back to bytes before decoding, so "„" gives 0x84 and then "ä".
QString fe_OemAnsiksi(const QString& teksti)
{
    return IlmanLoppuvalilyonteja(PuraKoodisivulta(KahdeksanBittisenTavut(teksti), Koodisivu::Dos850));
}
