#pragma once
// The check list for moving accounts from the 10 % VAT rate to 14 %: for
// every account coded "…N10…" or "…B10…" the 14 % twin (code's first three
// characters + "14", name with every "10" as "14"), the accounts without one,
// the missing MA14/OA14 accounts, and in the journal window's variant the
// 14 % accounts. It changes nothing.
#include <QString>

class Tietokanta;

// The text of the list over the chart of `db` (stored order); `polku` is
// named in its first line; empty when the chart has no accounts.
QString Alv1014Teksti(Tietokanta& db, const QString& polku, bool paivakirjaversio);

// Writes "~ALV10tilit.txt" into the company folder, shows it in the text
// viewer and copies it to the clipboard; the journal window's variant
// reports its failure as "formKirjaus" (202412062), the panels' as "kirjaus"
// (20241207).
void mnuRaportoiALV1014_Click();
void qo_RaportoiALV1014_Click();
