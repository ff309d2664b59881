#pragma once
// A company's identity: a random text the program writes into a company's
// folder when it makes the company ("yritystunniste.oma"); it goes with the
// folder into its backups. A backup's copy of a company folder that carries
// an identity belongs to the company of that folder's name only while that
// company carries the same identity, so a company deleted and made again
// under the same folder name takes nothing of the old company's copies
// (yritysovi.h). A folder made before identities were kept carries none,
// and its copies are judged by the folder's name alone.
//
// The identity is made by the program, never taken from an archive: a
// restore keeps the company's own, and a company made from an archive gets
// a new one unless the main user gives it back the archived company's, which
// no company of the data root carries then (varmuusarkisto.h). Only these
// routines write the file (yritysovi.h, OnYrityksenSuojattuTiedosto).
#include <QString>

inline const QString kYrityksenTunnisteNimi = QStringLiteral("yritystunniste.oma");

// Writes an identity into the company folder `kansio` when it has none: the
// identity `tunniste` when given (in the form the program makes), else a new
// one. Throws Virhe when it cannot be written.
void LuoYrityksenTunniste(const QString& kansio, const QString& tunniste = QString());

// True when `teksti` has the form of an identity the program makes.
bool OnTunnisteenMuoto(const QString& teksti);

// The identity the folder `kansio` carries; "" when it has none or its file
// cannot be read or holds no identity.
QString YrityksenTunniste(const QString& kansio);

// True when a folder of the data root `juuri` carries the identity `tunniste`.
bool KantaakoJokinKansioTunnisteen(const QString& juuri, const QString& tunniste);

// False when the copied company folder `kopio` carries an identity that the
// company folder `kansio` does not carry (another, or none), or one that
// cannot be read; true when they carry the same one or the copy none.
bool KopioKuuluuYritykselle(const QString& kansio, const QString& kopio);
