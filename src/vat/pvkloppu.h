#pragma once
// The end of the open journal: where the journal window's cursor stands, the
// prepared empty row that the window keeps at the end for the next entry,
// and deleting such trailing rows before rows are added or printed.
//
// A text field is empty when it is Null or ""; a text of blanks is content.
// An amount is empty when it is Null or 0. The three emptiness tests look at
// the last stored row and differ thus:
//   OnkoVikaTositeriviTyhja     open journal; more than one row (at least one
//                               with `ainoakin`); fields 3..9 empty, "****"
//                               counts as an empty account
//   yl_OnkoVikaTositeriviTyhja  any journal-layout table; more than one row;
//                               fields 3..9 empty, "****" is content
//   OnkoVikaRiviAivanTyhja      open journal; more than one row; fields 1..9
//                               empty and Tositenumero Null; "****" is content
// Each reports its failure and returns false (a deleter stops).
#include <QString>

class Kirjanpitoistunto;
class Tietokanta;

// True on the new-row position and on the last row.
bool OllaanPaivakirjanLopussa(Kirjanpitoistunto& istunto);
bool OnkoVikaTositeriviTyhja(Kirjanpitoistunto& istunto, bool ainoakin = false);
bool yl_OnkoVikaTositeriviTyhja(Tietokanta& db, const QString& taulu);
bool OnkoVikaRiviAivanTyhja(Kirjanpitoistunto& istunto);
// Deletes the empty rows at the end of the open journal (from the largest
// order key, in one transaction, balances kept) and puts the cursor on the
// last row. A locked journal is left as it is.
void PoistaVikatTyhjatTositerivit(Kirjanpitoistunto& istunto, bool ainoakin = false);
void yl_PoistaVikatTyhjatTositerivit(Tietokanta& db, const QString& taulu);
// The current row is a program-made VAT row ("b", "y" or "l").
bool KyseessaALVautomaattiKirjaus(Kirjanpitoistunto& istunto);

namespace pvkloppu {
// The throwing forms, for callers inside their own transaction.
bool VikaTyhja(Kirjanpitoistunto& istunto, bool ainoakin);
void PoistaVikatTyhjat(Kirjanpitoistunto& istunto, bool ainoakin);
// The key of the last stored row of the open journal, -1 when none.
qint64 VikaAvain(Kirjanpitoistunto& istunto);
// Moves the journal to its last row after rows were posted at its end: the
// session's current row, and the journal window's cursor when the session
// is the one the window shows.
void SiirryViimeiselleRiville(Kirjanpitoistunto& istunto);
// The key of the row after (before) `avain`, -1 when none.
qint64 SeuraavaAvain(Kirjanpitoistunto& istunto, qint64 avain);
qint64 EdellinenAvain(Kirjanpitoistunto& istunto, qint64 avain);
// The stored position (0 = first) of the row `avain`.
qint64 Sijainti(Kirjanpitoistunto& istunto, qint64 avain);
}  // namespace pvkloppu
