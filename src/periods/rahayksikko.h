#pragma once
// The currency unit of a period: the field `Rahayksikkö` of `OmatTiedot`
// ("mk", "EURO" or empty) and the one mark/euro factor of the program.
class Tietokanta;

// Adds `Rahayksikkö` TEXT(255) to `OmatTiedot` of the open period database
// (gTilikausiTietokanta) when no field name begins with "Rahayksikk";
// changes nothing otherwise. Failures are reported (step 7240).
void VarmistaRakayksikkoKentta();
// The same on an open connection; throws Virhe.
void VarmistaRakayksikkoKentta(Tietokanta& db);

// The number of marks in one euro, 5.94573; sets gEuroKerroin when it is 0
// and never changes a factor already set.
double fe_Muuntokerroin();
