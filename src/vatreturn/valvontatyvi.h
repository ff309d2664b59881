#pragma once
// The electronic monthly VAT monitoring return of the years before 2010
// (record "VSRALVKK") for the open journal: code-and-value lines in
// Windows-1252 with CR LF, written by the return writer of the periodic
// return (tyvialv.h) to the sending file and to a copy in the company folder.
// The figures are those of the monthly monitoring statement (valvonta.h).
#include "vatreturn/tyvialv.h"
#include "vatreturn/valvonta.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Kirjanpitoistunto;

// The lines without line ends: the head, the rate figures 201-204, 205-211
// by the small-amount rule (no line for xxx; a rate row past the fourth has
// no figure) and "999:1". `ed` is the carried amount (207), 0 with the carry off.
QStringList ValvontailmoituksenRivit(const QString& ytunnus, const QString& kuukausikoodi, const ValvontaLuvut& l,
                                     double ed);

// A typed month code "kkvvvv": six digits with a month 01-12.
bool KelpaaKuukausikoodiksi(const QString& koodi);

// Proposals of the target dialog for month code "kkvvvv".
TyviEhdotus EhdotaValvontaKohteet(const QString& kuukausikoodi, const QString& tallennettu, const QString& paikallinen,
                                  const QString& yritys);

struct ValvontaKutsut {
    // The target dialog with its proposals: the sending path and the copy's
    // bare name; nullopt when cancelled.
    std::function<std::optional<std::pair<QString, QString>>(const TyviEhdotus&)> kysyKohteet;
    // Shows the written file.
    std::function<void(const QString&)> nayta;
};

// The whole run over the open journal; `kansio` is the company folder.
// Returns the file shown, or empty when nothing was written. A failure is
// reported (step 7777).
QString alvKonekielinenValvontailmoitus(Kirjanpitoistunto& istunto, const QString& kansio, const ValvontaKutsut& kutsut);
