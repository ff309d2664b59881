#include "common/yleisval.h"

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
        if (t[i].isDigit() && t[i].unicode() < 128) {
            numeroita = true;
        } else if (t[i] == QLatin1Char('.') && !piste) {
            piste = true;
        } else {
            break;
        }
    }
    if (!numeroita) return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

QString IlmanLoppuTyhjia(const QString& teksti)
{
    qsizetype n = teksti.size();
    while (n > 0 && teksti[n - 1] == QLatin1Char(' ')) --n;
    return teksti.left(n);
}
