#pragma once
// The account check: the cash account must not go below 0 at the opening or
// at any journal end; the withholding tax and social security paid in a month
// must equal what was withheld the month before; the VAT paid from the VAT
// payable account must equal the VAT computed two months before (less the
// negative VAT carried in `Neg_ALV`). Optionally the first months are held
// against the last journals of the previous period.
//
// Sums are bound queries over the journal tables; every comparison is made
// between amounts rounded to cents.
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <QStringList>

class Tietokanta;

struct Tarkistusasetukset {
    QString kassatili;
    QString epTili;
    QString sotuTili;
    QString alvTili;
    int tavaPvkoita = 0;   // A: opening-balance journals at the start
    int tpPvkoita = 0;     // E: year-end journals at the end
    QString edellinenKausi;  // the previous period's database, "" for none
    int edTpPvkoita = 0;   // P: year-end journals of the previous period
};

// The warning lines, in the order the checks make them. Throws Virhe when a
// database or table cannot be read.
QStringList TarkistaTiliSaldot(Tietokanta& db, const Tarkistusasetukset& a);

// A run's own warnings file in the company folder `tyoKansio`, of the work
// file kind "~tiltark.tmp" (tyotiedostot.h), made empty and owned.
OmaValiaikainen TilitarkistusTiedosto(const QString& tyoKansio);
// Runs the check on the open session and writes the warnings file (replaced
// whole, empty when all is well). Returns the warnings.
QStringList KirjoitaTilitarkistus(Tietokanta& db, const Tarkistusasetukset& a, const QString& tiedosto);
