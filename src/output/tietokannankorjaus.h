#pragma once
// Rebuilding a period database that the engine can still open but that
// misbehaves: every table is copied, with its fields (types and sizes) in
// order, the hidden order column and its rows in stored order, into a new
// database "~pelapu.tmp" beside the file, and the copy is put in place.
//
// A rebuild never loses rows without saying so. The rows read and written
// are counted per table; when a table cannot be read to its end, or the
// copy fails its integrity check, nothing is replaced and the result names
// the tables and the rows they would lose. Otherwise the original file is
// first kept as "<file>.vanha" (a number added when one exists) and only
// then the rebuilt content is written into the original through the engine,
// under its lock, so a workstation that holds the file open never sees a
// half-written file or a file renamed under it.
#include <QString>
#include <QStringList>

struct Korjaustulos {
    bool onnistui = false;
    QString vanhaPolku;         // where the original was kept
    QStringList menetykset;     // "taulu: luettiin n / m riviä" for tables that could not be read whole
    QString virhe;              // the failure that stopped the copy
    int tauluja = 0;            // tables copied
    qint64 riveja = 0;          // rows copied
    // The Finnish report shown to the user.
    QString Viesti(const QString& polku) const;
};

// Rebuilds the file in place through the work file.
Korjaustulos se_RakennaTietokantaUudelleen(const QString& polku);
// Copies the source into a new target database (an existing target file is
// deleted first). The first form leaves out the "zz" work tables, the second
// keeps them; both leave out the engine's own tables.
Korjaustulos se_PelastaTietokanta(const QString& lahde, const QString& kohde);
Korjaustulos se_PelastaTietokanta2(const QString& lahde, const QString& kohde);

// The named action "se_RakennaTietokantaUudelleen" of the company list: the
// rebuild of the chosen file with its report in a message box.
void RekisteroiTietokannanKorjaus();
