#pragma once
// Money in whole cents: the one place where a euro amount becomes whole cents.
//
// The program sums money as 64-bit whole cents and formats it at the edge
// (SenttiTeksti). The step from a euro amount (a double, a text or a stored
// cell) to cents is made here and nowhere else: one function per rounding,
// named by it. The rounding is part of a figure: the same stored amounts
// can give another cent under another rounding, so a caller changes its
// rounding only together with the figure it prints.
//
// The roundings, told apart by the values (see the table test):
//
//                      1.005   2.675   -0.005   0.125   0.004999999999999999
//   SentitSuoraan        100     268       -1      13       0
//   SentitKaksDes        100     268       -1      13       1
//   Sentit_fe_KaksDes    101     268       -1      13       1
//   SentitRahatekstina   101     268       -1      13       1
//   SentitIntPyoristys   100     268        0      13       1   (-2.675: -267)
//   SentitTekstista      "1,005" 101, "2.675" 268, "-0,005" -1, "12,344" 1234,
//                        "-0" 0, "" 0, "abc" 0
//
// (1.005 is stored as 1.00499999…, 2.675 times 100 is exactly 267.5 in
// binary, and 0.004999999999999999 times 100 is just below a half.)
//
// - SentitSuoraan: the double times 100, halves away from zero on that binary
//   product. Used where an amount is summed as it is stored or computed:
//   the journal printouts' and listings' row sums (printouts, the account
//   transactions and year ledger, the search and extraction listings), the
//   audit-trail export, the journal row's stored double (pvkarvot), the VAT
//   statement, its balances, check, net posting and gross adjustment, the
//   VAT return's figures, posting chain and period figures, the tax
//   account's balances, payment slip, payroll support and VAT year, the
//   balance transfer of a new period, the statement account listing and
//   budget split, the profit calculation, the account transactions' opening
//   balance, the sub-ledger printout, SEPA control sums, the net/VAT split
//   of a gross amount and the search's amount condition.
// - SentitKaksDes: KaksDes first (halves away from zero on the scaled binary
//   value, adding the half in binary: a product just below a half rounds
//   up). Used by the balance routines and the chart's balance cells: the
//   month columns (saldot), a journal row's typed amount (pvkarvot), the
//   general ledger, balance list and account transactions, the
//   specifications and the fixed-asset schedule, the VAT check lists, the
//   cost-centre run and the bank barcode's amount.
// - Sentit_fe_KaksDes: fe_KaksDes first (the value's decimal form with 15
//   significant digits rounded, halves away from zero: 1.005 gives 101); a
//   value that is no number is logged as fe_KaksDes logs it and gives 0.
//   Used by the opening balances (tilinavaus) and their printouts, the
//   account check (tilitarkistus), the on-screen printout's column sums
//   (frmRuudulle), the quick search's sum, the TYVI VAT file and the equity
//   figures of the statement documents.
// - SentitRahatekstina: the decimal-form rounding of the money text
//   (RahaTeksti), the same figures as Sentit_fe_KaksDes; a value that is no
//   number throws Virhe 6 to the caller. Used by the changes of imported
//   rows (muutarivit).
// - SentitIntPyoristys: the floor of the scaled value plus a half, the half
//   added in binary, so a half cent goes up, toward zero for a negative
//   amount (the same figures as SentitKaksDes for amounts of 0 and more).
//   Used by the automatic net split and the VAT postings built on it
//   (IntPyoristys), the "alb" gross amount typed in a journal row
//   (solusaannot) and the broker CSV's currency conversions (valittajacsv).
//   ProsenttiSentteina and VeronOsuusSentteina round the same way a rate in
//   percent of an amount, scaled in the order the VAT check list and the
//   markka VAT statement have always used: amount × rate is already cents
//   (ProsenttiSentteina), and the VAT inside a gross amount is
//   100 × gross × rate / (100 + rate) cents (VeronOsuusSentteina).
// - SentitJakajina: whole cents counted in a divisor given in euros (1000
//   counts thousands), half away from zero; a divisor of whole cents divides
//   exactly in integers. Used by the management report's scaled figures
//   (johdonraportti).
// - SentitTekstista: a shown amount read exactly, digit by digit: blanks and
//   "%" skipped, a sign, whole digits, "," or "." and the decimals; a third
//   decimal rounds half away from zero and later ones are not looked at; the
//   reading stops at the first other character. Used by the statement grid
//   (TpTaulukko) and everything that reads its cells.
// - OsasentitSuoraan and SentitOsasenteista: payroll amounts carry four
//   decimals; they are kept in hundredths of a cent (plain rounding of the
//   double times 10000) and brought to cents half away from zero.
//
// A stored cell feeds any of them through SoluEuroina.
//
// In SQL. Every connection has SentitSuoraan(x), SentitKaksDes(x) and
// SentitIntPyoristys(x), the inline functions below called by the database layer, so a statement
// and the C++ beside it round alike by construction (Null gives Null, a
// value that is not finite 0, a text is read as the engine reads a number).
// No statement scales Summa by 100 itself: the engine's round() adds the half
// in binary, which is SentitKaksDes, not SentitSuoraan (0.004999999999999999).
// - SentitSuoraan(Summa): the VAT balances' marked rows of one account
//   (alvsaldot), as the same rows read in C++; the search's look-up of a
//   found row in the journal, against the found row's SentitSuoraan.
// - SentitKaksDes(Summa): the specifications' journal sums per account
//   (erittelyaineisto), with the balance routines' rounding.
// - SentitIntPyoristys(Summa): the rounding of every journal's amounts to
//   cents (pvkmuokkaus), a half cent up.
//
// Sums of stored euros rounded once. A check or total that adds up the
// stored amounts as they are sums the euros (SQL sum(Summa)) and rounds the
// sum once, so it agrees with the voucher difference in the status panel
// and tells apart what per-row cents would hide or make:
// - the debit-credit check (dkerot): the difference in euros, below 0.0001
//   counts as 0, shown through Sentit_fe_KaksDes. A voucher of 100,004
//   debit / 100,00 credit is listed "(0,00)"; one of 0,005 + 0,005 / 0,01
//   balances (per-row cents gave the opposite of both);
// - the account search's totals (haku): debit, credit, their difference and
//   all rows, each summed in euros and rounded once with Sentit_fe_KaksDes
//   (two rows of 50,005 total 100,01, not 100,02);
// - the project report (poiminta): an account's debit and credit sums with
//   Sentit_fe_KaksDes, a group's balance (debit sum minus credit sum)
//   with SentitKaksDes. The "Yhteensä" line adds the account figures as
//   printed, so it is the sum of the lines above it.
// The carry-forward of opening balances (tilinavaus) adds month columns and
// opening balances that are stored rounded to cents already, so its cents
// are the same figures as a sum of euros rounded once.
#include "common/kaksdes.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <cmath>

