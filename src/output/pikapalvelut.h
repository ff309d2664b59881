#pragma once
// Three small services: the total of a search's found rows in the title of
// the search-result window, opening the scanned image of a journal row's
// voucher, and the value for a grid cell copied down from the row above.
#include "platform/db/tietue.h"

#include <QString>
#include <functional>

// Sums the field Summa of the found rows (Null as 0) over a clone and shows
// the count and total in the title of formLoyto through `asetaOtsikko`;
// the recordset ends on its first record.
void LaskeLoytoRivienSumma(Tietue& loyto, const std::function<void(const QString&)>& asetaOtsikko);

// The image path of the journal row the recordset stands on, by the period
// settings: the row's Selite2, or folder + [type + "_"] + number + end.
// `tositenumero` gets the number built.
QString TositekuvanPolku(Tietue& paivakirja, QString* tositenumero = nullptr);
// Opens that image as a local file with the desktop's default program,
// showing "Avataan tositekuva " + path in panlEdistys; a failed open is told
// with the path. Returns the path.
QString AvaaTositekuva(Tietue& paivakirja, QString& tyoteksti);

// The copy-down rule of a grid cell typed as "." or ",": the value of the
// row above from the recordset (the grid's new row takes the last record).
// `kentta` is the field of the current column. Nothing (a null string) when
// the text does not begin with "." or ",".
QString PisteellaKopioitavaArvo(Tietue& rs, const QString& solunTeksti, const QString& kentta);
