#pragma once
// The management report's bar graphs: each month's turnover (the first
// "vertailusumma" row) and result (the first "laske voitto/tappio" row) of
// the open period in the two graph windows.
#include "statements/tpgraafit.h"

// Point m (1..N) labelled by the month's whole label, its value from column
// m x (L - 1) of the row. Each graph takes the first row of its own type; a
// graph whose row is missing stays empty.
TpGraafiSarjat JohdonGraafiPisteet(const TpRunko& runko, const TpTaulukko& t, int R, int L, int N,
                                   const QStringList& nimet);

// Shows both graphs when the graphs option is on and N is at least 2.
// Failures are logged (step 363); the report already made stands.
void TpJohdonGraafit(const TpRunko& runko, const TpTaulukko& t, int R, int L, int N, const QStringList& nimet);
