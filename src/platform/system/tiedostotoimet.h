#pragma once
// The file steps of the program in one place: copy, move, replace with the
// old file kept, make a folder, remove a file or a folder tree. The owned
// temporary file and work folder they use are those of
// valiaikaistiedosto.h and tiedostolukot.h.
//
// Every step asks before it acts: where it puts bytes or a name (every link
// on the way followed) is judged as a write (TarkistettuKirjoituskohde; for
// a copy's or a move's target TarkistettuSijoituskohde), the file a copy or
// a move reads as a read (TarkistettuLuettava), and the name a move or
// a remove takes away as a write (TarkistettuPoistettava); then it makes,
// reads or removes exactly the place judged, and a move renames the name it
// judged. A name is taken by a rename, which never follows a
// link standing at the name, so no step writes through a link it did not
// judge. A new file is made complete under an owned temporary name beside
// its place and takes the name by one rename: a kill or a full disk leaves
// the old file or the new one, never part of one. Failures throw Virhe
// naming the file (a refusal of the check is thrown as it is).
#include "platform/db/virhe.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QDateTime>
#include <QFileDevice>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

#include <memory>
#include <sys/types.h>

// The one wording of a full disk: "Levy on täynnä: tiedostoa <tiedosto> ei
// voitu kirjoittaa.", naming the file the user knows (the target, not a
// temporary or a folder the step made on the way). A step that knows no such
// file (it was making a temporary, a work folder or a folder on the way)
// passes "" and tells only "Levy on täynnä."; the routine that knows the
// file names it (TaysiLevyTiedostolle).
Virhe TaysiLevy(const QString& tiedosto);
// `v` as it is, unless it is a full disk told without the file (a step on
// the way, or the engine's "database or disk is full" over a temporary):
// then as TaysiLevy tells it for `tiedosto`. For a routine's closing message.
Virhe TaysiLevyTiedostolle(const Virhe& v, const QString& tiedosto);
// The same for an archive that is only read: "Levy on täynnä: varmuuskopiota
// <arkisto> ei voitu purkaa." (what is written is the unpacked files, never
// the archive).
Virhe TaysiLevyPurettaessa(const QString& arkisto);

// ---- Which file stands at a name

// The number the file system gives the regular file at `polku` as this
// workstation sees it (its inode; a link at the name is followed only with
// `seuraa`), 0 when no regular file is there. A share's client may number
// files itself: a hard link may show a number of its own (sshfs), another
// workstation may see a number on another file, and a new mount numbers
// anew. So a number tells the same file only beside one taken on this
// workstation (NumeroidenTyoasema), and a step that links a file confirms
// the link before it counts on it.
quint64 Tiedostonumero(const QString& polku, bool seuraa = false);
// What stands at the name `polku` itself, a link not followed: no name
// (Puuttuu), a regular file (Tiedosto, `koko` its size), anything else (Muu:
// a link, a folder), or Tuntematon when it cannot be told (no access).
struct NimenKohde {
    enum Laji { Puuttuu, Tiedosto, Muu, Tuntematon };
    Laji laji = Tuntematon;
    qint64 koko = -1;
    bool olemassa() const { return laji == Tiedosto || laji == Muu; }
};
NimenKohde KatsoNimi(const QString& polku);
// A file system that numbers files itself, for tests: given a path and the
// number the system gave it, the number shown. nullptr: the system's own.
// Returns the one it replaces.
using Tiedostonumerointi = quint64 (*)(const QString& polku, quint64 numero);
Tiedostonumerointi AsetaTiedostonumerointi(Tiedostonumerointi numerointi);
// Which workstation's numbers those of the folder `kansio` are: a mark of
// this machine, its boot and the folder's mount as seen here, written down
// beside a number so that a later reader counts on the number only when it
// reads it on the same workstation. Never 0 (0 is "not known") and never a
// device number (its top bit is set). 0 when this machine cannot be told.
quint64 NumeroidenTyoasema(const QString& kansio);

