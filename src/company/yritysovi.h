#pragma once
// The one door to another company's files. Every routine that opens a period
// database or reads or writes a file the user pointed at (a file dialog, the
// command line, a search or change over periods) asks here first, and every
// open, save and folder dialog asks too (the start-up installs the door into
// them).
//
// A file belongs to a company by where it lies and by what it is, judged at
// the place a path leads to: every link on the way followed, also a link to
// a file or folder that does not exist yet (kirjoituskohde.h):
// - a path inside the data root lies in the company of its first folder
//   there, unless that folder is one of the program's own (juurenkansiot.h);
// - the folder shared with the sibling programs, "rirerida/<digits>", is
//   the companies' its record of owners names (yhteisomistajat.h), not
//   theirs who carry that business identity code today; a refusal there
//   names no company;
// - a backup's copy of the data root ("…/<data root's folder name>/…",
//   wherever the backup lies, in the data root too, or a folder under any
//   name that holds at its top the files only the data root has: the login
//   values, the main password, the user list) is judged by the data
//   root's layout: every file in its copy of a company folder (and in the
//   work folder "~<company>-kesken-<tail>" an exit backup builds it in) is
//   that company's, whatever the file is; its copy of "rirerida/<digits>" is
//   judged as the data root's folder of those digits; its copies of the
//   data root's settings files are closed as the files themselves (below);
// - the work folders in which a company is made from an archive in the data
//   root ("~purku-<tail>", "~uusiyritys-<tail>") are their maker's alone,
//   the running copy that owns them, until the company takes its name:
//   "Sinulla ei ole oikeutta tiedostoon, joka kuuluu vasta luotavaan
//   yritykseen: " + the name;
// - a period database belongs to the company it names (kopionyritys.h),
//   wherever it lies: a copied period, or a link to another company's period
//   in a company folder, also a hard link, is that company's as well.
// A file at the top of the data root is no company's: only the data the
// program shares with every user there (model charts and frames, its fixed
// data files, juurenkansiot.h) opens to a named user; any other name there
// is closed (fail closed), so is a file at the top of a backup's copy of the
// root. A name there that nothing holds yet, other than the names the
// program keeps there, is judged as a company folder of that name, so a
// named user is answered alike whether a company closed to him has that
// folder or none has. A copy of a company folder that carries the company's identity
// (yritystunniste.h) is that company's under whatever name it or a folder
// above it has now, one whose identity no company carries is closed. A
// backup's copy of a folder the data root no longer has (a deleted
// company), or of a company that carried another identity than the company
// of that name now (one deleted and made again, yritystunniste.h), is closed
// to named users, and so is a copy of a folder the root keeps closed (a
// hidden one): it is judged as the root's folder of its name.
// A file that belongs to several companies passes only when all are open.
// The door opens when the logged-in user is the main user, when that company
// is the one open now (gYritysKansio), or when the company's access list
// admits the named user (oikeudet.h). A file that belongs to no company
// passes, but the door fails closed: a place whose companies it cannot tell
// (a database it cannot read, a work folder's name of a form it does not
// know, a shared folder whose owners it cannot list) is refused to a named
// user: "Sinulla ei ole oikeutta tiedostoon, jonka yritystä ohjelma ei
// tunne: " + the name.
//
// A company's own control files (its access list, identity and checked
// business identity code, and the rollback journals beside its periods)
// are written, replaced, moved and removed only by the routines that own
// them, for every user, the main user too: "Tiedostoon ei voi kirjoittaa,
// sillä se on yrityksen oma ohjaustiedosto: " + the name. The shared error
// log (virheloki.h) is read and written for a named user only by the
// logger and the viewer.
//
// The data root's own files are closed to named users whatever the rights:
// its settings files ("*.oma": the login values, the main password, the user
// list, the shared settings such as the automatic-backup folder), their
// copies at the top of a backup's copy of the data root, and each company's
// access list. Only the routines that own them write them (main
// password, users window, own password, rights window), without this door.
// The refusal then reads "Sinulla ei ole oikeutta ohjelman yhteiseen
// tiedostoon: " + the file's name. Of these only the main user's settings
// that every user's run follows as stored (OnJuurenLuettavaAsetus) open to
// a named user's program, as a database read by their own name.
#include "platform/db/tietokanta.h"

