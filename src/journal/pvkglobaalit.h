#pragma once
// The journal subsystem's own shared state: the voucher number and date
// offered for the next row, the journals being created and opened, the
// voucher's debit-credit difference and the hand-over of accounts that a
// month recompute found missing from the chart. The program-wide globals
// (gPvkTaulu, gKkDebetKentta, gKkKreditKentta …) live in common/globals.h.
#include <QString>

// Next voucher number and the date text offered for it.
extern long gSeuraavaTosno;
extern QString gEdellinenPvm;

// The journal being created / opened: the dialog's answer, then the full table name.
extern QString gUusiPvkTaulu;
extern QString gAvattavaPvkTaulu;

// -1 while a routine walks the journal, 0 otherwise.
extern int gPvkLapikaynti;
// -1 while the first row of a new journal is written.
extern int gPvkGridiAlustuu;

// The difference last computed by PaivitaDKero, and whether it is shown (-1) or not (0).
extern double gDKero;
extern int gDKeroNaytto;

// Accounts met on journal rows but missing from the chart (each followed by ", "),
// the first explanation met with each (each followed by the character 7), and
// whether they are only collected for the caller ("True") instead of shown.
extern QString gPuuttuvatTilit;
extern QString gPuuttuvatTilitNimet;
extern QString gPuuttuvatKerataan;
// -1 while a bank or reference-payment import writes its rows: no missing-account report.
extern int gVerkkotilioteLiitetaan;

// Set after an entry macro has written rows: the next balance addition
// recomputes the whole month first.
extern int gSaldoLisaysOdottaa;

// The new-period wizard's choice of how opening balances are keyed
// ("pvkavaus" names the journal route); read when a new journal is named.
extern QString gVelhoAvaus;
// -1 when the program beeps at refused input.
extern int gAanimerkki;
