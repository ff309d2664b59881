#pragma once
// The report writer with rule rows: the recordset writer for listings whose
// rows mix texts, right-aligned figures and separator lines (the journal
// with account names). Lists, header, footer, page turns, totals and
// closing lines are those of se_RsPaperille, with three differences:
// - a visible column after a right-aligned one ("o", "y", "r", "0.00", ".",
//   "0.0", "0") starts 0.3 cm further right (hidden columns passed over),
//   in the titles, the rows and the totals alike;
// - a cell beginning "-----" is drawn as a line across its column at the
//   row's top, and such a row is 0.2 × T high;
// - "0.00##" is not known: it prints as "v".
#include "platform/db/tietue.h"

#include <QString>

void se_RsPaperilleQopEriPvk(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                             const QString& otsikko3, const QString& loppu1, const QString& loppu2,
                             const QString& loppu3, const QString& otsikot, QString& leveydet, QString& koodit,
                             const QString& eiVaikutusta, int fonttikoko, const QString& fontti,
                             bool hiljaa = false);
// Its page header: the company line always, the titles at the shifted places.
void se_RsPaperilleOtsikkoQopEriPvk(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                    const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                    const QString& koodit);
