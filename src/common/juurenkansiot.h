#pragma once
// The data root's layout, written in one place: which of the folders directly
// under it are companies and which are the program's own. The company list,
// the rights window, the door to a company's files and the clean-ups ask here.
//
// The program keeps these folders of its own in the data root:
// - "rividororodir": copies of period databases made before VAT accounts are
//   added over a folder tree (tilienlisays.h) or changed (alvtilivarmuus.h);
// - "vanhat-alvit": the copies made on demand before VAT accounts change;
// - "rirerida": the folder shared with the sibling programs of a company
//   (yhteiskansio.h), one sub-folder per business identity code; the door
//   counts such a sub-folder as every company's that carries the code;
// - every name that begins with "~": a temporary or work folder (the work
//   folders of a company being made from an archive, "~purku-<tail>" and
//   "~uusiyritys-<tail>", an exit backup's "~<company>-kesken-<tail>" …),
//   whatever it ends with. A company folder the program makes is named by
//   letters, digits and dots only (KansionNimenVirhe), so it never takes such
//   a name; a folder made outside the program may hold other characters
//   ("-" too) and is a company all the same.
// A folder whose name begins with "." is no company either (hidden); the
// door still keeps it closed to named users as if it were one.
#include <QString>
#include <QStringList>

inline const QString kPuunVarmuuskansio = QStringLiteral("rividororodir");
inline const QString kVanhatAlvitKansio = QStringLiteral("vanhat-alvit");
inline const QString kYhteiskansio = QStringLiteral("rirerida");

// True when `nimi` (a name directly under the data root, without "/") is one
// of the program's own folders above; letter case is ignored.
bool OnJuurenOhjelmakansio(const QString& nimi);
// True when a folder of that name directly under the data root is a company's.
bool OnYrityksenKansionNimi(const QString& nimi);
// The shared folder of a business identity code: "rirerida/<digits>", as a
// path relative to the data root without a closing "/"; "rirerida" itself
// for a code without digits.
QString YhteiskansionNimi(const QString& numerot);
// Where the path `suhteellinen` (relative to the data root, "/" between its
// folders) lies in the shared folder: false when it does not lie in it (nor
// is it). Otherwise `numerot` is the digits of the business identity code
// whose folder holds it, "" when it is "rirerida" itself or lies in it
// outside a folder named by digits only (a place no company can be told
// from).
bool YhteiskansiossaNumerot(const QString& suhteellinen, QString& numerot);

// The work folder under which an exit backup builds its month's copy of the
// company folder named `yritys` beside its place: the name begins with
// "~<yritys>-kesken-" and a tail follows.
QString TyokansionEtuliite(const QString& yritys);
// The company folder's name whose work folder `nimi` is (the prefix alone,
// as the work folder's maker judges it, too), read from the name's end: the
// last "-kesken-" and the tail of hex digits the maker adds, so a company
// name holding "-" (or "-kesken-") is read whole; "" when `nimi` is no work
// folder's name.
QString TyokansionYritys(const QString& nimi);

// The work folders in the data root in which a company is made from an
// archive: the archive is unpacked into "~purku-<tail>", and the new
// company's folder is put together in "~uusiyritys-<tail>" before it takes
// its name. Until then each belongs to the company being made, which is
// nobody's yet: only the running copy that made it and owns it (its maker)
// may touch it.
QString PurkukansionEtuliite();
QString UudenYrityksenEtuliite();
// True when `nimi` (a name directly under the data root) is such a work
// folder: one of the prefixes above with a tail. The prefix alone is the
// name the maker judges before it makes one, no folder of its own.
bool OnYrityksenTekokansio(const QString& nimi);

// The login files at the top of the data root: the main password, the user
// list, the login values (the scrambler key and the fixed markers) and the
// login dialog's cursor setting. Only the login and password routines write
// or read them, each in its own scope (yritysovi.h), for every user: no
// other writer puts bytes there, the main user's neither, and no other
// reader of a named user's program reads them.
inline const QString kPaaSalasanaNimi = QStringLiteral("tamlorvelmo1.oma");
inline const QString kKayttajaluetteloNimi = QStringLiteral("tietomuu.oma");
inline const QString kKirjautumisArvotNimi = QStringLiteral("kirjautuminen.oma");
inline const QString kSalaKursoriNimi = QStringLiteral("salakurs.oma");
QStringList JuurenKirjautumistiedostot();
// True when `nimi` (a name without folder, any letter case) is one of them.
bool OnJuurenKirjautumistiedosto(const QString& nimi);

// True when `nimi` (a file directly under the data root) is one of the files
// every company is made or printed from: the model charts and frames
// ("*.tka", "*.wtr"), the statement templates ("tppoh*.oma" and the
// documents made of them), the translation tables, the conversion table of
// the period copy, the VAT accounts' chart and the help file. They are the
// main user's: another user reads them, and the program puts a shipped one
// in place while none is there, but no named user's program writes, copies,
// moves or removes one (yritysovi.h). A named user's own version lies in his
// company folder and is used there.
bool OnJuurenMallitiedosto(const QString& nimi);

// True when `nimi` (a file directly under the data root) holds data the
// program shares with every user: the model charts and frames ("*.tka",
// "*.wtr"), the statement templates ("tppoh*.oma" and the documents made of
// them) and the fixed data files it ships or reads there (the translation
// tables, the conversion table of the period copy, the VAT accounts' chart,
// the help file, the list of files an all-companies backup could not
// copy, "loput.txt") and the work files and logs its routines leave there
// for the user ("~<name>.tmp", "~<name>.txt"). The other settings files
// ("*.oma") are the program's own, and a name the program never makes there
// is nobody's: the door keeps both closed to named users.
bool OnJuurenYhteinenTiedosto(const QString& nimi);

// True when `nimi` (a file directly under the data root) is a settings file
// the main user alone writes and every user's program reads as he stored
// it: the table of VAT-rate replacements ("alvkordb.oma", a database). The
// door opens it to a named user's program for reading, by its own name,
// and for nothing else.
bool OnJuurenLuettavaAsetus(const QString& nimi);

// True when `nimi` (a file directly under the data root) is one the program
// itself writes there for any user: its settings files ("*.oma", each
// written by its own routine; the door keeps the file dialogs off them), the
// shared data above, its logs and work files ("virhelog.txt", "*.tmp",
// "hetuja.txt") and the names of its temporaries and work folders ("~…"; a
// lock's side file is no one's to write, tiedostolukot.h).
// A named user's program writes no other name at the top of the data root:
// a program the main user's program looks for there (the separate notepad,
// the general ledger program) or any file of his own.
bool OnJuurenOhjelmanTiedosto(const QString& nimi);

// True when `nimi` (a file in a company folder or directly under the data
// root) is a work file of the program: a run's own work file of any kind
// ("ruutu-<tail>.tmp", "~haku-<tail>.tmp", "~leikep-<tail>.txt" …,
// tyotiedostot.h), a file of the old fixed names ("ruutu.tmp", "~….tmp")
// and the owned temporaries ("~<name>.….tmp"). Each belongs to one run; a
// copy of the company (a backup) leaves them out, however large they grew.
bool OnkoTulosteenTyotiedosto(const QString& nimi);

// The company folders directly under the data root (gJuurenPolku), in name
// order, as paths without a closing "/". A link is no company folder.
QStringList YritysKansiot();
