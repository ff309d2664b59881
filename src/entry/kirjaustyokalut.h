#pragma once
// The journal window's edit tools as routines: each asks through the forms
// interface, does its work through the journal layer (pvkmuokkaus.h, one
// transaction each), reports a failure and tells the window where the
// cursor goes (a row key; -1 when it stays).
//
// They work on the session's open journal and its current row.
#include "journal/pvkmuokkaus.h"

#include <QString>
#include <QList>
#include <optional>

class Kirjanpitoistunto;

// -1 while the rows of a whole voucher are deleted: the grid's handlers skip their work.
extern int gTositePoistetaan;

// The count of the "many rows" menus: "Montako riviä lisätään?" in a box
// titled "Eteenlisäys" or "Taakselisäys"; 0 when cancelled or not a number.
int KysyLisattavienMaara(bool taakse);
// Inserts `n` rows before / after the current row. A journal another user
// holds is reported. Returns the first new key (-1 when none); `alku` gets
// the first row of the template's voucher for the view.
qint64 LisaaTositeriviEteenUusi2012(Kirjanpitoistunto& istunto, int n = 1, qint64* alku = nullptr);
qint64 LisaaTositeriviTaakseUusi2012(Kirjanpitoistunto& istunto, int n = 1, qint64* alku = nullptr);

// Deletes the current row (asks first for a VAT posting row); refuses the
// journal's only row. Returns the landing row.
qint64 PoistaTositerivi(Kirjanpitoistunto& istunto);
// Deletes every row of the current voucher after the count question; refuses
// a voucher that is the whole journal. Returns the landing row.
qint64 PoistaTosite(Kirjanpitoistunto& istunto);
// Deletes the selected rows after the question; refused while the colouring is on.
qint64 PoistaValitut(Kirjanpitoistunto& istunto, const QList<qint64>& valitut, bool varitys);
// Deletes from the current row (the second when on the first) to the end.
qint64 PoistaLoputTositteet(Kirjanpitoistunto& istunto);
// Clears the journal to one row after the question. Returns the new row.
qint64 TyhjennaPaivakirja(Kirjanpitoistunto& istunto);
// Every amount of the period to cents, every pair recomputed.
void PyoristaKaksDes(Kirjanpitoistunto& istunto);

// Sorts by the choice of the sort dialog; invalid dates are listed (ten at
// most, then "ynnä muita.") and the journal stays as it was.
bool JarjestaPaivakirja(Kirjanpitoistunto& istunto, const pvkmuokkaus::Jarjestysavain& eka,
                        const std::optional<pvkmuokkaus::Jarjestysavain>& toka);
// The message for rows whose date is not a date.
QString VirheellistenPaivienViesti(const QStringList& rivit);

// Pastes clipboard text before the current row (`ennen`) or at the end:
// the voucher-number question when the first number is missing, the trailing
// empty rows trimmed for the end, "****" for empty sides, the month
// recompute, the missing-accounts offer (`kysyPuuttuvat`) and the rounding
// of the period. Returns the first pasted row (at the end: the last row).
qint64 LiitaLeikepoydalta(Kirjanpitoistunto& istunto, const QString& teksti, bool ennen,
                          void (*kysyPuuttuvat)() = nullptr);

// "Enter- ja sarkainmerkit...": after the question, every text field cleaned.
void PoistaHaamuenteritKysyen(Kirjanpitoistunto& istunto);

