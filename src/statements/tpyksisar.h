#pragma once
// A computed statement on paper in the single-column layout: one figure
// column per statement column; a row's own figure stands on the row's line
// and every group subtotal it carries on a line of its own, labelled with
// the group's text and gYhteensaSana. The print job is the caller's.
#include "statements/tprunko.h"
#include "statements/tpsivu.h"
#include "statements/tptaulukko.h"

// Zero rows removed (R may shrink), printed, then the balance check (not
// for cost-centre statements, which carry kustpOtsikko). A failure is logged
// and ends the job with what was printed.
void TpLukuineenYksisarPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);
// The same with one heading (the period's income-statement or balance-sheet
// heading) at the first number column.
void TpLukuineenYksisarPaperillePros(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);
// By-account statements showing only accounts with balances: a group whose
// accounts are all zero gets its total on the group heading's line.
void TpLukSaldYksisarPap(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k);
