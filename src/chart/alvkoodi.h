#pragma once
// The VAT-code check that every writer of `ALVtunnus` uses, and the blank
// filler of the fixed-width listings.
//
// A VAT code is empty (blanks only), one of the 24 fixed codes, or "MA"/"OA"
// or one of twelve three-letter prefixes followed by a rate code (`Koodi`)
// of the VAT rate table `ALVkannat` of the chart's own database. Callers
// upper-case the code before they ask; the prefixes are read from the
// untrimmed code, so a leading blank is refused.
#include <QString>

class Tietokanta;

// "" when the code may be stored, else the message for the user. A failure
// of the check (no `ALVkannat`, a broken database) is reported and refuses
// the code.
QString ALVkoodinVirheet(Tietokanta& db, const QString& koodi);
// The same against the open period.
QString ALVkoodinVirheet(const QString& koodi);

// n blanks; "" for n of 0 or less.
QString Tyhjia(int n);
