#pragma once
// Voucher numbers. Numbers run per voucher type and continue from one
// journal of the period into the next; the empty type (Null, empty or blanks)
// is a type of its own. The routines work on the session's open journal and
// its current row (Kirjanpitoistunto::NykyinenRivi, -1 on the new row after
// the last one); the journals with lower serials are the earlier ones.
// Types are bound as values, so any character of a type is safe.
//
// On failure each reports and returns 0.
#include <QString>

class Kirjanpitoistunto;

// The next number for a row of type `laji` at the current row: the number of
// an unbalanced voucher directly above it continues; else the nearest earlier
// row of the type + 1 (with `loppuun`, the last row of the type in the
// journal + 1); else the last number of the type in the earlier journals + 1.
long TosnoLajille(Kirjanpitoistunto& istunto, const QString& laji, bool loppuun = false);
long TosnoLajille(const QString& laji, bool loppuun = false);
// For rows written by an entry macro: the nearest earlier non-empty row of the type.
long TosnoLajilleKirjausmakro(Kirjanpitoistunto& istunto, const QString& laji);
long TosnoLajilleKirjausmakro(const QString& laji);
// For a voucher that the VAT postings add: the last row of the type in the journal.
long TosnoLajilleALV(Kirjanpitoistunto& istunto, const QString& laji);
long TosnoLajilleALV(const QString& laji);
// After the last number of the type in the earlier journals only.
long TosnoLajilleEdPvkt(Kirjanpitoistunto& istunto, const QString& laji);
long TosnoLajilleEdPvkt(const QString& laji);
// The last untyped voucher number before journal `taulu` (0 for serial 01),
// after the previous journal's empty tail has been trimmed (its first row is
// kept; a locked journal is not trimmed).
long EdellinenTositenumero(Kirjanpitoistunto& istunto, const QString& taulu);
long EdellinenTositenumero(const QString& taulu);
// gSeuraavaTosno and gEdellinenPvm for the journal just opened.
void AlustaTositenumeroJaPaivamaara(Kirjanpitoistunto& istunto);
void AlustaTositenumeroJaPaivamaara();

// The increment rule of "tosnokas.oma": the number for the row after a
// committed row numbered `nro` whose voucher difference is `ero`: nro + 1 in
// the "jokarivi" mode, or when the mode is not "ei" and the difference is 0
// in cents; else `nro`.
long SeuraavaTositenumero(long nro, double ero);

// Several workstations keying one journal. The number the journal window
// shows on its new row at the journal's end is read from the file when the
// row is offered; another workstation may store a row under that number
// before this one is committed, or may have stored one there already (after
// the desks interleaved, the journal's last number + 1 need not be free).
// The window records here the number it gave the new row; the row's commit
// (LisaaRivi at the end) then checks it inside its own write transaction
// (tositenumerot::VapaaNumero). One keyer alone sees no change.
void MuistaAnnettuTositenumero(Kirjanpitoistunto& istunto, long nro);

namespace tositenumerot {
// EdellinenTositenumero inside the caller's transaction: deletes the empty
// tail of the previous journal (its first row stays, a locked journal is not
// touched) and gives the last untyped voucher number before `taulu`; throws
// Virhe.
long KarsiHantaJaAnnaEdellinen(Kirjanpitoistunto& istunto, const QString& taulu);
// Inside the write transaction that appends a row numbered `nro` of type
// `laji` at the open journal's end: the number the row is stored under. A
// number other than the one the window gave its new row (one the user
// typed) is kept. The number given is kept when this desk's own previous
// row carries it (the voucher it is keying goes on), when no row of the type
// carries it, or when the journal's last row as it was opened here carries
// it, stands unchanged and every row carrying the number was there then or
// is this desk's own (a ready row, or a voucher left open, goes on).
// Otherwise it is replaced by the next free number of the type as the file
// holds it now (the largest of the type in the journal + 1).
long VapaaNumero(Kirjanpitoistunto& istunto, long nro, const QString& laji);
}
