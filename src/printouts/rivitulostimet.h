#pragma once
// One journal row laid out like the journal grid, for the general ledgers:
// on paper, as a fixed-width line and as a delimited line, each in the
// standard layout (the row's columns with its accounts and one amount; the
// caller adds the sign) and in the debit-credit layout (the account columns
// left out, the amount in a debit or a credit column by whether the
// ledger's account is the row's debit or credit account).
//
// The row source is a journal row (`PvkRivi`, fields 0..10 in the journal's
// order) or nullptr for a source at its end: every column is then blank in
// every form. Visibility and widths come from the grid model. A row printer
// prints or returns exactly one row; headers, page breaks, totals, signs and
// line ends are the caller's.
#include "journal/pvkrivi.h"
#include "printouts/pvksarakkeet.h"

#include "platform/db/lukija.h"

#include <QChar>
#include <QString>


// The widths of the two amount columns of the debit-credit layout on paper,
// in column units: kP × W(Debet) / J + kP × 0.5 × W(Summa) / J (and the
// same with Kredit), halves to even, whatever is visible.
int DKDebetLeveys(const PvkSarakkeet& s);
int DKKreditLeveys(const PvkSarakkeet& s);

// ---- Paper (the pen's line is the caller's; the line is left open) ----
// Standard layout: the voucher number right-aligned at x0 (left margin +
// "MMMM"), columns 1..8 from x0 + "MM" in steps of n × u, the amount ending
// one "M" before the right margin.
void TulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi);
inline void VuodenPkTulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi)
{
    TulostaTositeriviPaperille(s, u, rivi);
}
// Debit-credit layout: columns 1..6, then the amount in the debit column when
// the account is the row's `Debet`, in the credit column when it is its
// `Kredit` (both when both).
void DKTulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi, const QString& tili);
inline void DKVuodenPkTulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi,
                                                 const QString& tili)
{
    DKTulostaTositeriviPaperille(s, u, rivi, tili);
}
// "Debet" and "Kredit" right-aligned at the ends of the two amount columns; ends the line.
void DKTulostaTositerivinOtsikko(const PvkSarakkeet& s, double u);

// ---- Fixed-width text ----
// Each visible column n = 2.1 × W / 200 characters and a blank; the amount
// right-aligned in n with no blank after it. A text too long keeps its first
// n characters; a figure too wide shows ">" and the tail that fits.
QString TulostaTositeriviRuudulle(const PvkSarakkeet& s, const PvkRivi* rivi);
// Where the visible columns 0..9 lie on a fixed-width line: each takes its
// width and a gap of `vali` blanks. `kiintea` when every visible width is at
// least 0 (the cells then never overlap and are written into place on a line
// of blanks).
struct TasaAsettelu {
    int leveys[10] = {};
    int alku[10] = {};
    int pituus = 0;
    bool kiintea = true;
};
TasaAsettelu PvkTasaAsettelu(const PvkSarakkeet& s, int vali = 1);
// Field `kentta` (0..8, not the amount) of a walk's row, its value in column
// `sarake`, as w characters and a blank appended to `rivi` (nothing more for
// a width below 0, where a Null cell takes back w + 1 characters). A text or
// an integer is placed from its stored bytes (an integer's text is its
// decimal figure, as its value shows it); any other value goes through its
// value, as the row of values shows it. The voucher number (field 0) is a
// figure: right-aligned, one too wide shows ">" and the tail that fits.
void LisaaPvkSolu(QString& rivi, const Lukija& l, int sarake, int kentta, Lukija::Laji laji, int w);
// The same cell written into its place `p` on a line of blanks (a fixed
// layout): plain ASCII texts and integers that fit go straight in; anything
// else is made as above in `pala` and copied in.
void KirjoitaPvkSolu(QChar* p, QString& pala, const Lukija& l, int sarake, int kentta, Lukija::Laji laji, int w);
// The line of TulostaTositeriviRuudulle appended to `r`, the fields read
// straight from a walk whose columns from `ensimmainen` on are the journal's
// fields in PvkKenttaNimet order, written into place (KirjoitaPvkSolu).
// Returns false (and appends nothing more) where the line could not be made.
// `a` is the columns' PvkTasaAsettelu.
bool LisaaTositeriviRuudulle(QString& r, const PvkSarakkeet& s, const TasaAsettelu& a, const Lukija& l,
                             int ensimmainen);
inline QString TulostaTositeriviRuudulleApuRs(const PvkSarakkeet& s, const PvkRivi* rivi)
{
    return TulostaTositeriviRuudulle(s, rivi);
}

// ---- Delimited text ----
// A separator, then each visible field quoted (quote "'" unless TAB) and
// followed by the separator, then the amount as clipboard text (decimal sign
// `desi`) without a separator after it. With an account: the debit-credit
// layout (fields 0..6, the amount in the debit field, or after one more
// separator in the credit field; both when both).
QString TulostaTositeriviLevylleErottimella(const PvkSarakkeet& s, const PvkRivi* rivi, const QString& erotin,
                                           const QString& tili, QChar desi);
// The heading line of the debit-credit rows: an empty field per field of the
// row before the amounts, then "Debet" and "Kredit".
QString DKTositerivinOtsikkoErottimella(const PvkSarakkeet& s, const QString& erotin);
