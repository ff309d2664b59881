#pragma once
// The owners of a folder shared with the sibling programs, "rirerida/<digits>"
// (juurenkansiot.h, vatreturn/yhteiskansio.h). The folder is named by a
// business identity code, but a code is only what a company's basic
// information says today, and a user may type any code there. So the folder
// keeps a record of the companies it belongs to, "omistajat.oma" in the
// folder (one company folder's name a line), and the door (yritysovi.h)
// judges the folder by that record, not by the codes companies carry now:
// - a folder made by this program gets its record when it is made, naming
//   the open company alone: the company whose window made it;
// - a folder without a record (made before records were kept, or by a
//   sibling program) has no owner the program can tell: it is closed to
//   named users until the main user opens it from a company, which records
//   that company;
// - a folder is made only for a company whose code passed the check of the
//   basic-information window (perustiedot.h) and that no other company
//   claims: a code written past the check (the notepad, a restore) or
//   carried by another company too makes no folder for a named user, and
//   the main user decides it after a question that names the companies; so
//   a code one user writes into his own company never makes him the owner
//   of another company's folder. A company from before checked codes were
//   recorded claims its code against no company whose code was checked:
//   the code may have been written into it past any check;
// - another company joins the owners only when the main user says yes to
//   a question that names the folder's owners and that company (their names
//   and business identity codes) and whose users lose the folder; no window
//   of a named user adds an owner, so what one user writes into his own
//   company never locks out the user of a recorded owner;
// - an owner stays one after its code changes; a company the program
//   deletes is taken off every record, so a new company given its folder's
//   name takes nothing of its data.
// Only these routines write the record (in their own scope, yritysovi.h);
// the door keeps it closed to named users as one of the program's own files.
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

// Why the open company (gYritysKansio), which carries a business identity
// code of the digits `numerot`, may not make the shared folder of that code,
// "" when it may: its code is not the one the basic-information window last
// stored past its check, or another company claims the code too (its
// checked code; a company from before checked codes were recorded only
// when the open company's code is not checked either). Companies whose
// basic information cannot be read claim nothing.
QString YhteiskansionLuonninEste(const QString& numerot);

// Before the open company's shared folder `kansio`, not made yet, is made:
// a named user gets the refusal of YhteiskansionLuonninEste (Kielto); the
// main user is asked, naming the companies, when a named user would be
// refused, and his yes records the open company's code as checked; his
// "no" gets the refusal and nothing is made. Throws Virhe when a record
// cannot be written.
void TarkistaYhteiskansionLuonti(const QString& kansio);

// Records the open company (gYritysKansio) as an owner of its shared folder
// `kansio`, once the door has let the user use the folder: a folder without
// a record gets one naming the open company alone. When the folder's record
// names other companies only, the main user is asked whether the open
// company joins them (the question names both); a "no", and any named
// user, gets the refusal (Kielto) and nothing is recorded. Throws Virhe
// when the record cannot be read or written.
void KirjaaYhteiskansionOmistaja(const QString& kansio);

// Takes the deleted company folder `yritysKansio` off the record of every
// shared folder of its data root. Throws Virhe when a record cannot be
// read or written (the others are done all the same).
void PoistaYhteiskansioidenOmistaja(const QString& yritysKansio);
