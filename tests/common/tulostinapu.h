#pragma once
// The recording printer for tests whose files also use the interaction
// interface (the two headers cannot meet in one file).
#include <QStringList>

void AsetaTestitallennin();
void PalautaTulostimet();
// The lines of every page of the jobs ended, in order.
QStringList TallennetutRivit();
int TallennetutSivut();
