#pragma once
// The figures of a statement of several periods: one block per period
// column computed by the engine from that period's database, then the
// comparison columns from the blocks their A and B name. Blocks stand in
// the order numbers the user gave the columns (1 = leftmost).
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"
#include "statements/tpvertailusarakkeet.h"

#include <QString>
#include <vector>

struct TpVertailuKausi {
    QString polku;       // the period database
    int kk1 = 0, kk2 = 0;  // list positions: 0 the opening balances, k the k-th journal
    int jarjestys = 0;   // block number
};

struct TpVertailuSarake {
    TpVertailuTyyppi tyyppi = TpVertailuTyyppi::Ei;
    int A = 0, B = 0;    // block numbers
    int jarjestys = 0;   // block number
};

// Dimensions the grid for the highest block number and computes the period
// blocks, then the comparison columns in the order given (so a comparison
// may read an earlier comparison). Each database is opened read only on its
// own connection. "A vastarahassa" converts with the currency of the period
// whose block is A. Returns false when a step failed; it has been shown or
// logged (step 350).
bool LaskeTpVertailuLohkot(TpRunko& runko, const std::vector<TpVertailuKausi>& kaudet,
                           const std::vector<TpVertailuSarake>& vertailut, TpTaulukko& t);

// The currency of a period database: `Rahayksikkö` of `OmatTiedot`, empty
// when the field is missing or Null.
QString TpKaudenRahayksikko(const QString& polku);

class TpTiliLuettelo;

// The run's by-account frame: after every row whose account field begins
// with a number other than zero, one row per listed account in that field,
// in list order: one star more than the row, "number   name", the account
// as its own range and the row's type. Other rows are copied as they are.
TpRunko TpLaajennaTileittain(const TpRunko& runko, const TpTiliLuettelo& tilit);
