#pragma once
// Restoring period archives (varmuusarkisto.h) into companies: into an
// existing company folder, or as a new company of the data root. Both drive
// the restore plan (company/palautussuunnitelma.h), which keeps every
// replaced file and can finish or undo a restore that was cut short.
#include "periods/varmuusarkisto.h"

#include <QString>

// Restores a period archive into the company folder `yrityskansio`, asking
// whether to restore the frames and the settings (never "aikleima.oma", and
// never the company's access list: the present one stays) and before a
// period on disk is replaced (saying so, No the default, when it changed
// after the archive was made). Every file it may write is judged by the door
// first; a refusal or a period in use restores nothing. Every replaced file
// is moved aside first. Returns true when anything was written.
bool PalautaVarmuusTilikausi(const QString& arkisto, const QString& yrityskansio, const ArkistonRajat& rajat = {},
                             const ArkistonEdistys& edistys = {});

// Makes a company in the data root `juuri` from a period archive: the folder
// name is the last folder of the stored frame path, asked anew when missing,
// taken or not a valid name; the period takes the name the archive holds it
// under, whatever the archive file is called. The archived access list is left out: the new
// company is open to the named user who made it, and to nobody else until
// the main user saves rights for it. Returns the new company folder ("" when
// cancelled); messages shown. Throws Virhe on failure with nothing left.
QString LuoYritysVarmuuskopiostaan(const QString& arkisto, const QString& juuri, const ArkistonEdistys& edistys = {});
