#pragma once
// The work files of the program's runs. A listing, a check's report, a
// search's rows or a printout's work database written into a company folder
// (or the data root) for one run belongs to that run: the system's name of
// the file ("~haku.tmp", "~ruutu.tmp", "~leikep.txt") names its kind, and the
// run's own file is that name with a tail of its own ("~haku-<tail>.tmp"),
// made empty and owned from the moment it exists (LuoOmaValiaikainen). So two
// workstations of one company, or two copies on one machine, running the same
// listing or search at once each write and show their own rows; none removes
// or rewrites the other's file.
//
// The file is kept by the window that shows it (PidaTyotiedosto) and removed
// when that window goes, or when the run ends where no window of ours shows
// it; a killed run's file is an orphan: the kinds are on the list of
// temporaries (ValiaikaistenNimet), so the next run of the kind and the
// opening of the company remove what no running copy owns, and a backup
// never copies one. A fixed name is only for a file the user keeps.
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <QStringList>

class QObject;

// The kinds, by their system names ("~haku.tmp" …), in one table.
const QStringList& TyotiedostojenLajit();
// The names of the kinds' run files as patterns ("~haku-*.tmp" …), for the
// list of temporaries.
const QStringList& TyotiedostojenKuviot();

// The run's own work file of kind `nimi` (one of TyotiedostojenLajit) in the
// folder `kansio`: first what killed runs of the kind left there and no
// running copy owns goes, then a new empty file is made, owned by this run.
// The object removes it when it goes. Throws Virhe when it cannot be made,
// and for a name that is no kind of the table (a fault of the program).
OmaValiaikainen UusiTyotiedosto(const QString& kansio, const QString& nimi);

// The kind of a run's work file by its file name ("~haku-3fa9.tmp" gives
// "~haku.tmp"); "" when the name is no run's work file.
QString TyotiedostonLaji(const QString& tiedostonNimi);

// Keeps a shown work file while it is shown: until the window `ikkuna` goes,
// then it is removed. Without a window (a file handed to the desktop's
// viewer or another program, which reads it when it will) it is kept until
// the program ends, only the newest of each kind in a folder: the older one
// of the kind goes when a newer one is kept.
void PidaTyotiedosto(OmaValiaikainen tiedosto, QObject* ikkuna = nullptr);
