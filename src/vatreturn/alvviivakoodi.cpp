/*
 * Keeps one hook for the whole program in a function-local static and passes each bar code request
 * straight to it.
 */
#include "vatreturn/alvviivakoodi.h"

namespace {
AlvViivakoodiKoukku& Koukku()
{
    static AlvViivakoodiKoukku koukku;
    return koukku;
}
}  // namespace

void AsetaAlvViivakoodiKoukku(AlvViivakoodiKoukku koukku) { Koukku() = std::move(koukku); }

QString AlvVirtuaaliviivakoodi(const QString& iban, const QString& viite, double summa, const QString& erapaiva)
{
    return Koukku() ? Koukku()(iban, viite, summa, erapaiva) : QString();
}
