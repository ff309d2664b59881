#pragma once
// The company's VAT posting settings, written by the VAT option windows:
//   "netto.oma"     first line "0": the net-entry split is off; anything else on
//   "nettosel.oma"  first line "tilinnimi": the split's rows take the account
//                   name as explanation; anything else the carried explanation
//   "alvtlaji.oma"  key txtTositelaji: the voucher type of program-made VAT rows
// A missing file gives the default.
#include <QString>

class Kirjanpitoistunto;

bool NettokirjausPaalla();
bool NettoSeliteTilinnimi();
// The voucher type of program-made VAT rows, cut to the width of the open
// journal's `Tositelaji`.
QString ALVtositelaji(Kirjanpitoistunto& istunto);

// The declared width of a text field of the open journal (0 when it has none).
int PvkKentanLeveys(Kirjanpitoistunto& istunto, const QString& kentta);
// The text cut to the width of the open journal's field.
QString LeikkaaKenttaan(Kirjanpitoistunto& istunto, const QString& kentta, const QString& teksti);
