#pragma once
// A printout that reads the period in several reads (short slices, an index
// per account, the chart apart from the rows) shows each row as the read that
// met it found it. When a commit reaches the file meanwhile (another
// workstation's save, or this one's while a worker prints), the printout may
// show rows of two moments. Its figures are still those of the rows it shows;
// its end says that the period changed while it was made, so the reader knows
// to print it again for one moment.
#include "platform/db/tiedostoversio.h"

#include <QString>

class Tietokanta;
class Tulostin;

class TulosteenLahtotila {
public:
    // Taken before the printout's first read, outside any transaction.
    explicit TulosteenLahtotila(Tietokanta& db);
    // True when a commit reached the file since (asked after the last read).
    bool Muuttunut() const;

private:
    Tietokanta& db_;
    Tiedostoleima alku_;
};

// The closing line of such a printout (through the printout dictionary).
QString MuuttuiKeskenTeksti();
// Prints that line on paper from the print position's line at `vasen`,
// broken between words into lines that end before `oikea` (cm); the print
// position is on the line after it.
void TulostaMuuttuiKesken(Tulostin& p, double vasen, double oikea);
