#pragma once
// A company's identity: a random text the program writes into a company's
// folder when it makes the company ("yritystunniste.oma"); it goes with the
// folder into its backups and comes back with a restore. A backup's copy of
// a company folder that carries an identity belongs to the company of that
// folder's name only while that company carries the same identity, so a
// company deleted and made again under the same folder name takes nothing
// of the old company's copies (yritysovi.h). A folder made before
// identities were kept carries none, and its copies are judged by the
// folder's name alone.
#include <QString>

inline const QString kYrityksenTunnisteNimi = QStringLiteral("yritystunniste.oma");

// Writes a new identity into the company folder `kansio` when it has none.
// Throws Virhe when it cannot be written.
void LuoYrityksenTunniste(const QString& kansio);

// False when the copied company folder `kopio` carries an identity that the
// company folder `kansio` does not carry (another, or none), or one that
// cannot be read; true when they carry the same one or the copy none.
bool KopioKuuluuYritykselle(const QString& kansio, const QString& kopio);
