#pragma once
// The statement frame file (.wtr) and its loaders and writers.
//
// The file is text in Windows-1252 with CR LF line ends: four lines per row
// (text, first account, last account, row type), no header. Readers take the
// lines as they stand, except that a line that is "null" in any letter case
// reads as empty; LF line ends are accepted. Every file written holds
// exactly 1000 rows: the rows, then empty rows. A written value never holds
// CR, LF, VT or TAB, nor blanks at its ends, and the first account holds no
// blank at all. A file is replaced atomically: a failed write leaves the old
// file whole.
//
// A frame holds at most 1000 rows: a longer file is refused when read, and a
// frame whose rows beyond the 1000th are not all empty is refused when saved.
#include "chart/runkorivi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Tilirunko;

struct RunkotiedostonSisalto {
    QList<RunkoRivi> rivit;   // the complete rows, every one of them
    bool kesken = false;      // the file ended inside a row
    RunkoRivi keskenerainen;  // the fields of that row that were read
};
// Reads the rows of a frame file. Throws Virhe 53 when the file is missing.
RunkotiedostonSisalto LueRunkotiedosto(const QString& polku);

// The file lines for the rows: 1000 rows of four cleaned lines. `huomautus`
// is set when the cleaning changed a first account, last account or row type
// (with `kaikkiKentat` also a row text); `tekstit`, when given, receives each
// row's cleaned text.
QStringList RunkotiedostonRivit(const QList<RunkoRivi>& rivit, bool kaikkiKentat, bool& huomautus,
                                QStringList* tekstit = nullptr);
// The number of the last row that is not empty when it lies beyond the
// 1000th (the frame cannot be saved whole); 0 otherwise.
int RunkoYliRajan(const QList<RunkoRivi>& rivit);

// The file dialog of the frame window, then the chosen file into the
// period's frame ("AvaaTilirunko") or the model frame ("AvaaTilirunko2").
// With a mode (the wizard's frame step) a cancelled dialog starts an empty
// frame of 400 rows without a name. True when the frame was replaced.
bool AvaaTilirunko(const QString& tila = QString());
bool AvaaTilirunko2(const QString& tila = QString());
// Loads the period's default frame (`Tilirunko` of `OmatTiedot`; a bare name
// lies in the company folder; a stale path is repaired to a file of the same
// name in the company folder and stored). A missing file or folder shows its
// message and the own-information dialog, and tries again until the dialog
// is cancelled. Nothing is loaded for an empty field.
void HyppaaTilirunkoon();
// The own-information dialog that HyppaaTilirunkoon shows; true when the
// user confirmed it. Tests put their own in place; nullptr restores the dialog.
void AsetaOmienTietojenKysyja(std::function<bool()> kysyja);
// Saves the frame to `polku`; an empty path or "Nimetön" asks a name (and
// `polku` receives it). `tileittain` non-empty: a by-account frame, saved
// under its own title without renaming the loaded frame. True when written.
bool TallennaTilirunko(QString& polku, const QString& tileittain = QString());
bool TallennaTilirunko2(QString& polku);
// "Jatka!" of the wizard's frame step: asks a name in the company folder,
// saves the frame there and makes it the period's default frame. False when
// the dialog was cancelled or the save failed.
bool TallennaOletustilirungoksi();
// Reloads gRunkoRivit (rows 1..1000) from the file, as it stands, after a
// statement has rewritten the rows in memory; the name follows the file.
void PalautaLyhytRunko(const QString& polku);
// The translated "Nimetön".
QString NimetonRunko();
