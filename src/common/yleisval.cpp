/*
 * Reads a number out of loosely typed cell text: the text is cleaned, the extent of the leading
 * number is measured, and only that part is converted.
 */
#include "common/yleisval.h"

#include <charconv>

double yleisVal(const QString& teksti)
{
    QString t;
    t.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('%')) continue;
        t.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    bool piste = false, numeroita = false;
    for (; i < t.size(); ++i) {
        // isDigit accepts digits of other scripts too; the limit keeps to ASCII, which the char
        // cast below relies on.
        if (t[i].isDigit() && t[i].unicode() < 128) {
            numeroita = true;
        } else if (t[i] == QLatin1Char('.') && !piste) {
            piste = true;
        } else {
            break;
        }
    }
    if (!numeroita) return 0;
    if (i <= 17) {
        // Up to 17 characters the value is read exactly as toDouble reads it
        // (both give the nearest double; nothing this short overflows), with
        // no conversion of the text.
        char b[17];
        int n = 0, j = 0;
        bool miinus = false;
        // from_chars takes no leading plus, so the sign is handled here and the minus applied to
        // the result.
        if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) miinus = t[j++] == QLatin1Char('-');
        for (; j < i; ++j) b[n++] = char(t[j].unicode());
        double v = 0;
        const auto r = std::from_chars(b, b + n, v);
        if (r.ec == std::errc() && r.ptr == b + n) return miinus ? -v : v;
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    // A number too large for a double fails here and gives 0.
    return ok ? v : 0;
}

QString IlmanLoppuTyhjia(const QString& teksti)
{
    qsizetype n = teksti.size();
    while (n > 0 && teksti[n - 1] == QLatin1Char(' ')) --n;
    return teksti.left(n);
}
