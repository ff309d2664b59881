#pragma once
// Chart storage: starting an empty chart, reading a model chart file over
// the chart, copying another period's chart, emptying the chart, and the
// company-and-period label. The period routines take the session of the open
// period; their model twins (ending in "2") work on the model chart's work
// database "~tkaedit.tmp".
//
// Every change of the open period runs in one transaction of the session,
// rebuilds the account list view when it exists, and is announced as
// Muutos::Tilikartta after the commit.
#include <QString>
#include <functional>

class Kirjanpitoistunto;
class Tietokanta;

// Empties the period's chart (the columns stay). The editor starts its new row.
void AloitaUusiTilikartta(Kirjanpitoistunto& istunto);
// Asks a model chart file (the wizard's pick first, else the data root) and
// reads it over the chart. True when the chart was replaced.
bool LueMallitilikartta(Kirjanpitoistunto& istunto);
// Asks another period database (the wizard's pick first, else the company
// folder) and copies its chart and rates over the period's. The period's own
// file, by any path that leads to it, is refused. True when copied.
bool KopioiWindowsTilikartta(Kirjanpitoistunto& istunto);
bool TilikarttaOlemassa(const QString& polku);
void TyhjennaTilikartta(const QString& polku);
// Company name + ": " + period name from `OmatTiedot`; ": " without them.
QString IlmoitaFirmaJaTilikausi(const QString& polku);

// The chart editors hand over their data sources before a chart routine
// replaces the chart: a pending new row or edit is dropped. The editor
// registers its closer ("tka" or "tka2") while it is loaded.
void AsetaTkaLahteidenSulkija(const QString& vaihe, std::function<void()> sulkija);
void SuljeTkaTprTietokannat();
void SuljeTkaTprTietokannat2();

// The model chart's work database: "~tkaedit.tmp" in the per-user folder.
QString TkaEditTietokanta();
// Deletes and creates the work database with empty `Tilikartta` and `ALVkannat`.
void AloitaUusiTilikartta2(const QString& polku = TkaEditTietokanta());
// Creates a database at `polku` with the chart table alone.
void LuoUusiSisainenTilikartta2(const QString& polku);
// Asks a model chart file in the data root and reads it into the work
// database; the path read, "" when nothing was.
QString LueMallitilikartta2(Tietokanta& db);
// Asks a period database and copies its chart into the work database.
bool KopioiWindowsTilikartta2(Tietokanta& db);
bool TilikarttaOlemassa2(const QString& polku);
void TyhjennaTilikartta2(const QString& polku);
