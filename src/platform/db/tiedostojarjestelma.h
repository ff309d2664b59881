#pragma once
// The engine's file system as every connection of the program sees it: the
// platform's own, with a guard in front of it that keeps a connection to
// its own database's files.
//
// A rollback journal beside a database is outside input: whoever can write
// the folder can put one there, and its tail may name a "super-journal"
// (the list of journals of a transaction over several database files). The
// engine, rolling such a journal back, would open the named file, read it
// as a list and then delete it, whatever file it is. The guard lets the
// engine open as a super-journal only a file named as the engine names its
// own ("<database>-mjXXXXXX9XX"), and the journals such a list names only
// while that list is open; any other name is to the engine an empty list,
// which it then "deletes" without anything on the disk being touched. The
// journal itself is rolled back as ever. A delete the engine asks for
// reaches only a database's companion files: its journal ("-journal"), its
// write-ahead log and index ("-wal", "-shm") and its own super-journals.
// Everything else (databases, the engine's temporary files, attached
// files) passes the guard as it is, and a database file is the platform's
// own file, with nothing of the guard's in between.
#include <sqlite3.h>

namespace dbapu {

// Puts the guard in front of the engine's default file system and makes it
// the default, once per program; the connections opened after use it.
void AsennaTiedostojarjestelma();
// True when the database files the engine opens through `vfs` are the
// platform's own unix files, laid out as its unix file system lays them.
bool UnixinTiedostot(sqlite3_vfs* vfs);

}  // namespace dbapu
