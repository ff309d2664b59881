/*
 * Holds the rows of the loaded frame and the names telling which frame they came from, with every
 * subscript checked against a bound that callers can move.
 */
#include "chart/runkorivi.h"

#include "platform/db/virhe.h"

RunkoRivit gRunkoRivit;
QString gRungonNimi;
QString gNaytetynRungonNimi;
QString gVelhoRunkoTiedosto;

RunkoRivit::RunkoRivit() { Mitoita(kRunkotiedostonRivit); }

RunkoRivi& RunkoRivit::operator[](int i)
{
    if (i < 1 || i > Ylaraja()) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Subscript out of range"));
    return rivit_[i];
}

const RunkoRivi& RunkoRivit::operator[](int i) const
{
    if (i < 1 || i > Ylaraja()) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Subscript out of range"));
    return rivit_[i];
}

void RunkoRivit::Mitoita(int ylaraja)
{
    rivit_.clear();
    // One element more than the bound, because index 0 exists but is refused by both operators.
    rivit_.resize(qMax(0, ylaraja) + 1);
}

void RunkoRivit::MitoitaSailyttaen(int ylaraja) { rivit_.resize(qMax(0, ylaraja) + 1); }
