#pragma once
// The account transaction listing on paper: the page header (optionally on
// the first page only), each account's heading, its rows (with the running
// balance when chosen), its six total lines, the balance of an account
// without rows, and the page footer of the chosen height. The figures are
// those of the rows listed; when the period changed while the listing was
// printed, its end says so.
#include "ledger/tapjakso.h"

class Tietokanta;

struct TapJaksoPaperi {
    double alatunniste = 2.5;           // footer height (cm): 0, 1.5, 2, 2.5 or 3
    bool vainEkaOtsikko = false;        // the page header on the first page only
    bool sivunvaihtoTilienValissa = false;
};

// Starts the job (false when the printer choice is cancelled), prints and
// ends it. A failure ends the job and the run with its report (false).
bool TapJaksoPaperille(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& x,
                       const TapJaksoPaperi& paperi);
