#pragma once
// What becomes of a statement file after its import: its archive name, the
// name the user typed with its time stamps, and the four ways of handling it.
#include <QDateTime>
#include <QString>

// "tito-tuodut/" beside the file, under the file's own name; when that name is
// taken, "-YYYY-MM-DD+HHNNSS" of `nyt` appended.
QString TitoArkistonimi(const QString& polku, const QDateTime& nyt);

// The typed name with every "*" replaced by the date YYYYMMDD and every "?"
// by the time HHNNSS of `nyt`; a name without a folder goes into the folder
// of the statement file.
QString TitoUusiNimi(const QString& teksti, const QString& tiliote, const QDateTime& nyt);

enum class TitoKasittely { Arkistoi, Siirra, Tuhoa, Sailyta };

// Handles the file: the archive folder or the new name's folder created when
// missing, then the move (replacing an existing file of the new name only
// when `korvaa`) or the deletion. Throws Virhe; the file stays where it was
// when a step fails.
void KasitteleTitoTiedosto(const QString& polku, TitoKasittely tapa, const QString& kohde, bool korvaa = false);
