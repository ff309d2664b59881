/*
 * Resolves setting file names against the company folder or the data root and reads single values
 * from such files for the printouts.
 */
#include "output/tulostusasetukset.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomaketila.h"

QString YrityksenTiedosto(const QString& nimi)
{
    return gYritysKansio + QLatin1Char('/') + nimi;
}

QString OhjelmanTiedosto(const QString& nimi)
{
    // No separator is added, so gJuurenPolku must already end in one.
    return gJuurenPolku + nimi;
}

bool KyllaTiedostossa(const QString& polku)
{
    // Surrounding spaces are ignored but case is not: "Kyllä" reads as false.
    return fe_LueEkaRivi(polku).trimmed() == QStringLiteral("kyllä");
}

QString ArvoTiedostossa(const QString& polku, const QString& avain)
{
    return fe_LueAsetus(polku, QString(), avain);
}

bool ValintaruutuTiedostossa(const QString& polku, const QString& avain, bool oletus)
{
    try {
        return LomakkeenValintaruutu(polku, avain, oletus);
    } catch (...) {
        // A failed read counts as the default, so it does not stop a printout.
        return oletus;
    }
}

bool ValintanappiTiedostossa(const QString& polku, const QString& avain, bool oletus)
{
    try {
        return LomakkeenValintanappi(polku, avain, oletus);
    } catch (...) {
        return oletus;
    }
}