// A stored cell as a euro amount: Null, a text that is no number, and a value
// that is not finite all read as 0.
double SoluEuroina(const QVariant& solu);
// The same for a cell of a walk, read in place: a stored number without a
// value made of it.
class Lukija;
double SoluEuroina(const Lukija& l, int sarake);

// Inline so that the database layer's SQL functions of the same names are
// these very roundings.
inline qint64 SentitSuoraan(double euroa) { return std::llround(euroa * 100.0); }
inline qint64 SentitKaksDes(double euroa) { return std::llround(KaksDes(euroa) * 100.0); }
inline qint64 SentitIntPyoristys(double euroa) { return qint64(std::floor(euroa * 100.0 + 0.5)); }
inline qint64 ProsenttiSentteina(double euroa, double prosentti) { return qint64(std::floor(euroa * prosentti + 0.5)); }
inline qint64 VeronOsuusSentteina(double brutto, double prosentti)
{
    return qint64(std::floor(100.0 * brutto * prosentti / (100.0 + prosentti) + 0.5));
}
qint64 SentitJakajina(qint64 sentit, double jakaja);
qint64 Sentit_fe_KaksDes(double euroa);
qint64 SentitRahatekstina(double euroa);
qint64 SentitTekstista(const QString& teksti);

qint64 OsasentitSuoraan(double euroa);
qint64 SentitOsasenteista(qint64 osasentit);
