#pragma once
// The virtual bank bar code of the VAT payment. The bar code routines live in
// the payments layer, which sets the hook at start-up; unset, no bar code is
// printed.
#include <QString>
#include <functional>

// The 54 digits for the IBAN, reference, amount and due date ("d.m.yyyy"),
// or "" when no code can be formed (bad IBAN, amount not positive ...).
using AlvViivakoodiKoukku =
    std::function<QString(const QString& iban, const QString& viite, double summa, const QString& erapaiva)>;
void AsetaAlvViivakoodiKoukku(AlvViivakoodiKoukku koukku);
// "" while the hook is unset.
QString AlvVirtuaaliviivakoodi(const QString& iban, const QString& viite, double summa, const QString& erapaiva);
