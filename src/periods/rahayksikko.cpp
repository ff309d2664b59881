/*
 * Adds the currency-unit column to a period database that lacks it and supplies the one mark/euro
 * factor.
 */
#include "periods/rahayksikko.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"

void VarmistaRakayksikkoKentta(Tietokanta& db)
{
    // The ten characters compared stop just before the "ö", so a field whose last letter is stored
    // differently still counts as present.
    for (const Kentta& k : db.Kentat(QStringLiteral("OmatTiedot")))
        if (k.nimi.left(10) == QLatin1String("Rahayksikk"))
            return;
    db.LisaaKentta(QStringLiteral("OmatTiedot"), {QStringLiteral("Rahayksikkö"), Kenttatyyppi::Teksti, 255});
}

void VarmistaRakayksikkoKentta()
{
    Suojaa(7240, QStringLiteral("DedeZivYht2"), QStringLiteral("VarmistaRakayksikkoKentta"), [] {
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        VarmistaRakayksikkoKentta(*db);
        db->Sulje();
    });
}

double fe_Muuntokerroin()
{
    if (gEuroKerroin == 0)
        gEuroKerroin = 5.94573;
    return gEuroKerroin;
}
