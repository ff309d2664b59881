#pragma once
// The user's own layout of a query result on paper: ten layout columns,
// each naming the field it shows (by name; a field may stand in several
// columns), its title (printed as it stands), its width and its code. The
// page geometry, codes, totals and page turns are the recordset writer's;
// "v", "o" and the codes not listed show numbers in the general form. The
// test printout stops after 17 records and prints the totals of those.
// A visible column with no field name keeps its space; with a summing code
// its total is zero. A field name the result lacks is a failure: the job
// ends and the failure is logged.
#include "platform/db/tietue.h"

#include <QString>

void se_RsOmaPaperille(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                       const QString& kentat, const QString& otsikot, const QString& leveydet,
                       const QString& koodit, const QString& tapa, int fonttikoko, const QString& fontti);
void se_RsOmaPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                              const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                              const QString& koodit);
