#include "output/tulostusasetukset.h"

#include "common/asetukset.h"
#include "common/globals.h"

QString YrityksenTiedosto(const QString& nimi)
{
    return gYritysKansio + QLatin1Char('/') + nimi;
}

QString OhjelmanTiedosto(const QString& nimi)
{
    return gJuurenPolku + nimi;
}

bool KyllaTiedostossa(const QString& polku)
{
    return fe_LueEkaRivi(polku).trimmed() == QStringLiteral("kyllä");
}

QString ArvoTiedostossa(const QString& polku, const QString& avain)
{
    return fe_LueAsetus(polku, QString(), avain);
}

bool ValintaruutuTiedostossa(const QString& polku, const QString& avain, bool oletus)
{
    const QString a = ArvoTiedostossa(polku, avain);
    if (a.isEmpty())
        return oletus;
    return a == QStringLiteral("1") || a == QStringLiteral("True") || a == QStringLiteral("Tosi");
}

bool ValintanappiTiedostossa(const QString& polku, const QString& avain, bool oletus)
{
    const QString a = ArvoTiedostossa(polku, avain);
    if (a.isEmpty())
        return oletus;
    return a == QStringLiteral("True") || a == QStringLiteral("Tosi");
}
