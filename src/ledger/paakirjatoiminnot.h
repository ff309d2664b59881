#pragma once
// The journal window's ledger menu items as named actions: each runs its
// report with the handler's questions and messages around it.
#include "ledger/paakirjateksti.h"

#include <functional>

// `sarakkeet` gives the journal grid's columns as the journal window shows them.
void RekisteroiPaakirjanToiminnot(std::function<PvkSarakkeet()> sarakkeet);
