/*
 * Turns plain text into text that can stand in a Windows-1252 web page. A text that needs no
 * change is returned at once; otherwise it is rebuilt one UTF-16 unit at a time, each unit being
 * escaped, kept or written as a decimal reference.
 */
#include "common/html.h"

#include <algorithm>

namespace {

// The characters Windows-1252 has in 0x80..0x9F.
bool Cp1252Erikoinen(char16_t c)
{
    // There are 27 entries for 32 byte values, because the code page leaves five of them
    // undefined.
    static const char16_t merkit[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                      0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    return std::find(std::begin(merkit), std::end(merkit), c) != std::end(merkit);
}

} // namespace

QString HtmlTeksti(const QString& t)
{
    // Most texts need nothing: then the text itself, without a copy.
    const auto tavallinen = [](char16_t u) {
        return (u < 0x80 && u != '&' && u != '<' && u != '>' && u != '"') || (u >= 0xA0 && u <= 0xFF);
    };
    // A text with a euro sign fails this test too, though the loop below then copies the sign
    // unchanged.
    if (std::all_of(t.utf16(), t.utf16() + t.size(), tavallinen)) return t;
    QString v;
    v.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        switch (c.unicode()) {
        case '&': v += QStringLiteral("&amp;"); continue;
        case '<': v += QStringLiteral("&lt;"); continue;
        case '>': v += QStringLiteral("&gt;"); continue;
        case '"': v += QStringLiteral("&quot;"); continue;
        default: break;
        }
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || Cp1252Erikoinen(u)) {
            v += c;
        } else if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            // A surrogate pair is one character and needs one reference: D83D DE00 becomes
            // "&#128512;". The extra step of i skips the low half, which would otherwise be
            // written again.
            v += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, t[i + 1]));
            ++i;
        } else {
            v += QStringLiteral("&#%1;").arg(int(u));
        }
    }
    return v;
}

