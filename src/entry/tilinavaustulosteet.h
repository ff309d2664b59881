#pragma once
// The opening balances as a list: on paper (header, rows, totals and a
// footer with the page number) and TAB-separated on the clipboard. Both list
// the accounts whose opening debit or credit is not 0 and refuse with
// "Vain nollasaldoja. En tulosta." when there are none.
#include <QString>

class Tietokanta;

void TulostaTavaSaldotPaperille(Tietokanta& db);
void TulostaTavaSaldotLeikeTab(Tietokanta& db);
void TulostaTavaSaldoHeader(const QString& tietokanta);
void TulostaFooterTavaSld();
// The clipboard text of the list ("" when all balances are 0).
QString TavaSaldotLeikeTeksti(Tietokanta& db);
