#pragma once
// The one way any routine makes, replaces or deletes a period file.
//
// A new period is built under a temporary name in the company folder that
// the period list does not match ("~uusikausi-….tmp"), and renamed into place
// only when every step of its making succeeded; a failure removes the
// temporary file, so no half-made period is ever listed. Leftovers of a run
// that was killed are removed by the next. A period file that is about to be
// replaced is moved aside into "korvatut/<yyyymmdd-hhmmss>/" of the company
// folder, never deleted.
#include <QString>

// Makes an empty period database (the six fixed tables) under a temporary
// name in `kansio` and returns its path. Throws Virhe.
QString UusiTilikausiValiaikaisena(const QString& kansio);
// Flushes the temporary file to disk and renames it to `kohde`; fails
// (Virhe) when `kohde` exists. Throws Virhe.
void OtaTilikausiKayttoon(const QString& valiaikainen, const QString& kohde);
// Removes a temporary period and its side files; nothing when missing.
void HylkaaValiaikainen(const QString& valiaikainen);
// Moves an existing file out of the list into the company folder's
// "korvatut/<yyyymmdd-hhmmss>/" (its side files with it) and returns the new
// path; "" when there was no file. Throws Virhe.
QString SiirraKorvattavaSivuun(const QString& polku);
// Deletes a period file and its engine side files ("-journal", "-wal",
// "-shm"). Throws Virhe (the file stays) when it cannot be deleted.
void PoistaTilikausi(const QString& polku);
// True when the period is open in this program (the open period) or another
// connection holds a lock on it.
bool OnkoTilikausiKaytossa(const QString& polku);
