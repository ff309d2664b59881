#pragma once
// The journal window's ledger menu items as named actions: each runs its
// report with the handler's questions and messages around it.
#include "ledger/paakirjateksti.h"
#include "ledger/vuodenpk.h"

#include <functional>

class Kirjanpitoistunto;

// `sarakkeet` gives the journal grid's columns as the journal window shows them.
void RekisteroiPaakirjanToiminnot(std::function<PvkSarakkeet()> sarakkeet);

// The open month's balance refresh for printing, run after a listing has
// begun rather than before it, for a listing that reads none of the open
// month's columns: the month's ledger (its month figures and the accounts it
// lists come from its rows, the opening balance from the months before) and
// the account transactions of months from the open one on (their opening
// balance comes from the months before the first chosen, their figures from
// the rows). So the listing's first page does not wait for a read of the
// whole month, and the stored columns are still brought right for the rest
// of the program. The refresh runs from the event loop, once the window has
// taken the first page, on the period and journal that were open (none when
// another is open by then).
void PaivitaSaldotListauksenJalkeen(Kirjanpitoistunto& istunto);
// Whether the account transactions from the journal of serial `ensimmainen`
// on read the open month's columns (the open month stands before the first
// chosen one, so its columns are in the opening balance); then the refresh
// runs before the listing.
bool TapJaksoLukeeAvoimenKuunSarakkeet(Kirjanpitoistunto& istunto, int ensimmainen);

// Where the whole period's ledger goes, as its range window offers.
enum class VuodenPkKohde { Paperi, Ruudulle, LevyTab, LevyHtml };
// "Pääkirja koko tilikaudelta…" once its range window has been answered: a
// file's name asked for first where it goes to a file, then the period's
// balances refreshed for printing and the ledger of the chosen months
// written. False when nothing was written (no file chosen, a file refused,
// or the printout failed).
bool VuodenPkValitusti(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const VuodenPkValinta& valinta,
                       VuodenPkKohde kohde);
