/*
 * Works out where an imported statement file goes and then puts it there. The two name functions
 * only build a path and change nothing on disk; KasitteleTitoTiedosto takes such a path as `kohde`
 * and acts on it.
 */
#include "imports/titopoisto.h"

#include "common/tiedostot.h"
#include "platform/db/virhe.h"

#include <QFileInfo>

QString TitoArkistonimi(const QString& polku, const QDateTime& nyt)
{
    QString nimi = fe_HakemistoOsa(polku) + QStringLiteral("tito-tuodut/") + fe_PaljasTiedosto(polku);
    // With "ote.txt" already archived, a file handled on 5 March 2024 at 14:15:30 becomes
    // "ote.txt-2024-03-05+141530".
    if (QFileInfo::exists(nimi)) nimi += QLatin1Char('-') + nyt.toString(QStringLiteral("yyyy-MM-dd+HHmmss"));
    return nimi;
}

QString TitoUusiNimi(const QString& teksti, const QString& tiliote, const QDateTime& nyt)
{
    QString nimi = teksti;
    nimi.replace(QLatin1Char('*'), nyt.toString(QStringLiteral("yyyyMMdd")));
    nimi.replace(QLatin1Char('?'), nyt.toString(QStringLiteral("HHmmss")));
    // The stamps put in above hold no "/", so only the typed text decides the folder.
    if (!nimi.contains(QLatin1Char('/'))) nimi = fe_HakemistoOsa(tiliote) + nimi;
    return nimi;
}

void KasitteleTitoTiedosto(const QString& polku, TitoKasittely tapa, const QString& kohde, bool korvaa)
{
    switch (tapa) {
    case TitoKasittely::Sailyta: return;
    case TitoKasittely::Tuhoa: {
        if (!fe_PoistaTiedosto(polku, 1))
            throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedoston ") + polku + QStringLiteral(" poistaminen ei onnistunut."));
        return;
    }
    case TitoKasittely::Arkistoi:
    case TitoKasittely::Siirra: {
        const QString kansio = fe_PaljasHakemisto(kohde);
        // This comes before the move, so a failure throws while the file is still in place.
        if (!kansio.isEmpty() && !fe_OnkoHakemisto(kansio) && !fe_LuoHakemisto(kansio))
            throw Virhe(virhe::LupaEvatty, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu luoda."));
        SiirraTiedosto(polku, kohde, korvaa);
        return;
    }
    }
}
