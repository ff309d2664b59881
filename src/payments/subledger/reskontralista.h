#pragma once
// The list on screen in the range path's list window: its cell texts, the
// storing of an edited cell, inserting and deleting rows and the three
// sorts. Rows and columns count from 0; the columns are the row's ten
// fields from Tositenumero to Summa. The update list is gResPaivitys while
// gResLista is "päivitys", else the list is gResLaskut.
#include "payments/subledger/reskontra.h"

#include <QStringList>
#include <QVariant>

// The column captions of the list window.
QStringList ReskontralistanOtsikot();

std::vector<ReskontraRivi>& NakyvaLista(Reskontrapaivitys& p);
const std::vector<ReskontraRivi>& NakyvaLista(const Reskontrapaivitys& p);

// The text a cell shows; null for a row or column that does not exist. On
// the update list the special rows show only what they carry (an underline
// "----------" in the amount column, a balance only its amount, an account
// total its label).
QVariant GetUserData(const Reskontrapaivitys& p, int rivi, int sarake);

// Stores a typed cell (trimmed): column 0 as a whole number, 9 as an
// amount, the others as the text typed. False when there is no such cell.
bool ResKirjoitaSolu(Reskontrapaivitys& p, int rivi, int sarake, const QString& arvo);

// Removes row `rivi` (with one row or none the list becomes empty); returns
// the row the cursor goes to, -1 for none.
int ResPoistaRivi(Reskontrapaivitys& p, int rivi);
// Inserts a blank row (number 0, empty texts, amount 0) at `rivi` (at the
// start of an empty list); returns its row.
int ResLisaaRivi(Reskontrapaivitys& p, int rivi);

// Sorts gResLaskut ascending by Laskunnumero as stored (`kentta` 0), or by
// Selite1 (1) or Selite2 (2) in lower case, in the order of the texts'
// Windows-1252 bytes; rows with equal keys keep their order.
void ResAakkosta(Reskontrapaivitys& p, int kentta);

// The clipboard text of an invoice list: the ten fields of every row joined
// by TAB, every row ended by CR LF, no heading; the voucher number without a
// leading blank, the amount as the shortest number text with the decimal
// comma, a missing value empty.
QString ListaLeikkeeksi(const std::vector<ReskontraRivi>& rivit);
// The same for an update list, its special rows as the window shows them.
// With `raja` > 0 rows stop being added once the text holds more than
// `raja` characters, and `katkesi` is set.
QString PaivityslistaLeikkeeksi(const std::vector<ReskontraRivi>& rivit, int raja = 0, bool* katkesi = nullptr);

// The single-account list's "&Järjestä...": the rows ordered by one or two
// journal fields ("ASC" or "DESC"), texts as the database compares them,
// Paivamaara as a date (then, with a second key, Tositenumero and Tositelaji
// last); rows with equal keys keep their order. False, with the rows as they
// were, when a date cannot be read.
bool ResJarjesta2(std::vector<ReskontraRivi>& rivit, const QString& kentta1, const QString& suunta1,
                  const QString& kentta2, const QString& suunta2);
