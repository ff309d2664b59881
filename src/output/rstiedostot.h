#pragma once
// Recordsets into text files: a TAB file opened at once in the text viewer
// or a spreadsheet, a ";"-separated CSV file the user names, a fixed-width
// table with rules and totals, and the family's pieces that write into a
// file the caller holds open (a Tekstikirjoittaja).
//
// Every file is Windows-1252 with CR LF (the mailing sheet DOS 850), streamed
// line by line into a temporary file and put in place whole, so a failed
// write leaves the old file as it was.
// - TAB lines: each value in its regional form followed by a TAB (the line
//   ends with a TAB); a TAB, CR or LF inside a value becomes a blank, so a
//   record stays one line of its columns in the spreadsheet.
// - CSV lines: every field in double quotes (quotes doubled inside) and
//   followed by ";"; a line break inside a value stays inside its quotes.
// - Fixed width: 15 characters and a blank per column; texts cut to the
//   width, figures right-aligned, one too wide as ">" and its tail.
#include "platform/db/tietue.h"
#include "platform/system/tekstitiedosto.h"

#include <QString>
#include <QStringList>
#include <optional>

// Writes the TAB file (titles given, an empty line after title 1, the
// column-title line, the records) and opens it: no viewer or "NOTEPAD" (any
// case) in the text viewer, any other in that program with the path.
void se_RsRuudulleMuistioonTab(Tietue& rs, const QString& polku, const std::optional<QString>& otsikko1 = {},
                               const std::optional<QString>& otsikko2 = {},
                               const std::optional<QString>& otsikko3 = {},
                               const std::optional<QStringList>& sarakeotsikot = {},
                               const QString& katselin = QString());
// Asks the file in the save dialog and writes the CSV file; an empty
// recordset says "Ei tallennettavia rivejä.", a cancel ends silently.
void se_RsLevylleCsv(Tietue& rs);
// The CSV file of the recordset at the path (no dialog). Throws Virhe.
void RsCsvTiedostoon(Tietue& rs, const QString& polku);
// The fixed-width table into the open file; `ekaLeveys` above 0 gives the
// first column that width; `vasenOtsikko` left-aligns the titles.
void se_RsLevylleTasa(Tietue& rs, Tekstikirjoittaja& tiedosto, int ekaLeveys = 0, bool vasenOtsikko = false);

// Routines of the family with no caller.
// The TAB lines into the caller's file, which is then put in place; then
// no viewer or "NOTEPAD": the text viewer; "leikep": the lines on the
// clipboard; any other: that program with the path.
void se_RsRuudulleMuistioonTabPatka(Tietue& rs, const QString& polku, Tekstikirjoittaja& tiedosto,
                                    const std::optional<QString>& otsikko1 = {},
                                    const std::optional<QString>& otsikko2 = {},
                                    const std::optional<QString>& otsikko3 = {},
                                    const std::optional<QStringList>& sarakeotsikot = {},
                                    const QString& katselin = QString());
// CSV lines into the open file, the title line of bare names; nothing for an empty recordset.
void se_RsLevylleCsvPatka(Tietue& rs, Tekstikirjoittaja& tiedosto);
// The same with fields 2, 5 and 24 (from 0); 6 in place of 5 when the printout language is not Finnish.
void se_RsLevylleCsvPatkaSuppea(Tietue& rs, Tekstikirjoittaja& tiedosto);
// The mailing sheet of an address recordset: sorted by "paikka, osoite",
// the first four fields in capitals, 25 characters each, DOS 850.
void se_rsTallennaLakana(Tietue& rs);
// The field names joined with ";".
QString fe_RsKenttanimet(const Tietue& rs);
