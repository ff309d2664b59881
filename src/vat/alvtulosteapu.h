#pragma once
// Page pieces of the VAT vouchers and the VAT check on paper: texts placed
// by their left or right end on the current line, rules, and the numbered
// footer the three printouts share. Positions are centimetres; the print
// position's y is left where it is unless a routine says otherwise.
#include <QString>

// The height of "dq" in the printer's current font.
double AlvTH();
// The text with its left end at x (the position moves to its right end).
void AlvVasen(double x, const QString& teksti);
// The text with its right end at x.
void AlvOikea(double x, const QString& teksti);
// A rule at the current y.
void AlvViiva(double x1 = 1.5, double x2 = 19.3);
// The footer: size from "txtSivunumero" (14 when not set), bold, underline
// and strike-through off; a rule at the printable height less
// `alaReunasta`; one print line down and `nosto` up; "- n -" (empty when
// page numbers are off) centred between 1.5 and 19.3; italic off and the
// size back.
void AlvAlatunniste(double alaReunasta, double nosto = 0);
// "Päiväkirja" at 1.5 and "= " with the journal's name (the table name
// without its six-character prefix) at 5.5.
void AlvPaivakirjaRivi(const QString& taulu);
