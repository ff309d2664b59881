#pragma once
// Compacting a period database into another file, a tool of the company
// list's Tiedosto menu. A target that does not exist is made as a new file
// (it takes its name only if no file has it meanwhile). A target that exists
// is a period replaced as every other routine replaces one: taken first (a
// session of this or another running copy refuses it, naming the period),
// the old file kept in the company folder's "korvatut/" and named when the
// compaction is done.
#include "platform/system/edistys.h"

#include <QString>

// Compacts `lahde` into `kohde`; a target that is the source (the same file,
// or a name equal but for letter case) is refused with a message, and so is
// one in use. Reports its own failures; true when the target holds the
// compacted file. `edistys` hears the bytes written of about how many; a
// stop leaves the target as it was (no new file, an existing one
// untouched) and returns false without a message.
bool TiivistaTietokanta(const QString& lahde, const QString& kohde, const AjonEdistys& edistys = {});
// The menu step: the source and the target chosen in file dialogs, then the
// compaction with its wait window. Registered as the named action "TiivistaTietokanta".
void TiivistaTietokantaValiten();
void RekisteroiTietokannanTiivistys();
