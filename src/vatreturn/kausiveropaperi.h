#pragma once
// The periodic VAT return on paper: the figures of the return under the
// calculation's heading, then the data for paying the tax with the virtual
// bank bar code, and on request the payer message as a text file. The
// caller ends the print job.
#include <QString>

// Prints the return of the calculation in progress with the options of the
// destination dialog. A cancelled printer choice prints nothing and writes
// no message; a failure is reported (step 3804) and ends the job.
void TulostaALVlaskelma2010(const QString& tositenumero);
// The payer message is shown from a work file of the run's own in the
// company folder ("~ALV-viesti-<tail>.tmp"; its first line names the period).
