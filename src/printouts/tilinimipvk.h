#pragma once
// The open journal laid out with account names: every row split into a
// debit line and a credit line, each with the account number and name, a
// subtotal after every voucher and the period totals at the end. The layout
// is built into the table `Paivakirja` of a work file of the run's own in
// the company folder ("~tilipvk-<tail>.tmp", tyotiedostot.h), so two
// workstations printing it at once each build and read their own; anew for
// every run, through one prepared statement; the screen grid, the clipboard
// and the paper report read that table. For paper and the clipboard it is
// built whole in one transaction first; on screen it is built by a worker
// while the grid window shows its first lines and fills (frmRuudulle). The
// file is removed when the paper or clipboard printout ends and when the
// screen grid that shows it closes.
#include <QString>
#include <memory>

class Kirjanpitoistunto;
class Tietue;

// The built table, open on the temporary database. The database stays open
// until the next build or until the printout that asked for it lets it go.
// Null after a failure (logged, step 8333).
std::unique_ptr<Tietue> RsPvkstaTilinnimetSummadkt(Kirjanpitoistunto& istunto);

// The report writer's width list: hidden type, cost centre or invoice
// columns give 0 and widen the account column by 0.3 cm each.
QString TilinimiPvkLeveydet(bool laji, bool kustannuspaikka, bool lasku);
// On paper through the report writer with rule rows (step 7216).
void TilinnimiPvkPaperille();

// The journal window's items: on screen, to the clipboard (TAB), on paper.
void mnuPvkTilinniminRuudulle();
void mnuPvkTilinniminLeikeTab();
void mnuPvkTilinniminPaperille();
