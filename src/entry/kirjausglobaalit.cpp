/*
 * Defines the variables declared in the two journal headers. The numbers start at 0, the lowered
 * state, and the texts start empty.
 */
#include "entry/kirjausglobaalit.h"

int gPvkAuki = 0;
int gValiinTila = 0;
int gSaldoseurantaTauolla = 0;
int gSaldoseurantaPaivittyy = 0;
int gDebetGridiLatautuu = 0;
int gKreditGridiLatautuu = 0;
QString gTapahtumaTili;
QString gReskontraLaji;
QString gTapahtumaPaneeli;

#include "entry/kirjausliput.h"

int gPvkKasittelyKesken = 0;
int gPvkCtrlV = 0;
int gPvkSiirtoOhitetaan = 0;
int gPvkNappainPainettu = 0;
int gPvkAltValinta = 0;
int gPvkVaihtoCtrlJ = 0;
int gPvkMerkki30 = 0;
QString gVanhaTositelaji;
