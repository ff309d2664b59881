#pragma once
// Texts dropped on the journal grid: the dragged text and where it came
// from, and the check that turns it into the text of the cell it lands in.
#include <QString>

class Kirjanpitoistunto;

// The dragged text; a macro drag carries "+^" and the macro's key character.
extern QString gRaahattuTeksti;
// -1 when the drag started in the entry-macro list, 0 otherwise.
extern int gMakroRaahataan;
// Set after a dropped text was written into a cell; the row write clears it.
extern int gPvkRaahaus;

// The text a drop writes into column `sarake` of the session's current row:
//   "." or "," exactly: the same column of the row above (as it stands on the
//     first row);
//   column 0: the leading number without sign;
//   columns 7 and 8: the first account whose number (for a number) or name
//     (for other text not starting with a blank) begins with the text, as a
//     literal prefix; none: "Tiliä ei ole olemassa" and the text as it is;
//   column 9: "*" is the voucher's difference (gDKero) as a positive amount;
//     every amount as a money text;
//   a text longer than its field (columns other than 0 and 9) is cut, and
//     `piippaa` set.
QString ValidoituDragTeksti(Kirjanpitoistunto& istunto, int sarake, const QString& teksti, bool* piippaa = nullptr);

// The macro key of a macro drag text ("+^A" → 'A'); a null QChar otherwise.
QChar MakronMerkki(const QString& raahattu);
