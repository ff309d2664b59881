#pragma once
// The file steps of the program in one place: copy, move, replace with the
// old file kept, make a folder, remove a file or a folder tree. The owned
// temporary file and work folder they use are those of
// valiaikaistiedosto.h and tiedostolukot.h.
//
// Every step asks before it acts: where it puts bytes or a name (every link
// on the way followed) is judged as a write (TarkistettuKirjoituskohde), the
// file a copy reads as a read (TarkistettuLuettava), and the name a move or
// a remove takes away as a write (TarkistettuPoistettava); then it makes,
// reads or removes exactly the place judged, and a move renames the name it
// judged. A name is taken by a rename, which never follows a
// link standing at the name, so no step writes through a link it did not
// judge. A new file is made complete under an owned temporary name beside
// its place and takes the name by one rename: a kill or a full disk leaves
// the old file or the new one, never part of one. Failures throw Virhe
// naming the file (a refusal of the check is thrown as it is).
#include "platform/system/valiaikaistiedosto.h"

#include <QDateTime>
#include <QString>

// What a copy or a move does with a file already at the target.
enum class Olemassaoleva { Korvataan, Virhe };

// Makes the folder `polku` with its missing parents at its landing place
// (private, 0700, when `yksityinen`). An existing folder is left as it is.
// Throws Virhe naming the folder.
void LuoKansiot(const QString& polku, bool yksityinen = false);

// Removes the file, or the folder with everything in it. A link is removed
// as a link: nothing is removed where it leads. Nothing at the path is no
// failure. Throws Virhe naming what stayed.
void PoistaPolku(const QString& polku);

// The bytes of `lahde` copied into an owned temporary beside the landing
// place of `kohde` (judged first), flushed, owned by the returned object
// until it is put in place (Korvaa, OtaNimi) or goes.
OmaValiaikainen KopioiValiaikaiseksi(const QString& lahde, const QString& kohde);

// Copies `lahde` to `kohde` whole: an owned temporary copy beside it takes
// the name by one rename. The copy keeps the source's permissions and is
// readable and writable by its owner. With Olemassaoleva::Virhe a file at
// `kohde`, also one made meanwhile, is a failure (TiedostoOnJo) and stays
// as it was.
void KopioiTiedostoksi(const QString& lahde, const QString& kohde,
                       Olemassaoleva olemassa = Olemassaoleva::Korvataan);

// Moves `lahde` to `kohde` by one rename at the landing place. Where a
// rename cannot cross file systems, the file is copied as KopioiTiedostoksi
// copies and the original removed only after the copy is in place. With
// Olemassaoleva::Virhe a file at `kohde` (a link there too) is a failure
// (TiedostoOnJo) and nothing moves.
void SiirraTiedostoksi(const QString& lahde, const QString& kohde,
                       Olemassaoleva olemassa = Olemassaoleva::Virhe);

// ---- Replacing with the old file kept

// A replaced file is kept in the folder "korvatut/<yyyyMMdd-hhmmss>/" beside
// it; no backup copies that folder.
inline const QString kKorvatutKansio = QStringLiteral("korvatut");
QString KorvattujenAikakansio(const QDateTime& aika);
bool OnkoKorvattujenAikakansio(const QString& nimi);
// The kept copies' folder of the folder `kansio` ("<kansio>/korvatut").
QString KorvatutKansio(const QString& kansio);

// Puts the complete file `valmis` (in the same folder as `kohde`) in place
// of `kohde` by one rename, after keeping the old `kohde` in
// "korvatut/<time>/" beside it (a hard link, or a copy where the file
// system has none), the folder made at its judged landing place. The kept
// copy takes its name there only once the new file is in place, so it never
// is the live file; then the oldest copies of the same file beyond
// `sailytettavia` go. Returns the kept copy's path, "" when there was no
// old file. Throws Virhe; then `kohde` is as it was and nothing is kept.
QString KorvaaSailyttaen(const QString& valmis, const QString& kohde, int sailytettavia);
// The same for an owned temporary: put in place, or removed when the
// replacement fails.
QString KorvaaSailyttaen(OmaValiaikainen valmis, const QString& kohde, int sailytettavia);
// What killed replacements left among the kept copies of the folder `kansio`:
// a waiting link that is still the live file (the replacement never came) is
// removed, a copy cut short is removed, a whole old file whose replacement
// was done takes its kept name; entries a running copy owns are left. Then
// each file's copies are cut to `sailytettavia`.
void SiivoaKorvatutKansio(const QString& kansio, int sailytettavia);

// A file this process has open through the database engine is not locked
// and let go by the kept copies' clean-up (closing any descriptor of it
// would end the engine's own locks); the layer that keeps such a file open
// tells which through this check.
using AvoinTiedosto = bool (*)(const QString& polku);
void AsetaAvoimenTiedostonTarkistus(AvoinTiedosto tarkistus);
