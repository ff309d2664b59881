#pragma once
// The longer-number methods of adding VAT accounts for a new rate. For every
// account that carries an old rate of a grid row (the shared old-account rule
// of alvtilisaannot.h) a twin is made whose number is the old number followed
// by one digit:
//   - "Tapa 2": the old account stays; the longer number gets the new code
//     and name;
//   - the older "Tapa 1": the old record moves to the longer number with its
//     code, name and balances; a new account with the old number gets the new
//     code and name. The month balances are then recomputed from the journals
//     in the same transaction, so rows already posted on the old number count
//     for it at once.
// Both run in the change frame of tilikaudenmuutos.h; the caller has run the
// pre-check and asked its questions.
#include "taxaccount/alv255.h"

#include <QString>
#include <functional>
#include <vector>

struct AlvTilit5Valinnat {
    QString numero;              // the digit
    bool vanhaTapa = false;      // the older "Tapa 1"
    // Told of each account as it is appended (the window's lblInfo).
    std::function<void(const QString&)> info;
};

// The accounts added, or -1 when nothing was done (no grid rows, a rate
// that exists already, a refused or failed change).
int LisaaQopALVtilit5(const QString& qop, const std::vector<AlvKantaRivi>& rivit, const AlvTilit5Valinnat& valinnat);
