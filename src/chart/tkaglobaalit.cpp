/*
 * Gives the chart subsystem's shared variables their storage and start values.
 */
#include "chart/tkaglobaalit.h"

int gTilejaLisatty = 0;
QString gEtsintaPuoli;
QString gVelhoTilikarttaTiedosto;
QString gTarkistusOtsikko = QStringLiteral("Tilikartan ja tilinpäätösrungon tarkistustuloste");
