#pragma once
// The sub-ledger lists on paper: the invoice lists with their account
// totals and the update list with short rules above the invoice balances,
// in the journal grid's columns (hidden columns neither printed nor given
// room), a header on every page and the page footer.
#include "payments/subledger/reskontra.h"

#include <functional>

// What the header shows of the sub-ledger window.
struct ReskontranOtsikkotiedot {
    QString tilit, tiedosto, eka, vika;
};

// Prints an invoice list ("alkava", "lisätty" or "päättävä"). The title is
// asked once when `otsikko` is empty; a refused title ends the printout
// quietly. `sivutili` tells whether a debit account belongs to the
// sub-ledger (the row counts in the DEBET total, else in KREDIT). False
// when nothing was printed.
bool TulostaReskontra(const std::vector<ReskontraRivi>& rivit, const QString& lista,
                      const ReskontranOtsikkotiedot& tiedot, QString& otsikko,
                      const std::function<bool(const QString&)>& sivutili);
// Prints the update list; its account total rows carry the totals.
bool TulostaPaivityslista(const std::vector<ReskontraRivi>& rivit, const ReskontranOtsikkotiedot& tiedot,
                          QString& otsikko);
