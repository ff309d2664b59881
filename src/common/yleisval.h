#pragma once
// The small text and number readers of the journal's cells, used also by
// printouts, statements and documents.
#include <QString>

// The tolerant number reader: every blank and every "%" is dropped, every ","
// becomes ".", and the leading number of the rest is taken (a sign, digits,
// at most one decimal point; reading stops at the first other character).
// Nothing readable gives 0. "1 234,50" gives 1234.5, "12 %" 12 and
// "1.234,50" 1.234.
double yleisVal(const QString& teksti);
// The text without its trailing blanks (only the blank character counts).
QString IlmanLoppuTyhjia(const QString& teksti);
