/*
 * Defines the journal globals with their starting values: the flags lowered, the debit-credit
 * difference shown, missing accounts reported rather than collected.
 */
#include "journal/pvkglobaalit.h"

long gSeuraavaTosno = 0;
QString gEdellinenPvm;
QString gUusiPvkTaulu;
QString gAvattavaPvkTaulu;
int gPvkLapikaynti = 0;
int gPvkGridiAlustuu = 0;
double gDKero = 0;
int gDKeroNaytto = -1;
QString gPuuttuvatTilit;
QString gPuuttuvatTilitNimet;
QString gPuuttuvatKerataan = QStringLiteral("False");
int gVerkkotilioteLiitetaan = 0;
int gSaldoLisaysOdottaa = 0;
QString gVelhoAvaus;
int gAanimerkki = 0;
