#pragma once
// Net entry: an account coded AMN + k (sales) or AON + k (purchases) is keyed
// gross, and the VAT part goes on a row of its own on the account coded
// MA + k or OA + k.
//   - The automatic split (HoidaNettokirjausDebet / -Kredit) splits the
//     journal's last row while it is keyed: the row keeps the net amount,
//     a VAT row follows, then a fresh row for the next entry.
//   - The net marking (HoidaNettokirjausKorjattaessa) splits a row inside
//     the journal on request into the gross row on the counter-account, the
//     net row and the VAT row, inserted right after it.
//   - The amount language "alv x" / "alp x" (ValmisteleALVriviSummasta at
//     the cell, LisaaALVriviSummasta after it) appends a VAT row at the
//     journal end.
// The rows of one call are written in one transaction with their balance
// upkeep, so a failure leaves the journal, the balances and the hand-over
// flags as they were. The window saves its pending row edit before calling,
// reads the current row back from the session, and places the cursor.
#include <QString>
#include <optional>

class Kirjanpitoistunto;

struct NettoTulos {
    bool jaettu = false;       // a split was written
    qint64 rivi = -1;          // the row the cursor goes to (the fresh row)
    bool tositeTasan = false;  // the voucher balances: a new voucher starts
};

// `sarake` 9: the amount was keyed on the current row; any other value: the
// account was set (1 from the cell, 7 / 8 from the panels' double-click) and
// the gross amount stands on the voucher's first row above.
NettoTulos HoidaNettokirjausDebet(Kirjanpitoistunto& istunto, const QString& tili, int sarake);
NettoTulos HoidaNettokirjausKredit(Kirjanpitoistunto& istunto, const QString& tili, int sarake);

// The current row's accounts (the marked one without its "n") and amount text.
void HoidaNettokirjausKorjattaessa(Kirjanpitoistunto& istunto, const QString& debet, const QString& kredit,
                                   const QString& summa);

// "n" or "N" followed by a number above 0.
bool OnkoNettokirjausMerkinta(const QString& teksti);

// The amount cell's "alv x" / "alp x" on the current row's accounts: sets
// gAlvRiviOdottaa, gAlvRivinTili, gAlvRivinSumma and gAlvRiviDebet and
// returns the row amount for the cell; 0 when the account's code is not a
// net-entry code; nullopt when the text is not the syntax or the VAT row
// cannot be made (the user has been told why).
std::optional<double> ValmisteleALVriviSummasta(Kirjanpitoistunto& istunto, const QString& debet,
                                                const QString& kredit, const QString& summa);
// Appends the due VAT row (a copy of the current row on the VAT account),
// clears gAlvRiviOdottaa and moves the cursor one row down. Throws Virhe:
// the journal window reports it at its handler.
void LisaaALVriviSummasta(Kirjanpitoistunto& istunto);
