#pragma once
// Zero-row removal and the balance sheet first, on a run's frame copy and
// grid. The frame divides at its first "nollaus" row into the income
// statement and the balance sheet.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QSet>
#include <QString>

class Tietokanta;

struct TpNollaAsetukset {
    bool tulostaNollarivit = false;   // "nollariv.oma": print zero rows
    bool nollatulosTaseeseen = false; // chkNollatulosTaseeseen
    bool taseEnsin = false;           // chkTaseEnsin
    // The balance-sheet breakdown (tase-erittely) mode: accounts whose Oletusdebet is not empty.
    const QSet<QString>* erittelytilit = nullptr;
};
// The company's saved choices.
TpNollaAsetukset TpNollaAsetuksetTiedostoista();
// The accounts of the chart with a balance-sheet breakdown code in Oletusdebet.
QSet<QString> ErittelyTilit(Tietokanta& db);

// Removes the rows whose figures are zero in every block (and headings with
// nothing non-zero beneath them; group totals move up), unless zero rows are
// printed; rows whose text ends with "#" always stay. Then reorders with
// KaannaTaseEnsin. R is lowered by the rows removed and set by the reordering.
void PoistaNollarivitTP(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B, const TpNollaAsetukset& a);
// The balance sheet before the income statement (taseEnsin), or the income
// statement or the balance sheet alone (gVainTsl, gVainTase). A frame
// without "nollaus" keeps its order.
void KaannaTaseEnsin(TpRunko& runko, TpTaulukko& taulukko, int& R, bool taseEnsin);
// The last row to print: trailing empty rows and one closing "nollaus" or
// "sivunvaihto" row left out.
int MaxRivejaVainTaseTsl(const TpRunko& runko, int R);
