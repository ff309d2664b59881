#pragma once
// The paper copy of the account lists that the VAT account tools show for
// confirmation: the title is asked with the input box "Otsikko" (the
// proposal given), then the list is printed with the columns Tilinumero,
// ALVtunnus and Tilinnimi (1,5, 2 and 11 cm) at 10 points in the default
// font. A cancelled title prints nothing.
#include "taxaccount/alvtilisaannot.h"

#include <QString>
#include <vector>

void TulostaAlvTililista(const QString& ehdotus, const std::vector<KarttaTili>& tilit);
// The same list on the clipboard: number, code and name split by TAB, rows by CR LF.
void KopioiAlvTililista(const std::vector<KarttaTili>& tilit);