// A file the program writes is data, never a program: a new file, one
// written over an existing file (which keeps the other permissions of the
// file it replaces), a copy and a move carry no execute bit, so no program
// that looks for one can be made to run what a user saved. `oikeudet`
// without the execute bits.
QFileDevice::Permissions IlmanSuoritusta(QFileDevice::Permissions oikeudet);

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

// How far a copy of a file has come: the bytes copied of how many. False
// asks it to stop: the copy ends with virhe::Keskeytetty, its temporary
// goes and the target is as it was.
using Tavuedistys = std::function<bool(qint64 tehty, qint64 kaikki)>;

// Copies the first `koko` bytes of the open file `mista` into the open,
// empty file `mihin`: inside the kernel where the system can, else through a
// buffer. `mista` is read at its offsets, never through its position, so a
// descriptor another owner keeps (the engine's) is read and left as it was;
// with `mista` -1 the blocks come from `lue` (the bytes at an offset). What
// is written is handed to the disk while the copy goes on, and the copy keeps
// no more than a few blocks ahead of the disk, so the count moves at the
// disk's pace and the one flush before the copy is put in place has little
// left to wait for. The write
// watcher hears each block before it is written. `edistys` hears the bytes
// copied; false ends the copy with virhe::Keskeytetty. No room on the target
// ends it with virhe::LevyTaynna (its text names no file: the caller names
// the one the user knows); another failure with Virhe naming `kohde`.
using Lohkolukija = std::function<void(char* puskuri, qint64 kohta, qint64 tavua)>;
void KopioiTavut(int mista, int mihin, qint64 koko, const QString& kohde, const Tavuedistys& edistys = {},
                 const Lohkolukija& lue = {});

// The bytes of `lahde` copied into an owned temporary beside the landing
// place of `kohde` (judged first), flushed, owned by the returned object
// until it is put in place (Korvaa, OtaNimi) or goes.
OmaValiaikainen KopioiValiaikaiseksi(const QString& lahde, const QString& kohde, const Tavuedistys& edistys = {});

// Copies `lahde` to `kohde` whole: an owned temporary copy beside it takes
// the name by one rename. The copy keeps the source's permissions but no
// execute bit (a copy is data, never a program) and is readable and writable
// by its owner. With Olemassaoleva::Virhe a file at
// `kohde`, also one made meanwhile, is a failure (TiedostoOnJo) and stays
// as it was.
void KopioiTiedostoksi(const QString& lahde, const QString& kohde,
                       Olemassaoleva olemassa = Olemassaoleva::Korvataan, const Tavuedistys& edistys = {});

// Moves `lahde` to `kohde` by one rename at the landing place. Where a
// rename cannot cross file systems, the file is copied as KopioiTiedostoksi
// copies and the original removed only after the copy is in place. With
// Olemassaoleva::Virhe a file at `kohde` (a link there too) is a failure
// (TiedostoOnJo) and nothing moves. The moved file loses its execute bits as
// a copy does.
void SiirraTiedostoksi(const QString& lahde, const QString& kohde,
                       Olemassaoleva olemassa = Olemassaoleva::Virhe);

