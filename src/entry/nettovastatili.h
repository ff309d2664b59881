#pragma once
// Net entry against a counter account: a row keyed gross between an account
// coded AON/AMN + rate code and an ordinary account becomes three rows of
// the voucher — the counter account with the gross amount, the net-coded
// account with the net amount and the VAT account (OA/MA + rate code) with
// the VAT. Only at the journal's end, and only while "netto.oma" allows it.
#include "journal/pvkrivi.h"

#include <QString>

class Kirjanpitoistunto;

struct NettoJako {
    double netto = 0, vero = 0;
};
// n = KaksDes(g / (1 + p / 100)), v = g − n in whole cents.
NettoJako JaaBrutto(double brutto, double prosentti);

// The stored row `avain` is rewritten as the counter row and the net and VAT
// rows are appended, all in one transaction with their balance changes.
// False when nothing was done: not at the end, the split is off, not exactly
// one side net-coded, or (with a message naming it) the rate or the VAT
// account missing; the row then stays as keyed.
bool NettoVastatilinKanssa(Kirjanpitoistunto& istunto, qint64 avain);
