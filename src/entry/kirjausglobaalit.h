#pragma once
// The journal window's shared state: entry mode, the insert/overtype state
// of the grid's editing, the follow-up flags, the loading flags of the two
// account grids and the hand-overs to the windows the menus open.
#include <QString>

// -1 while entry mode is on (a journal is open for keying), 0 otherwise.
extern int gPvkAuki;
// -1 insert mode ("VÄLIIN"), 0 overtype mode ("PÄÄLLE").
extern int gValiinTila;
// -1 while the journal window is in the middle of a row: no follow-up refresh.
extern int gSaldoseurantaTauolla;
// -1 while the follow-up refresh runs.
extern int gSaldoseurantaPaivittyy;
// -1 while the set-up routines refresh an account grid or apply its layout.
extern int gDebetGridiLatautuu;
extern int gKreditGridiLatautuu;
// The account whose transactions the account-transaction window shows.
extern QString gTapahtumaTili;
// "myynti" or "osto" before the sub-ledger window opens.
extern QString gReskontraLaji;
// Which panel opened the period transactions window ("formDebet", "formKredit").
extern QString gTapahtumaPaneeli;
