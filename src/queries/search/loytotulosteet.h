#pragma once
// The found rows on paper and as TAB text on the clipboard: a header that
// describes the search, the rows in the columns and widths the found-rows
// grid took over from the journal grid, and the debit total, the credit
// total and the row count. Rows without an amount are neither output nor
// counted; a side that is empty or "****" adds nothing to its total.
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <functional>

class Tietokanta;

// What the header says of the search.
struct LoydonKuvaus {
    QString lahde;       // "etsi", "koko tilikaudesta", "kaikista tilikausista", "tilin tapahtumat"
    QString yritys;      // company name
    QString tietokanta;  // the open period's file
    QString taulu;       // the open journal
    QString kentta;      // the first column as the search dialog shows it
    QString teksti;      // the first text as typed
};

// The clipboard lines in order; `lisaa` answers false when no more fit.
void LoytoLeikeRivit(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k, QChar desimaali,
                     const std::function<bool(const QString&)>& lisaa);
bool LoytoLeikeTab(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k);
// Starts and ends its own job under the heading `otsikko`; false when nothing was printed.
bool LoytoPaperille(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k, const QString& otsikko);
