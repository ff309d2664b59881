#pragma once
// The net- and gross-entry check lists of the open journal. Each list is
// built into a table `Tapahtumat` of a database in a work file of the run's
// own in the company folder ("~alvntar-<tail>.tmp", "~alvbtar-<tail>.tmp")
// and sent to the destination:
// "ruutu" the screen grid, "leikeTab" the clipboard, "paperi" the simple
// paper listing; any other text builds the list only. On screen the list is
// built by a worker while the grid window shows its first rows and fills.
//
// The net-entry list is in the order type, number, stored order; it walks
// the journal once and checks each voucher's rows in memory: a VAT row (MA/OA
// + k) wants a net row (AMN/AON + k) on the same side within ±2/p of the
// net amount it implies, a net row a VAT row within ±0,02 of its VAT
// (both inclusive). A voucher failing a row check is listed whole unless
// its totals per rate still agree within 0,02. A voucher whose first row
// carries a mark is not examined; a VAT account at 0 % passes the row
// check; rows without a number form one voucher per type.
#include <QString>

class Kirjanpitoistunto;

void ALVnettokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde);
void ALVbruttokirjaustenTarkistustuloste(Kirjanpitoistunto& istunto, const QString& kohde);

namespace tarkistuslistat {
// Builds the list and returns the path of its database; "" when the journal
// has no rows. Throws Virhe.
QString Netto(Kirjanpitoistunto& istunto);
QString Brutto(Kirjanpitoistunto& istunto);
}  // namespace tarkistuslistat
