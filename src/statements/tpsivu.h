#pragma once
// The page frame every statement printout on paper shares: the page-number
// footer, the top-right block and the page title at the top of each page,
// the column-heading lines and the page-break test.
//
// Positions are in centimetres on Printer(); TH is the height of "dq" in
// the font in force.
#include "statements/tpasettelu.h"

#include <QString>
#include <optional>
#include <vector>

// The column headings of a statement: for each printed position 1..B its
// income-statement and balance-sheet heading (or none), and the choices of
// the dialog that made it. The single-period form has kind 0 and takes
// gTslOtsikko / gTaseOtsikko.
struct TpSarakeotsikot {
    struct Otsikot {
        bool kaytossa = false;
        QString tsl, tase;
    };
    int laji = 0;                  // 0: one period
    std::vector<Otsikot> paikat;   // index p - 1
    bool vainTsl = false;          // the comparison prints only the income statement
    bool vainTase = false;         // only the balance sheet: its headings throughout
    bool yksisarainen = false;     // the single-column layout was chosen
    bool consolas = false;         // the fixed-width text goes to an RTF document
    QString rtfPolku;
    QString kustpOtsikko;          // an extra heading line over the columns
    // A cost-centre statement: a centre's rows are one side of vouchers, so
    // its balance sheet never balances and the renderers make no balance check.
    bool kustannuspaikat = false;
    bool taseEnsin = false;        // balance sheet first
    std::vector<Otsikot> pros;     // the four columns of the percentage comparison

    // The single-period form with the saved balance-sheet-first choice and
    // the balance-sheet-only flag in force.
    static TpSarakeotsikot Yksikausi();
    // The heading at position p (1..) for section count n; empty when none.
    QString Otsikko(int p, int n) const;
    bool OnPaikka(int p) const { return p >= 1 && p <= int(paikat.size()) && paikat[size_t(p - 1)].kaytossa; }
};

// The heading-set rule: true when the balance-sheet headings stand over the
// columns at section count n (rows of type "===..." or "tase alkaa" up to
// and including the current one).
bool TpTaseenOtsikot(int n, bool taseEnsin);
// Counts row type t into the section counter.
bool TpLaskeeOsion(const QString& tyyppi);

// Page numbers: the first page's number, or nullopt when "sivunume.oma" is
// not "kyllä" (1 in the month-end run; "sivualku.oma" read as a whole
// number, 0 when empty or missing).
std::optional<int> TpEnsimmainenSivu();
QString SivunumeroTiedosto();   // "sivunume.oma"
QString SivualkuTiedosto();     // "sivualku.oma"

// What the heading lines and page headers print with.
struct TpSivukehys {
    TpAsettelu asettelu;
    TpSarakeotsikot otsikot;
    int L = 0;
    int B = 1;
    double X(int i) const { return asettelu.x.at(size_t(i)); }
};

// The page frame; leaves y at the body start (multi: 1.5 for B < 3, else 1.0;
// single: 1.5 for B < 4, else 1.0).
void TpHeaderMonisarPaperille(const TpSivukehys& k);
void TpHeaderYksisarPaperille(const TpSivukehys& k);
// A new page with the multi-column frame when y passed ScaleHeight - 1.
bool SivunvaihdonTsekkaus(const TpSivukehys& k);
// Heading lines at the current y (y unchanged).
void TpHeaderMonisarOtsikot(const TpSivukehys& k, int n);
void TpHeaderYksisarOtsikot(const TpSivukehys& k, int n);
// The percentage comparison: the four headings of `otsikot.pros`, each over
// its column (single-column layout: the figure columns L + 1 ... L + 4;
// multi-column form: c, c + (L - 1), ...); without them one heading
// (gTslOtsikko / gTaseOtsikko) at column c.
void TpHeaderYksisarOtsikotPros(const TpSivukehys& k, int c, int n);
void TpHeaderMoOtsPros(const TpSivukehys& k, int c, int n);
// The height of "dq" in the current font.
double TpTH();
