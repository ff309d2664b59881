#pragma once
// Recordsets to the clipboard as text a spreadsheet takes in: one line per
// record ended by CR LF, fields in order separated by TAB, no quoting. A
// value's text is its general form (numbers with the decimal comma and only
// the decimals they need, dates d.m.yyyy, Null empty); a CR, LF or TAB
// inside a value becomes a blank, so a record stays one line of its columns.
#include "platform/db/tietue.h"

#include <QList>
#include <QString>

// A field's value as clipboard text (line breaks and TABs turned into blanks).
QString LeikeArvo(const QVariant& arvo);
// The general text of a value, line breaks kept.
QString ArvoTekstiksi(const QVariant& arvo);

// The text of a recordset copy: the optional first line, the optional title
// line, then every record from the first. `otsikot` empty: no title line; with
// ";" the i-th item titles field i, otherwise the field names. A title ending
// in "mk" takes the currency word in a euro period. `katkesi` tells that the
// text ran out of room and holds the complete lines that fitted.
QString fe_RsLeikepoytaTeksti(Tietue& rs, bool jataViimeinen = false, const QString& otsikot = QString(),
                              const QString& ekaRivi = QString(), bool* katkesi = nullptr);
// Copies the recordset; `hiljaa` keeps the empty-recordset message back;
// `jataViimeinen` leaves the last field out.
void se_RsLeikepoydalle(Tietue& rs, bool hiljaa = false, bool jataViimeinen = false,
                        const QString& otsikot = QString(), const QString& ekaRivi = QString());
// Asks about a title line and copies the rows with a line of the sums of the
// double fields.
void se_RsLeikepoydalleSummineen(Tietue& rs);
// The lines of a text file on the clipboard.
void se_tiedostoleikepoydalle(const QString& polku);

// The clipboard amount: two decimals, no grouping, the decimal sign chosen
// in frmLeikeDesi ("leikedes.oma"); blank input gives "".
QString SummaLeikeTekstiksi(const QString& teksti);
// The same with the sign given (an output reads it once: LeikeDesimaalimerkki).
QString SummaLeikeTekstiksi(const QString& teksti, QChar desimaalimerkki);
// "," when optPilkku of "leikedes.oma" is chosen, else ".".
QChar LeikeDesimaalimerkki();

// The family's further routines.
void se_RsLeikepoydallePaivasarakkein(Tietue& rs, bool hiljaa = false, bool jataViimeinen = false);
void se_RsLeikepoydalleKaannettyna(Tietue& rs);
// Only the rows of the bookmarks, in their order; the selection is emptied afterwards.
void se_RsLeikepoydalleValitut(Tietue& rs, QList<Kirjanmerkki>& valitut, bool hiljaa = false);
QString fe_RsLeikepoydallePatka(Tietue& rs, bool jataViimeinen = false);
// Fields with a width above 0: a title line, the lines, a line of sums.
QString se_RsToString(Tietue& rs, const QStringList& otsikot, const QList<double>& leveydet);
QString fe_RsStringiksi(Tietue& rs);
