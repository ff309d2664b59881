#include "chart/tkaglobaalit.h"

int gTilejaLisatty = 0;
QString gEtsintaPuoli;
QString gVelhoTilikarttaTiedosto;
QString gVelhoTilikartta;
int gVaiheittain = 0;
QString gTarkistusOtsikko = QStringLiteral("Tilikartan ja tilinpäätösrungon tarkistustuloste");
