#pragma once
// The one way any routine makes, replaces or deletes a period file.
//
// A new period is built under a temporary name in the company folder that
// the period list does not match ("~uusikausi-….tmp"), and renamed into place
// only when every step of its making succeeded; a failure removes the
// temporary file, so no half-made period is ever listed. The temporary is
// owned by the running copy that makes it; the next run removes leftovers
// that no running copy owns (a killed run's). A period file that is replaced
// is first kept in "korvatut/<yyyymmdd-hhmmss>/" of the company folder, and
// the new file takes its name by one rename: at every moment the period's
// path holds the old file or the new one.
#include "common/varmuuskopio.h"
#include "company/tilikausitietokanta.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <memory>

// Makes an empty period database (the six fixed tables) under a temporary
// name in `kansio`, owned by the returned object until it is put in place
// (OtaTilikausiKayttoon, KorvaaTiedosto) or the object goes. Throws Virhe.
OmaValiaikainen UusiTilikausiValiaikaisena(const QString& kansio);
// Flushes the temporary period to disk and gives it the name `kohde` by one
// rename; fails (Virhe, TiedostoOnJo) when a file has that name, also one
// made meanwhile. Throws Virhe; the temporary is removed whenever it was not
// put in place.
void OtaTilikausiKayttoon(OmaValiaikainen valiaikainen, const QString& kohde);
// Puts the complete file `valmis` (beside `kohde`, in the same folder) in
// place of `kohde` by one rename, after keeping the old `kohde` in the
// company folder's "korvatut/<yyyymmdd-hhmmss>/" (a hard link, or a copy
// where the file system has none). The kept copy takes its name there only
// once the new file is in place, so it never is the live file; then the
// oldest copies of the same file beyond the set number go. Returns the kept
// copy's path, "" when there was no old file. Throws Virhe; then `kohde` is
// as it was and nothing is kept.
QString KorvaaTiedosto(const QString& valmis, const QString& kohde);
// The same for an owned temporary: put in place, or removed when the
// replacement fails.
QString KorvaaTiedosto(OmaValiaikainen valmis, const QString& kohde);
// The kept copies of the company folder cleaned as SiivoaKorvatutKansio
// says, each file's copies cut to the set number. Run by every replacement
// and when a company is opened.
void SiivoaKorvatut(const QString& yrityskansio);
// Deletes a period file and its engine side files ("-journal", "-wal",
// "-shm"). Throws Virhe (the file stays) when it cannot be deleted.
void PoistaTilikausi(const QString& polku);
// True when the period is open in this program (the open period), a session
// of another running copy has it open, or another connection holds a lock on
// it.
bool OnkoTilikausiKaytossa(const QString& polku);
// Takes the period for a routine that replaces, restores, deletes or
// converts it: held until the returned lock goes, no session opens it
// meanwhile. Throws Virhe (TiedostoKaytossa, naming the period) when it is in
// use as OnkoTilikausiKaytossa tells (VaraaTilikausitiedosto, and the open
// period of this program).
std::unique_ptr<Kayttolukko> VaraaTilikausi(const QString& polku);
