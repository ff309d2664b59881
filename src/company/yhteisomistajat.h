#pragma once
// The owners of a folder shared with the sibling programs, "rirerida/<digits>"
// (juurenkansiot.h, vatreturn/yhteiskansio.h). The folder is named by a
// business identity code, but a code is only what a company's basic
// information says today, and a user may type any code there. So the folder
// keeps a record of the companies it belongs to, "omistajat.oma" in the
// folder (one company folder's name a line), and the door (yritysovi.h)
// judges the folder by that record, not by the codes companies carry now:
// - a folder made by this program gets its record when it is made: the open
//   company and every other company then carrying the code;
// - a folder made before there was a record gets one at its first use, from
//   the companies carrying its code then; until that the door judges it by
//   them, and a company whose basic information cannot be read may be one
//   of them: a user to whom such a company is closed is refused meanwhile;
// - a company that is not recorded joins the owners when it uses the folder
//   and the user may open every recorded owner (the main user always); for
//   any other user it changes nothing of who may use the folder;
// - an owner stays one after its code changes or its folder goes.
// Only these routines write the record; the door keeps it closed to named
// users as one of the program's own files.
#include <QString>
#include <QStringList>

inline const QString kOmistajaluettelonNimi = QStringLiteral("omistajat.oma");

// The refusal of a shared folder (or a business identity code) that belongs
// to a company closed to the user; it names no company.
QString YhteiskansionKielto();

// True when `suhteellinen` (a path relative to the data root, "/" between
// its folders) is the record of a shared folder.
bool OnOmistajaluettelo(const QString& suhteellinen);

// The record of the shared folder `kansio`: the owners' company folders
// (the data root's path + the name, without a closing "/") in `kansiot`.
// False when the folder has no record. Throws Virhe when it has one that
// cannot be read.
bool LueOmistajaluettelo(const QString& kansio, QStringList& kansiot);

// The company folders of the data root whose basic information carries a
// business identity code of the digits `numerot`, in `kantajat`; those
// whose basic information cannot be read, in `lukemattomat`.
void YtunnuksenKantajat(const QString& numerot, QStringList& kantajat, QStringList& lukemattomat);

// Records the open company (gYritysKansio) as an owner of its shared folder
// `kansio` (the folder of the code `numerot`), once the door has let the
// user use the folder: a folder without a record gets one naming the
// companies that carry the code now and the open company. Throws Virhe
// when the record cannot be read or written.
void KirjaaYhteiskansionOmistaja(const QString& kansio, const QString& numerot);
