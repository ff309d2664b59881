#pragma once
// The period database: one file per accounting period with six fixed tables
// (own information, VAT rates, chart of accounts, entry macros, crib list,
// journal grid layout). Journals and the chart's month columns are added
// later by the journal routines.
//
// Every routine reports its own failure and returns normally.
#include <QString>

#include <functional>
#include <memory>

class Kayttolukko;
class Tietokanta;

// Creates a new period database at `polku` with the six empty tables. The new
// file is built beside the target under a temporary name and takes the name
// by one rename only when every table exists. A file at `polku` is never
// replaced: the creation fails as "file exists" (TiedostoOnJo) and leaves it
// as it was.
void LuoTilikaudenTietokanta(const QString& polku);
// The same, its failure thrown (Virhe) to the caller rather than logged.
void TeeTilikaudenTietokanta(const QString& polku);

// The message that names a period in use.
QString TilikausiKaytossaViesti(const QString& polku);
// Takes the period file for a routine that replaces, restores, deletes,
// renames or converts it: its use lock exclusively, held until the returned
// lock goes, so no session opens it meanwhile. Throws Virhe
// (TiedostoKaytossa, naming the period) when a session of this or another
// running copy has it open or another connection holds a lock on it;
// nullptr when there is no such file.
std::unique_ptr<Kayttolukko> VaraaTilikausitiedosto(const QString& polku);

// Each adds its one table to the database at `polku`.
void LuoOmienTietojenTaulu(const QString& polku);
void LuoALVkantojenTaulu(const QString& polku);
void LuoUusiSisainenTilikartta(const QString& polku);
void LuoKirjausmakrojenTaulu(const QString& polku);
void LuoKirjauslunttienTaulu(const QString& polku);
void LuoKirjausMukautusTaulu(const QString& polku);
// Adds `Kirjausluntit` only when no table has exactly that name.
void LuoKirjausluntitTarvittaessa(const QString& polku);

// Drops a table of exactly that name from the open period database
// (gTilikausiTietokanta), or from the given connection; nothing when none.
void TuhoaTauluJosOlemassa(const QString& taulu);
void TuhoaTauluJosOlemassa(Tietokanta& db, const QString& taulu);

// The same tables on an open connection, for routines that build a
// database inside their own transaction. These throw Virhe.
namespace tilikausikanta {
void LuoOmatTiedot(Tietokanta& db);
void LuoALVkannat(Tietokanta& db);
void LuoTilikartta(Tietokanta& db);
void LuoKirjausmakrot(Tietokanta& db);
void LuoKirjausluntit(Tietokanta& db);
void LuoKirjausMukautus(Tietokanta& db);

// Tests inject a failure here: called inside the creating transaction after
// the six tables exist, before the new file replaces the old one.
void AsetaLuonninTarkistus(std::function<void(Tietokanta&)> tarkistus);
}  // namespace tilikausikanta
