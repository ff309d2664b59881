#pragma once
// The voucher rows under an account in the balance-sheet breakdowns:
// each journal row that posts to the account as one line, its amount signed
// from the account's side (debit +, credit −). A row with the account on
// both sides gives two lines, first + then −. Only the columns that the
// journal grid shows are written, in the order number, date, Selite1,
// amount, then the trailing group type, cost centre, invoice, Selite2.
#include "journal/pvkrivi.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <vector>

class Tekstikirjoittaja;

// One fixed-width line (8/10/29/15, trailing 4/8/4/29, one blank after each
// column). The trailing group comes only when the cost centre, the invoice
// number or Selite2 holds something. An amount wider than its column takes
// the overflow mark.
QString ErittelyriviTasa(const PvkRivi& rivi, qint64 sentit, const PvkSarakkeet& sarakkeet);

// The fixed-width lines of `rivit` (rows of one journal in stored order).
void TaseErittelynTositerivitLevylleTasa(Tekstikirjoittaja& f, const std::vector<PvkRivi>& rivit,
                                         const QString& tili, const PvkSarakkeet& sarakkeet);

// The delimited form: every shown field followed by the separator (";" for
// code 2, otherwise TAB), the amount as clipboard amount text with the given
// decimal sign. `pitkatase`: three separators before every line. A row
// without a voucher number stops the listing with a message naming the last
// voucher read; false then.
bool TaseErittelynTositerivitLevylleTab(Tekstikirjoittaja& f, const std::vector<PvkRivi>& rivit, const QString& tili,
                                        bool pitkatase, int erotinkoodi, const PvkSarakkeet& sarakkeet,
                                        QChar desimaali);

// The separator of a code: ";" for 2, otherwise TAB.
QChar ErittelynErotin(int erotinkoodi);
// The message of a row without a voucher number after voucher `nro` of type `laji`.
QString TyhjaTositeriviViesti(const QString& nro, const QString& laji);
