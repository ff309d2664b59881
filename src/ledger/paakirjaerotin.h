#pragma once
// The month ledger as delimited text: to a file with any separator and to
// the clipboard TAB-separated. Fields are in apostrophes unless the separator
// is TAB (an apostrophe inside is doubled). Rows carry their sign inside the
// amount field, or, in the debit/credit-column layout, the amount in a debit
// or a credit field.
#include "ledger/paakirjateksti.h"

#include <QString>
#include <functional>

class Kirjanpitoistunto;

// The listing's lines; `leike` selects the clipboard layout (separator TAB).
// `lisaa` answers false to stop the walk. Throws Virhe like PaakirjanTilit.
void PaakirjanErotinrivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const QString& erotin,
                          bool dk, bool leike, const std::function<bool(const QString&)>& lisaa);

// Writes the listing to `polku` (Windows-1252, CR LF, replaced atomically).
// Failures are reported; false then.
bool TulostaPaakirjaLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool dk,
                                       const QString& polku, const QString& erotin);
// The listing on the clipboard, stopping at its limit with one message.
bool TulostaPaakirjaLeikeTab(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool dk);
