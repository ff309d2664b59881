#pragma once
// The file work the program does outside the database engine when it makes
// or replaces a file (copies, hard links, renames, unpacking, syncs,
// removals) announces each step here just before it takes it. Normally
// nothing listens and a step costs one load. Tests set a watcher to count
// the steps, to end the process at a chosen one, or to refuse a write as a
// full disk does, so the same fault checks that meet the engine's file work
// meet this work too.
#include <QString>
#include <QtGlobal>

enum class Tiedostoaskel { Kirjoitus, Synkronointi, Linkitys, Nimeys, Poisto };

// Answers for each step whether it may go ahead; only a write's answer is
// heeded (false: no room on the disk for `tavua` more bytes).
using Tiedostovahti = bool (*)(Tiedostoaskel askel, qint64 tavua);
// Sets the watcher (nullptr: none); returns the one it replaces.
Tiedostovahti AsetaTiedostovahti(Tiedostovahti vahti);

// Before a sync, hard link, rename or removal.
void EnnenAskelta(Tiedostoaskel askel);
// Before writing `tavua` bytes into `polku`. Throws Virhe (LevyTaynna, naming
// the file) when the disk has no room for them.
void EnnenKirjoitusta(const QString& polku, qint64 tavua);

