#pragma once
// The copies taken before the VAT account tools change a period database:
// the "vanhat-alvit" copy (the database and its frame file, on demand) and
// the automatic copy into "rividororodir" (always, before a change). Both
// live under the data root. A copy counts only when it is verified: it
// opens, passes the integrity check, and its chart, rate table and journals
// have the source's row counts.
#include <QDateTime>
#include <QString>

// data root + "vanhat-alvit/" + company folder name + "/" + "yyyy-MM-dd-hh-mm-ss" + "/";
// a folder that already exists gets "-2", "-3" … so two copies in one second both succeed.
QString VanhatAlvitKansio(const QString& qop, const QDateTime& aika);
// data root + "rividororodir/" + the database's folder with "/" and ":" as "_" + "_" + "yyyyMMddhhmmss" + "/"
// (with "-2", "-3" … as above).
QString AutomaattinenVarmuuskansio(const QString& qop, const QDateTime& aika);

// Copies the period database to `kohde` (a file that must not exist) through
// the engine's backup and verifies it; false with the reason in `syy`.
bool VarmistettuKopio(const QString& lahde, const QString& kohde, QString* syy = nullptr);

// The "vanhat-alvit" copy of `qop` and the frame file `wtr`. A frame that
// cannot be copied is reported and the database copy goes on. Mode 2 tells
// the result; a failure is told in every mode (step 20240811). True when the
// database copy was made and verified.
// `kansio` gets the copy's folder when the copy was made.
bool VarmuuskopioiVanhatAlvitKansioon(const QString& qop, const QString& wtr, int tila, QString* kansio = nullptr);

// The lines told after a run that took copies: where each went.
QString VarmuuskopioidenKertomus(const QStringList& kopiot);

// The automatic copy before a change; on failure "Varmuuskopiointi
// epäonnistui, tilikarttaa ei muutettu." with both paths, and false: the
// change must not go on. `kohde` gets the copy's path.
bool AutomaattinenVarmuuskopio(const QString& qop, QString* kohde = nullptr);
