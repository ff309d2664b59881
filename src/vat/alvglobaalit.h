#pragma once
// The shared state of the VAT postings: the settlement rows of the last run,
// the column positions of the settlement voucher printout, the hand-over
// flags between the journal grid's handlers and the net-entry routines, the
// journals of a tax period, and the hooks that higher layers set.
//
// Integer flags hold -1 for set and 0 for clear.
#include <QString>
#include <array>
#include <functional>
#include <vector>

// One settlement row before it is posted; every field is text. `Summa` is a
// non-negative amount in the grouped form "1 234,56".
struct AlvRivi {
    QString Tositenumero;
    QString Paivamaara;
    QString Tositelaji;
    QString Kustannuspaikka;
    QString Selite1;
    QString Debet;
    QString Kredit;
    QString Summa;
};

// The settlement rows of the last run. Row n (counted from 1, as the
// printouts number them) is gAlvRivit[n - 1]; gAlvRivienMaara equals
// gAlvRivit.size() after every routine of this layer.
extern std::vector<AlvRivi> gAlvRivit;
extern int gAlvRivienMaara;
// Empties the list (gAlvRivienMaara = 0).
void TyhjennaAlvRivit();
// Appends one row and counts it.
void LisaaAlvRivi(const AlvRivi& rivi);

// x positions (cm) of the settlement voucher's columns, indexes 1..8 (0 unused).
extern std::array<float, 9> gAlvSarakeX;
// The positions the settlement voucher is printed with.
void AsetaAlvSarakkeet();

// Automatic split at the journal end.
extern int gAlvRiviLisays;      // -1 while the split writes its rows
extern int gNettoRivitLisatty;  // -1 from a split going ahead to its closing steps
extern int gNettoRiviLaskuri;   // row-change events counted by the grid meanwhile
extern int gNettoKirjausKesken; // -1 until the grid has placed the cursor column
// Amount language "alv"/"alp" and the net marking.
extern int gAlvRiviOdottaa;     // -1 when a VAT row is due
extern QString gAlvRivinTili;   // its VAT account
extern double gAlvRivinSumma;   // its amount
extern int gAlvRiviDebet;       // -1 debit side, 0 credit side
extern int gSarakeJalkikasittely; // -1 when the amount cell carried the net marking

// One journal of a tax period: the period database's bare file name in the
// company folder, the journal table and the journal's name. The journal
// choice of the VAT returns fills the list in selection order; the period
// balance queries read it.
struct KausiveroPvk {
    QString tiedosto;
    QString taulukko;
    QString kuukausi;
};
extern std::vector<KausiveroPvk> gKausiveroPvkt;

// The VAT batch run: -1 while it prints; the copies of the payment slip it asks.
extern int gAlvNippuAjo;
extern int gAlvNippuLappuKpl;

// Hooks of higher layers.
// Prints the settlement voucher from gAlvRivit at gAlvSarakeX; false when
// the print job was refused. Unset: the print question is not asked.
extern std::function<bool()> gAlvLaskelmaTositePaperille;
