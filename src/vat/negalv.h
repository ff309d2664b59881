#pragma once
// The VAT of the years before 2010: the older monthly settlement (domestic
// rates and goods bought from other EU countries only: MA + k, YS, OA + k,
// YV), the run that the cost-centre split uses, the carried negative VAT of
// each journal (table `Neg_ALV` of the period database: `pvkno` the journal
// serial, `negalv` the carried amount as a positive number, one row per
// serial) and the lower-limit relief figures of "alvalara.oma".
#include <QString>
#include <array>

class Kirjanpitoistunto;

// Replaces gAlvRivit with the older settlement rows of the open journal.
void LaskeALVlaskelmanMukaiset(Kirjanpitoistunto& istunto, const QString& kustannuspaikka);
// Reads the open journal's settlement back or computes it; with `kysy` 0
// posts what was computed without asking (rows read back are never posted).
void TeeALVlaskelma(Kirjanpitoistunto& istunto, int kysy, const QString& kustannuspaikka);

// The carry stored for the journal before the open one (0 when none).
double NegAlvLue(Kirjanpitoistunto& istunto);
// Asks the previous month's negative VAT (again while negative; Cancel is
// 0), stores it for the previous journal and returns it.
double NegAlvLueKysy(Kirjanpitoistunto& istunto);
// Stores the carry of journal `pvkno` from the month's VAT figure: −figure
// when negative, else 0. Creates the table on the first store.
void NegAlvTallenna(Kirjanpitoistunto& istunto, int pvkno, double luku);

// Figures 315, 316 and 317 of the year from "alvalara.oma" of the company
// folder; zeros when the file or the year is missing, an empty figure 0.
std::array<double, 3> alv_ALValarajahuojennustieto(const QString& vuosi);
