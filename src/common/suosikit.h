#pragma once
// The favourites menu: the user's own menu of key sequences, read from
// "suosikit.oma" (the company folder's when it has one, else the data
// root's; Windows-1252).
//
// Each line is trimmed; empty lines and lines beginning with ";" are skipped.
// An entry line is caption "=" command: the caption before the first "=", the
// command between the first and the second "=" (the rest dropped), both
// trimmed; "&" in the caption marks its access key. The caption "-" makes a
// separator; a line without "=", or any other entry without a command, is a
// greyed heading. A command ending in ";" or "_" goes on: that character is
// dropped, the command trimmed and the next line that is not skipped is
// appended, as long as the joined command ends so. The command is a key
// sequence for the key sender (platform/forms/nappainlahetys.h), "#"
// separating pieces between which the program gets its turn.
//
// After the file's entries the menu gets the fixed entry that builds an entry
// macro from the selected journal rows (command "muodostamakro").
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct Suosikki {
    QString otsikko;
    QString komento;
    bool erotin = false;
    bool harmaa = false;
};

inline const QString kMuodostaMakroOtsikko = QStringLiteral("Muodosta valituista riveistä kirjausmakro leikepöydälle");
inline const QString kMuodostaMakro = QStringLiteral("muodostamakro");

// The entries of the file's lines (the fixed entry not included).
QList<Suosikki> JasennaSuosikit(const QStringList& rivit);
// The file in use: the company folder's "suosikit.oma" when it exists, else the data root's.
QString SuosikkiTiedosto();
// The lines of the default file.
QStringList OletusSuosikit();
// Writes the default file into the data root when the file in use is missing
// (the main user's program only: the shared file is his).
void LuoOletusSuosikit();
// The file the logged-in user edits: the file in use, except that a named
// user does not edit the shared menu of the data root. He is told that it is
// the main user's and how a company gets a menu of its own, and offered one:
// on Yes the company folder gets "suosikit.oma" as a copy of the shared file
// (the default lines when there is none), which is then his to edit. ""
// when he declines or no company is open.
QString MuokattavaSuosikkiTiedosto();

// Modes: 0 builds the window's menu mnuSuosikit (entries mnuSuosikki(1...),
// each command in its Tag) and sets gSuosikkienMaara; -1 makes the default
// file when there is none and opens the file in the text viewer; -2 only
// makes the default file.
void se_suosikit(QWidget* ikkuna, int tapa);
// "Muokkaa suosikkeja": makes the default file when there is none and opens
// the file for editing. The refresh of the window's menu is offered when the
// program's own notepad saves the file or closes with changes not yet in the
// menu; with an outside editor at once.
void se_MuokkaaSuosikkeja(QWidget* ikkuna);
