#pragma once
// Removing the accounts of VAT rates given up from a period database: the
// accounts of the marked rates that carry no amount (opening balances and
// every month column zero or empty), then the rates' VAT accounts (MA/OA +
// rate) once no other account of the rate stays, then the rate rows of rates
// left without accounts. Both lists are confirmed first; the deletions are
// made together in the change frame of tilikaudenmuutos.h.
#include "taxaccount/alvtilisaannot.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The rates of the chart's VAT codes offered for removal, largest first.
QStringList PoistettavienKantojenLista(const QString& qop);

// Shows a list of accounts under the caption. `vainTieto`: the list of accounts
// left undeleted, shown with OK only (the answer is not used). Rows may only be
// deleted; false when cancelled.
using PoistonVahvistus = std::function<bool(std::vector<KarttaTili>& lista, const QString& otsikko, bool vainTieto)>;

// Removes by the marked rates; the accounts deleted, or -1 when nothing was done.
int PoistaQopALVtileja(const QString& qop, const QStringList& kannat, const PoistonVahvistus& vahvistus);
