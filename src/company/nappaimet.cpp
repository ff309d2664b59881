/*
 * Passes the key text to the forms layer's key sender and turns its refusal into a Virhe inside
 * Suojaa.
 */
#include "company/nappaimet.h"

#include "common/pulma.h"
#include "platform/forms/nappainlahetys.h"

void LahetaNappaimia(const QString& nappaimet, int)
{
    Suojaa(1278, QString(), QStringLiteral("LahetaNappaimia"), [&] {
        if (!LahetaNappainjono(nappaimet))
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Virheellinen näppäinjono: ") + nappaimet);
    });
}
