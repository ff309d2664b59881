#pragma once
// The journal row's commit from the window: the copy-down of "." and ","
// fields, the clean-up of the accounts and the automatic explanation, and
// the one write through the journal layer (LisaaRivi / TallennaRivi), which
// moves the row's old amount off its accounts and the new one on in the same
// transaction. No row leaves the journal grid any other way.
#include "journal/pvkrivi.h"

#include <QVariant>
#include <optional>

class Kirjanpitoistunto;
class Tietokanta;

// True when the chart row of exactly `tili` has a `Selitepakko` that is not
// empty after trimming; an account not found gives false.
bool OnkoSelitepakkoTililla(Tietokanta& db, const QString& tili);
// Commit clean-up: an account side whose leading number is 0 becomes
// "****"; an empty explanation is built from the account names ("debit
// name - credit name", each cut to half the field's size less 2) unless
// either account requires an explanation.
void HoiteleTilinumerotJaSelite(Kirjanpitoistunto& istunto, PvkRivi& rivi);
// Fields 0..9 that are exactly "." or "," take the same field of the row
// above the row `avain` (-1: the new row at the end).
void KopioiPisteKentat(Kirjanpitoistunto& istunto, qint64 avain, PvkRivi& rivi);
// The commit of a keyed row: copy-down, clean-up, then the row and its
// balance change in one transaction. `avain` empty: a new row at the end.
// Returns the row's key; throws Virhe and leaves everything as it was.
qint64 KirjaaPvkRivi(Kirjanpitoistunto& istunto, std::optional<qint64> avain, PvkRivi rivi);

// The ready row at the journal's end: the voucher number, date and type the
// grid's new row starts with, whichever way the cursor reaches it. They come
// from the journal's last row that has a number: after an empty voucher row
// (a ready row stored earlier) the same voucher goes on; after any other row
// the number grows by the numbering rule ("tosnokas.oma") when its voucher
// balances. An empty journal goes on from the earlier journals' untyped
// vouchers. Neither the status panel nor gDKero is touched. The number is
// recorded as the one given to the new row (MuistaAnnettuTositenumero), so
// the row's commit takes another if a second workstation stored a voucher
// under it meanwhile.
struct ValmisRivi {
    long nro = 0;
    QVariant pvm;
    QString laji;
};
ValmisRivi ValmiinRivinArvot(Kirjanpitoistunto& istunto);
