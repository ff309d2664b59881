#pragma once
// The whole-period journal on paper, and the page header it shares with the
// journal of chosen months.
#include "printouts/pvkpaperille.h"

#include <QString>

class Kirjanpitoistunto;

// The page header: title, company, period, database, the column headings
// (the company's order or grid order). Failure ends the job (step 9589 / 83).
void KokoVuodenPvknHeader(const PvkPaperiAsettelu& a);
void VuodenPvknHeader(const PvkPaperiAsettelu& a, const QString& kuusta, const QString& kuuhun);

// Starts the job (nothing is built when it is cancelled), prints every
// journal of the period and ends the job. False when nothing was printed or
// it failed (step 99).
bool KokoVuodenPvkPaperille();
bool KokoVuodenPvkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s);
