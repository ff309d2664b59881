/*
 * Decides whether a typed account number can be used. The text form is tested first, without the
 * database, and a number that passes is then looked up in `Tilikartta`. The two message functions
 * only build the translated texts, so showing them is left to the caller.
 */
#include "chart/tilinumero.h"

#include "common/kaannos.h"
#include "platform/db/tietokanta.h"

namespace {
constexpr int kTilinumeronPituus = 8;
}

bool OnkoTilinumeronMuoto(const QString& numero)
{
    if (numero.isEmpty() || numero.size() > kTilinumeronPituus) return false;
    // The range test admits ASCII digits alone; QChar::isDigit would also let through digits of
    // other scripts.
    for (QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // "0" passes by the first test and "0123" fails the second. front() needs the non-empty text
    // guaranteed above.
    return numero == QStringLiteral("0") || numero.front() != QLatin1Char('0');
}

bool OnkoTilinumeroKaytossa(Tietokanta& db, const QString& numero)
{
    return db.Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {numero})
               .toInt() > 0;
}

std::optional<QString> KartanTilinNimi(Tietokanta& db, const QString& numero)
{
    const auto rivit =
        db.Rivit(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY LIMIT 1"), {numero});
    // No value means no such account, while an account with an empty name still returns a value.
    if (rivit.empty()) return std::nullopt;
    return rivit.front().front().toString();
}

Tilinumerotulos TarkistaTilinumero(Tietokanta& db, const QString& numero)
{
    if (!OnkoTilinumeronMuoto(numero)) return Tilinumerotulos::EiLuku;
    if (OnkoTilinumeroKaytossa(db, numero)) return Tilinumerotulos::Kaytossa;
    return Tilinumerotulos::Kelpaa;
}

QString TilinumeroEiLukuViesti()
{
    return KielelleRuu(QStringLiteral("Tilinumero voi koostua vain merkeistä 0-9, esim. 3012"));
}

QString TilinumeroKaytossaViesti()
{
    return KielelleRuu(QStringLiteral("Kyseinen tilinumero on jo käytössä.")) + QLatin1Char('\n') +
           KielelleRuu(QStringLiteral("En voi lisätä samannumeroista tiliä.")) + QLatin1Char('\n') +
           KielelleRuu(QStringLiteral("Anna jokin muu tilinumero."));
}