#include <QString>
#include <memory>

// The company folder (data root + name, without a closing "/") that holds
// `polku`; "" when the path lies in no company folder.
QString PolunYritysKansio(const QString& polku);
// "" when the user may open `polku`, else the refusal: "Sinulla ei ole
// oikeutta tämän yrityksen kirjanpitoon: " + the company folder's name.
// `avoinYritys` false: the open company counts as any other (the command
// line, which chooses the company itself, and the routines that change or
// add to periods in a folder the user names).
QString YrityksenTiedostonEste(const QString& polku, bool avoinYritys = true);
// The same, showing a refusal to the user; true when the file may be opened
// (or written: a routine asks this before it writes a path the user chose).
bool SaakoAvataYrityksenTiedoston(const QString& polku);
// Throws the refusal as a Kielto (LupaEvatty) before anything is read or written.
void TarkistaYrityksenTiedosto(const QString& polku);
// True when `tiedostonNimi` (a name without folder, any letter case) names
// one of the files of a company folder that only the program's own
// routines write: the access list (oikeudet.h), the company's identity
// (yritystunniste.h) and the record of its checked business identity code
// (perustiedot.h). No copy, restore or company made from an archive puts
// one there, and for a named user no other routine writes one.
bool OnYrityksenSuojattuTiedosto(const QString& tiedostonNimi);
// The scope in which the routine that owns one of the files the door keeps
// to their own routines (a company's access list, identity and checked
// business identity code, the record of a shared
// folder's owners, the password files and the login values of the data
// root) writes, replaces or removes it: while it lives, the writers and the
// file steps let the logged-in user write the file `polku`, named directly,
// in this thread. Outside it no routine writes such a file for a named
// user, and no copy or move puts anything there.
class OmanTiedostonKirjoitus {
public:
    explicit OmanTiedostonKirjoitus(const QString& polku);
    ~OmanTiedostonKirjoitus();
    OmanTiedostonKirjoitus(const OmanTiedostonKirjoitus&) = delete;
    OmanTiedostonKirjoitus& operator=(const OmanTiedostonKirjoitus&) = delete;

private:
    QString kohde_;
};

// The scope in which the login and password routines read a login file of
// the data root (juurenkansiot.h: the main password, the user list, the
// login values, the cursor setting) by its own name: outside it the file
// layer's readers refuse those files to a named user's program.
class OmanTiedostonLuku {
public:
    explicit OmanTiedostonLuku(const QString& polku);
    ~OmanTiedostonLuku();
    OmanTiedostonLuku(const OmanTiedostonLuku&) = delete;
    OmanTiedostonLuku& operator=(const OmanTiedostonLuku&) = delete;

private:
    QString kohde_;
};

// Makes every routine that creates or replaces a file (kirjoituskohde.h)
// ask the door at the place the bytes land, and refuse (Kielto) what the
// user may not write; the file steps (tiedostotoimet.h) ask the same of the
// file a copy or a move reads and of what a move or a remove takes away.
// The access lists, the owners' records and the password files are written
// only inside their routines' scope (OmanTiedostonKirjoitus), and so are the
// files every company is made or printed from at the top of the data root
// (juurenkansiot.h), for a named user only by the routine that unpacks a
// shipped one while none is there; the other
// names in the data root's top and the program's work folders there pass
// when a writer names them directly (their own routines write them), but no
// copy or move puts a file at the top; reached through a link they are
// refused. Every open of a database
// (Tietokanta::Avaa, reading or writing) asks the door too, so no routine
// opens another company's books however it came by the path. The start-up
// calls it once.
void AsennaOviKirjoittajiin();
