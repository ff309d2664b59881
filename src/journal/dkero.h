#pragma once
// The voucher's debit-credit difference, an account's balance at the start of
// the open month, and the placeholder "****" for empty account sides.
//
// A voucher is the rows of the open journal with the same Tositenumero and
// Tositelaji (a type blank after trimming is a type of its own). Its
// difference is the sum of the amounts whose debit side is a real side minus
// the sum of those whose credit side is one; a side is real unless it is
// empty or "****" after trimming ("????" counts). In the "jokarivi" numbering
// mode ("tosnokas.oma") the difference is that of the whole journal.
#include "journal/pvkrivi.h"

#include <QString>
#include <optional>

class Kirjanpitoistunto;

// The difference of voucher (nro, laji); stored in gDKero and, while
// gDKeroNaytto is -1, shown in the main window's panel panlEdistys.
double PaivitaDKero(Kirjanpitoistunto& istunto, long nro, const QString& laji);
double PaivitaDKero(long nro, const QString& laji);
// Opening balance plus the pairs before the open journal's, debit minus
// credit; 0 for an account the chart does not have.
double TilinAlkusaldo(Kirjanpitoistunto& istunto, const QString& tili);
double TilinAlkusaldo(const QString& tili);
// In every journal of the period, an account side whose numeric value is 0
// (empty, "0", "????", a name) becomes "****"; a side without a value stays so.
void TaydennaTahdetKokoTilikauteen(Kirjanpitoistunto& istunto);
void TaydennaTahdetKokoTilikauteen();
// In the open journal, a side whose numeric value is 0 (empty, "0", "????",
// a name) becomes "****"; Debet, Kredit and Tositelaji are trimmed, and a
// side or type without a value becomes an empty text (so a missing side is
// starred only by the next run). One transaction (a savepoint inside the
// caller's).
void TaydennaTahdetTahanPaivakirjaan(Kirjanpitoistunto& istunto);
// The same leaving alone the rows whose order key is above `valmiitAlku` and
// at most `valmiitLoppu` (no end when not given): a batch appended already
// completed (TahdellaTaydennetty) needs no second write, and must get none,
// as the run takes a missing side to "" and "" to "****".
void TaydennaTahdetTahanPaivakirjaan(Kirjanpitoistunto& istunto, qint64 valmiitAlku,
                                     std::optional<qint64> valmiitLoppu = std::nullopt);
// The value the run above leaves in an account side (`tiliPuoli`) or in the
// voucher type once written: `arvo` itself when it stays, a shared "" or
// "****" when it changes; nullptr when the value alone does not tell (no
// text, or a blank at an end, which the run trims).
const QVariant* TahdellaTaydennetty(const QVariant& arvo, bool tiliPuoli);

// The first line of "tosnokas.oma" in the company folder ("" when missing).
QString TosnoKasvatus();
