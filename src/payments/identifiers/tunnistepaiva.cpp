/*
 * Keeps the date that counts as today and supplies the date, digit and remainder helpers.
 * Jaannos97 takes digits only, so a text with letters has to pass through KirjaimetLuvuiksi first.
 */
#include "payments/identifiers/tunnistepaiva.h"

namespace {
QDate& asetettu()
{
    static QDate paiva;
    return paiva;
}
}

QDate TunnisteidenTanaan()
{
    return asetettu().isValid() ? asetettu() : QDate::currentDate();
}

void AsetaTunnisteidenTanaan(const QDate& paiva)
{
    asetettu() = paiva;
}

QDate TunnistePaiva(const QString& teksti)
{
    const QStringList osat = teksti.trimmed().split(QLatin1Char('.'));
    if (osat.size() != 3)
        return {};
    for (const QString& o : osat)
        if (!PelkkiaNumeroita(o) || o.size() > 4)
            return {};
    if (osat[0].size() > 2 || osat[1].size() > 2 || osat[2].size() != 4)
        return {};
    // Only the shape has been checked so far; a day that does not exist, such as 31.2.2024, comes
    // out as an invalid QDate.
    return QDate(osat[2].toInt(), osat[1].toInt(), osat[0].toInt());
}

bool PelkkiaNumeroita(const QString& teksti)
{
    if (teksti.isEmpty())
        return false;
    for (QChar c : teksti)
        if (!OnNumero(c))
            return false;
    return true;
}

int Jaannos97(const QString& numerot)
{
    if (!PelkkiaNumeroita(numerot))
        return -1;
    int r = 0;
    // The remainder is carried from digit to digit, so r stays below 97 and no length can overflow
    // it: "100" goes 1, 10, 3.
    for (QChar c : numerot)
        r = (r * 10 + (c.unicode() - '0')) % 97;
    return r;
}

QString KirjaimetLuvuiksi(const QString& teksti)
{
    QString tulos;
    for (QChar c : teksti) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            tulos += QString::number(c.unicode() - 'A' + 10);
        else
            tulos += c;
    }
    return tulos;
}
