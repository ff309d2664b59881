#pragma once
// The posting chain of a periodic VAT return: under each figure the chart
// accounts whose balances over the chosen journals make it up, with their
// number, VAT code, name and value.
#include "vatreturn/verokausi.h"

#include <QStringList>

class Tietokanta;

struct Kirjausketju {
    QStringList rivit;
    QStringList varoitukset;  // construction figures before the reverse charge
};
// The chain over gKausiveroPvkt with the accounts of the open chart `avoin`;
// `huojennus` are the relief figures 315-317 (zeros when not reported),
// `puhelin` the contact phone. Throws Virhe.
Kirjausketju KirjausketjunRivit(Tietokanta& avoin, const KausiveroKausi& kausi, const std::array<double, 3>& huojennus,
                                const QString& puhelin);

// Appends the chain of the calculation in progress to `polku` and opens the
// file with the desktop's program. A failure is reported (step 8803) and
// writes nothing. The first argument is not used.
void ALVlaskelmaLevylleErittely(const QString& tosno, const QString& polku);
