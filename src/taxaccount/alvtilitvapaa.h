#pragma once
// The next-free-number method ("Tapa 3") of adding VAT accounts for a new
// rate: every account of an old rate gets a twin at the next free number
// after it inside the same account range of the statement frame, so the twin
// lands in the same statement row. The list is shown for confirmation and
// may be edited there; exactly the list's rows at OK are appended, together
// with the missing rate rows, in the change frame of tilikaudenmuutos.h.
#include "taxaccount/alv255.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct VapaaAlvTili {
    QString numero, alvtunnus, nimi;
    QVariant oletusdebet{}, oletuskredit{}, selitepakko{};
};

// Shows the list under the caption; may change it; false when cancelled.
using LisattavienVahvistus = std::function<bool(std::vector<VapaaAlvTili>& lista, const QString& otsikko)>;

// The accounts of `qop` to add by the frame file `runko` (rows loaded into
// gRunkoRivit). Empty with `ok` false when the method stops (a message was shown).
std::vector<VapaaAlvTili> VapaatAlvTilit(const QString& qop, const QString& runko, const std::vector<AlvKantaRivi>& rivit,
                                          bool& ok);

// The whole method. Returns the accounts appended, or -1 when nothing was written.
int LisaaQopALVtilit(const QString& qop, const QString& runko, const std::vector<AlvKantaRivi>& rivit,
                     const LisattavienVahvistus& vahvistus, const std::function<void(const QString&)>& info = {});
