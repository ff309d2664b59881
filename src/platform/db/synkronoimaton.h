#pragma once
// An unsynced database: one that a routine makes anew for one run and
// removes when the run is over (a printout's table of lines in the run's work
// file, tyotiedostot.h, shown in a window and gone when the window closes).
// Its rows are worth nothing after a crash, so it is written the quick way:
// the rollback journal is kept in memory and nothing waits for the disk. A transaction still rolls back as on any
// database; after a crash the file may be broken, and the next run replaces
// it. Nor does the engine check the sizes of its text fields on every row
// written: the routine that fills it answers for them, writing what it made
// of rows already checked (a recordset's own edits still refuse a text too
// long for its field). The connection keeps these settings while it stays
// open; should it be opened again (after a failed rollback) it writes as a
// period database does.
#include "platform/db/tietokanta.h"

#include <memory>

// Creates the unsynced database as Tietokanta::Luo creates a database (and fails as
// it does); the caller removes the file when its run is over, also after a failure.
std::unique_ptr<Tietokanta> LuoSynkronoimatonKanta(const QString& polku);
