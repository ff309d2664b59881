#pragma once
// The balance-sheet breakdowns account by account in one text file, in
// fixed width for a word processor or delimited by TAB or ";" for a
// spreadsheet. Each account's code in the chart says what is written: "S"
// the closing balance, "T" the opening balance, every row of every journal
// and the closing balance, "2" the rows of the two latest journals and the
// closing balance, "Y" opening, additions, reductions and closing. The file
// is Windows-1252 with CR LF lines and replaces the old one only when
// complete.
#include "documents/erittelyaineisto.h"
#include "printouts/pvksarakkeet.h"

#include <QString>

class Tekstikirjoittaja;

enum class ErittelyTulos { Kirjoitettu, Peruttu, Epaonnistui };

// The frame of a breakdown: the period's default frame when `alaKysy`
// is set and the file exists, else the user's choice. Empty when cancelled.
QString ErittelynRunko(bool alaKysy);

// The frame file read and expanded by account (Virhe when too large).
TpRunko ErittelynLaajaRunko(Tietokanta& db, const QString& runkotiedosto);

// The amount texts of the two forms.
QString ErittelySummaTasa(qint64 sentit);
QString ErittelySummaTab(qint64 sentit, QChar desimaali);

// The output settings of one run.
struct ErittelyMuoto {
    bool tab = false;
    int erotinkoodi = 0;  // 2: ";", otherwise TAB
    QChar desimaali = QLatin1Char(',');
    PvkSarakkeet sarakkeet;
};

// Writes every coded account's block of the one-by-one breakdowns.
void KirjoitaErittelytYksitellen(Tekstikirjoittaja& f, const ErittelyAineisto& a, const TpRunko& runko,
                                 const ErittelyMuoto& m);

// The two runs from the frame choice to the file in place. A failure is
// reported (steps 4444 and 4445) and keeps the old file.
ErittelyTulos TaseErittelyYksitellen(const QString& polku, bool alaKysy);
ErittelyTulos TaseErittelyYksitellenTab(const QString& polku, int erotinkoodi, bool alaKysy);
