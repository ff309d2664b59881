#pragma once
// Reading a bank statement file into the open journal: the company's
// tables and the DOS setting, the reader, one posting, and the typed
// bank accounts stored after it.
#include "imports/tito.h"

class Kirjanpitoistunto;

// The start of numbering from the open journal: the last row's type, and
// the number of the last row that is not empty (none in an empty journal).
TitoLahto TitoLahtoPaivakirjasta(Kirjanpitoistunto& istunto);

// Reads `polku` with the choices `v` (its code page, currency and field
// sizes are taken from the company and the open journal) and posts the rows
// in one transaction with the month columns recomputed. A file that cannot
// be read or has a bad record throws Virhe naming the line, and nothing is
// written, not even the bank-account table. The accounts the user typed are
// stored in "titopank.oma" after the posting. The journal then stands on
// its last row. `vaihe` follows the step reached: 9 the start, the reader's
// steps, 24 the posting.
TitoLuku TuoTito(Kirjanpitoistunto& istunto, const QString& polku, TitoValinnat v, const TitoKysyja& kysy,
                 int* vaihe = nullptr);
