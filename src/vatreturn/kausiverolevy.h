#pragma once
// The periodic VAT return as a text file: the heading, the settlement
// voucher rows of a month, the period, every figure with its field code, the
// relief and cash-basis marks, the correction reason and the payment data.
#include "vatreturn/kausiverotiedot.h"

#include <QStringList>

// The lines after the heading and the voucher rows. `viitenumero` is the
// reference number of the payment lines.
QStringList KausiveroTekstiRivit(const KausiveroTiedot& t, const QString& viitenumero);

// Writes the return of the calculation in progress to `polku` (replacing
// it) with the options of the destination dialog and opens it with the
// desktop's program. A failure is reported (step 3803) and leaves no file
// opened; the old file stays as it was.
void ALVlaskelmaLevylle2010(const QString& tositenumero, const QString& polku);