// Swaps the files at `a` and `b` in one rename, which needs no room: at
// every moment both names hold a file. Both ends are judged as writes and
// the name `b` is locked as every rename onto a name locks it. Returns
// false where the file system has no such exchange (nothing moved); any
// other failure throws Virhe naming `b`.
bool VaihdaTiedostot(const QString& a, const QString& b);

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
// system has none), the folder made at its judged landing place. A
// database is kept and replaced under the engine's hold
// (AsetaKorvattavanVaraaja): a killed writer's journal is rolled back first,
// so the kept copy is the last committed one, and a database another user
// has open in a transaction is not replaced (TiedostoKaytossa, once the set
// lock time has passed).
// The kept copy takes its name there only once the new file is in place, so
// it never is the live file, and only a free name ("<name>", else
// "<name>-1" …): another running copy's kept copy of the same second is
// never replaced. Another running copy's replacement of the same file that
// is under way is waited for (a bounded time, then Virhe TiedostoKaytossa),
// and the file it put in place is the old one kept here. Then the oldest
// copies of the same file beyond `sailytettavia` go, oldest by when they
// were kept (not by the time in a folder's name), never the one just kept.
// Returns the kept copy's path, "" when there was no old file. Throws Virhe (a full disk as TaysiLevy names `kohde`); then
// `kohde` is as it was and nothing is kept.
QString KorvaaSailyttaen(const QString& valmis, const QString& kohde, int sailytettavia);
// The same for an owned temporary: put in place, or removed when the
// replacement fails.
QString KorvaaSailyttaen(OmaValiaikainen valmis, const QString& kohde, int sailytettavia);
// Replacements that stand or fall together (a restore of several files):
// each is made as KorvaaSailyttaen makes it; when a later step fails, Peru
// puts every file replaced so far back from its kept copy, the newest
// first, and removes a file that had no old one, so the files are as they
// were before the first. It takes back only the very file it placed, still
// as it was placed: a file another running copy wrote at the name since
// (its own replacement, a commit into the file, a file where there was
// none) stays as it is, and the old one stays kept.
class KorvausJoukko {
public:
    explicit KorvausJoukko(int sailytettavia) : sailytettavia_(sailytettavia) {}
    // KorvaaSailyttaen, remembered. Throws Virhe; then `kohde` is as it was.
    // `tiiviste`: the SHA-256 of `valmis` when the caller has just taken it
    // (else it is read here).
    QString Korvaa(const QString& valmis, const QString& kohde, const QByteArray& tiiviste = {});
    // The kept copies of the replaced files, in order.
    QStringList Sailytetyt() const;
    // Puts back what was replaced; what was not put back is returned with
    // its reason (a file changed since, named with its kept copy, or a
    // failure) and stays among Sailytetyt (its kept copy stays). Throws
    // nothing.
    QStringList Peru();

private:
    struct Korvattu {
        QString kohde;
        QString sailytetty;  // "" when there was no old file
        // The file put in place: which file it is, and its content.
        dev_t laite;
        quint64 numero;  // as Tiedostonumero gives it
        QByteArray tiiviste;
    };
    static bool onSijoitettu(const Korvattu& k, const QString& polku);
    int sailytettavia_;
    QList<Korvattu> korvatut_;
};

// What killed replacements left among the kept copies of the folder `kansio`:
// a waiting link that is still the live file (the replacement never came) is
// removed, and so is a waiting whole copy holding what the live file holds
// and a copy cut short; a whole old file whose replacement
// was done takes its kept name; entries a running copy owns are left. Then
// each file's copies are cut to `sailytettavia`.
void SiivoaKorvatutKansio(const QString& kansio, int sailytettavia);

// A file this process has open through the database engine is not locked
// and let go by the kept copies' clean-up (closing any descriptor of it
// would end the engine's own locks); the layer that keeps such a file open
// tells which through this check.
using AvoinTiedosto = bool (*)(const QString& polku);
void AsetaAvoimenTiedostonTarkistus(AvoinTiedosto tarkistus);

// A database is replaced only while the database engine holds it for the
// replace path, so no other process writes it between the kept copy and the
// rename; the layer that knows the engine sets here how that hold is taken.
// The hold is the engine's exclusive lock of the file, waited for as long as
// the set lock time: a killed writer's journal is rolled back on the way and
// a journal that no writer owns any more is cleared. It lasts while the
// returned object lives; nullptr when another connection still holds a lock
// on the file (it is open in another user's transaction). A file that is no
// database, or one the engine cannot open, gets an empty hold. Without an
// engine, or when a journal still stands beside the file under the hold, the
// file is not replaced (Virhe, TiedostoKaytossa).
class Korvausvaraus {
public:
    virtual ~Korvausvaraus() = default;
};
using VaraaKorvattava = std::unique_ptr<Korvausvaraus> (*)(const QString& polku);
void AsetaKorvattavanVaraaja(VaraaKorvattava varaa);
