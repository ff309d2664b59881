#pragma once
// Folder-tree copies of the books: the copier shared by the backups and the
// automatic copy made when a company is left.
//
// Databases are copied consistently through the engine (a period being
// written by another user comes out whole, never torn); other files are
// copied by the file steps (KopioiTiedostoksi: an owned temporary beside the
// target, renamed when complete). Symbolic
// links are not followed, and a target lying inside the source is skipped in
// the walk. Every file that could not be copied, for any reason, is kept in
// the result with its reason; nothing is dropped silently except the
// engine's own side files ("-journal", "-wal", "-shm"), which belong to the
// database copied beside them, the empty side files of locks
// ("<period>-lukko", "~<name>.lukko"), and the kept copies of replaced
// files. A non-empty file at a lock's name is listed: no copy puts a file
// at such a name (tiedostolukot.h). A copy
// is private to its owner, as the data root is: the folders the copy makes or
// writes into 0700, the files 0600.
#include "platform/system/edistys.h"
#include "platform/system/tiedostotoimet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// How many kept copies of each replaced file a folder's "korvatut/" holds:
// the program setting "KorvattujaKopioita" (velmo.oma), 5 when not set, at
// least 1.
inline const QString kKorvattujaKopioitaAvain = QStringLiteral("KorvattujaKopioita");
inline constexpr int kKorvattujaKopioitaOletus = 5;
int KorvattujaSailytetaan();
// A copy of `lahde` put in place of `kohde` by the one replace path
// (KorvaaSailyttaen, the old file kept as the setting says). Returns the kept
// copy's path, "" when there was no old file. Throws Virhe; then `kohde` is
// as it was.
QString KorvaaKopiolla(const QString& lahde, const QString& kohde);
class Tietokanta;
// A new database made by `tee` in an owned temporary beside `kohde`, then put
// in place by one rename: over an old file, kept as KorvaaKopiolla keeps it,
// when `korvaa`; otherwise only when the name is free (false when a file has
// it, also one made meanwhile: the new one is removed). Throws Virhe; then
// `kohde` is as it was and the temporary is gone.
bool TeeTietokantaPaikalleen(const QString& kohde, bool korvaa, const std::function<void(Tietokanta&)>& tee);

struct Kopioimaton {
    QString lahde;
    QString kohde;
    QString syy;
};

struct KopiointiTulos {
    int tiedostoja = 0;
    qint64 tavuja = 0;
    QList<Kopioimaton> kopioimattomat;
    // The target ran out of room (a file or a folder was left for a full
    // disk): the copy did not complete.
    bool kesken = false;
};

// Copies the tree under `lahde` into `kohde` (made when missing), overwriting;
// a company folder's kept copies ("korvatut") are left out.
// Filter: in the folder `suodatinKansio`, when `sailytettava` is not empty, a
// file whose name ends with `paate` (case ignored) is copied only when it is
// `sailytettava` itself (case ignored). `edistys` (optional) hears the bytes
// copied of those the walk copies (counted first); false from it ends the
// copy with virhe::Keskeytetty: the file being copied is not put in place,
// those before it are.
void se_LuoHaketKopTstot(const QString& lahde, const QString& kohde, const QString& suodatinKansio,
                         const QString& sailytettava, const QString& paate, KopiointiTulos& tulos,
                         const AjonEdistys& edistys = {});

// One file: a database through the engine, another file through a temporary
// name; the copy private (0600). `edistys` hears the bytes copied. Throws
// Virhe with the reason.
void KopioiYksiTiedosto(const QString& lahde, const QString& kohde, const Tavuedistys& edistys = {});

// The target folders of the automatic copy under `varmuuskansio` for the data
// root `juuri` and the company folder `yrityskansio`: the month target
// ("yyyyMM/<root>/<company>") and the day target ("dd/<root>/<company>").
// The root name is the data root's last folder, the program code for "/".
QString AutomaattisenKuukausikohde(const QString& varmuuskansio, const QString& juuri, const QString& yrityskansio,
                                   const QDate& paiva);
QString AutomaattisenPaivakohde(const QString& varmuuskansio, const QString& juuri, const QString& yrityskansio,
                                const QDate& paiva);

// Writes the list of uncopied files "loput.txt" into the folder `kansio`
// (whole, replacing an older one; the Windows code page with CR LF) and returns its path; "" when the list is
// empty. The list names the copied company's files: it goes into that
// company's folder, where only its users reach it (the data root only for a
// copy of all companies).
QString KirjoitaKopioimattomat(const QString& kansio, const QList<Kopioimaton>& lista);

struct AutomaattinenTulos {
    bool tehty = false;
    QString kohde;             // the folder written
    QString loput;             // "loput.txt" when files were left, else ""
    KopiointiTulos kopiointi;
};

// The automatic copy of the company folder on leaving a company. `paalla` and
// `varmuuskansio` are the two settings of the automatic backup. The first copy
// of a month goes into the month folder (built under a temporary sibling name,
// its files flushed to disk together once it is whole, and renamed then, so a
// copy killed midway, or one that ran out of room, leaves no month folder and
// is made again next time; such a copy is not made, `tehty` false, and its
// list tells what was left); later ones of the month into the day folder,
// each file flushed before it replaces the older one.
// Uses gJuurenPolku and gTyoKansio. Throws Virhe when the target cannot be made.
// `edistys` hears the bytes copied of how many; a stop ends the copy with
// virhe::Keskeytetty: the company's files are untouched, a month copy is
// not made (its work folder goes), a day copy keeps the whole files it has.
AutomaattinenTulos TeeAutomaattinenVarmuuskopio(bool paalla, const QString& varmuuskansio,
                                                const QDate& paiva = QDate::currentDate(), const AjonEdistys& edistys = {});

// The same, its reports to `edistys` (the wait window of the caller), and
// the list shown in the text viewer when files were left; failures are
// logged, a stop is no failure. False when the copy was stopped.
bool VarmuuskopiointiAutomaattisesti(bool paalla, const QString& varmuuskansio, const AjonEdistys& edistys = {});
