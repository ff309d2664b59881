#include "vat/alvasetukset.h"

#include "common/asetukset.h"
#include "journal/istunto.h"

bool NettokirjausPaalla()
{
    return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("netto.oma")).trimmed() != QStringLiteral("0");
}

bool NettoSeliteTilinnimi()
{
    return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("nettosel.oma")).trimmed() == QStringLiteral("tilinnimi");
}

int PvkKentanLeveys(Kirjanpitoistunto& istunto, const QString& kentta)
{
    return istunto.db().KentanTiedot(istunto.PvkTaulu(), kentta).koko;
}

QString LeikkaaKenttaan(Kirjanpitoistunto& istunto, const QString& kentta, const QString& teksti)
{
    const int leveys = PvkKentanLeveys(istunto, kentta);
    return leveys > 0 ? teksti.left(leveys) : teksti;
}

QString ALVtositelaji(Kirjanpitoistunto& istunto)
{
    const QString laji =
        fe_LueAsetus(YritysKansioPolku() + QStringLiteral("alvtlaji.oma"), QString(), QStringLiteral("txtTositelaji"));
    return LeikkaaKenttaan(istunto, QStringLiteral("Tositelaji"), laji);
}
