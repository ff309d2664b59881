/*
 * Picks the period's journals by serial number and walks their rows in one run, at once or through
 * a function to be called later.
 */
#include "printouts/apupvk.h"

#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

QStringList KokoVuodenPvkTaulut(Tietokanta& db, int ensimmainen, int viimeinen)
{
    QStringList taulut;
    for (const QString& taulu : PaivakirjaTaulut(db)) {
        const int sarja = PvkSarjaNumero(taulu);
        // Both ends belong to the range: 3 and 5 take serials 3, 4 and 5.
        if (sarja >= ensimmainen && sarja <= viimeinen)
            taulut << taulu;
    }
    return taulut;
}

bool KayKokoVuodenPvkLapi(Tietokanta& db, bool tyhjaNollana, const std::function<bool(const PvkTulosteRivi&)>& rivi,
                          PvkLuenta luenta)
{
    return KayPvkTaulutLapi(db, KokoVuodenPvkTaulut(db), QStringLiteral("Rivijarjestys"), tyhjaNollana, rivi, luenta);
}

PvkKavely KokoVuodenPvkKavely(Tietokanta& db, bool tyhjaNollana, PvkLuenta luenta)
{
    // The function holds a reference to `db`, which must outlive it. The two options are copied.
    return [&db, tyhjaNollana, luenta](const std::function<bool(const PvkTulosteRivi&)>& f) {
        return KayKokoVuodenPvkLapi(db, tyhjaNollana, f, luenta);
    };
}
