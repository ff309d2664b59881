/*
 * Defines the variables that the VAT routines share, with the functions that keep the settlement
 * rows and their separate count in step. Code that changes gAlvRivit directly must update
 * gAlvRivienMaara itself.
 */
#include "vat/alvglobaalit.h"

std::vector<AlvRivi> gAlvRivit;
int gAlvRivienMaara = 0;
std::array<float, 9> gAlvSarakeX{};

int gAlvRiviLisays = 0;
int gNettoRivitLisatty = 0;
int gNettoRiviLaskuri = 0;
int gNettoKirjausKesken = 0;
int gAlvRiviOdottaa = 0;
QString gAlvRivinTili;
double gAlvRivinSumma = 0;
int gAlvRiviDebet = 0;
int gSarakeJalkikasittely = 0;

std::vector<KausiveroPvk> gKausiveroPvkt;
int gAlvNippuAjo = 0;
int gAlvNippuLappuKpl = 1;

std::function<bool()> gAlvLaskelmaTositePaperille;

void TyhjennaAlvRivit()
{
    gAlvRivit.clear();
    gAlvRivienMaara = 0;
}

void LisaaAlvRivi(const AlvRivi& rivi)
{
    gAlvRivit.push_back(rivi);
    gAlvRivienMaara = int(gAlvRivit.size());
}

void AsetaAlvSarakkeet()
{
    // Positions do not rise with the index: 7 and 8 (4.0 and 12.5) lie between 2 and 3. Until this
    // runs, all are zero.
    gAlvSarakeX = {0.0f, 1.5f, 2.7f, 14.0f, 17.5f, 18.3f, 19.3f, 4.0f, 12.5f};
}
