#pragma once
// Labels for paper vouchers: one label per journal row of a range of voucher
// numbers (optionally of one type) on an A4 sheet of labels across × down,
// filled row by row.
#include <QString>

class Kirjanpitoistunto;

struct TarraValinta {
    qint64 alku = 0;
    qint64 loppu = 0;
    QString laji;  // empty: every type
    double yla = 0, ala = 0, vasen = 0, oikea = 0;  // sheet margins, cm
    int vierekkain = 3;
    int allekkain = 8;
};

// Prints the labels of the selection (step 34). An empty selection says
// "Ei tulostettavia rivejä." and a count below 1 "Tarroja vierekkäin ja
// allekkain on oltava vähintään 1.", both before the printer choice.
// True when printed.
bool TositetarratPaperille(Kirjanpitoistunto& istunto, const TarraValinta& v);

// The journal window's item: shows formTositetarrat (step 1330).
void menuTositetarrat();
