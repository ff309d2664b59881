#pragma once
// The month summary of a periodic VAT return: every figure over the chosen
// journals and under it one line per journal with that journal's share,
// oldest first, each computed from the journal's own period and chart.
#include "vatreturn/verokausi.h"

#include <QStringList>
#include <vector>

class Tietokanta;

// The summary's lines; `vanhinEnsin` are the chosen journals oldest first,
// the totals are taken over gKausiveroPvkt with the open chart `avoin`.
// Each journal's period is opened once. Throws Virhe.
QStringList YhteenlaskunRivit(Tietokanta& avoin, const KausiveroKausi& kausi, const std::vector<KausiveroPvk>& vanhinEnsin);

// The run's own "~alvyhtl-<tail>.tmp" of the company folder for the calculation in progress,
// shown in the text viewer. A failure is reported (step 8432) and shows nothing.
void ALVyhteenlaskuLevylle2010();
