#pragma once
// The monthly VAT settlement: one voucher, rows marked "l", that zeroes the
// month balance of every VAT payable and deductible account and books the
// difference on the account coded AV (in a markka period the whole marks on
// AV, the pennies on AP). Account order: MA + each rate (stored order, until
// a Null rate code), YS, PS, TS, RS, OA + each rate, YV, PV, TV, RV; within a
// code in account-number order. A balance is KaksDes(debit − credit); an
// account whose rounded balance is 0 gets no row.
//
// A journal is settled once: a journal holding an "l" row is read back,
// never computed or posted again; deleting its "l" rows lets the next run
// compute afresh. The whole list is computed before anything is written,
// and the posting (trailing empty rows, every row, the balances) is one
// transaction: a failure posts nothing.
#include <QString>
#include <optional>
#include <vector>

#include "vat/alvglobaalit.h"

class Kirjanpitoistunto;
class Tietokanta;

// Appends the computed rows of journal `taulu` of the database `tietokanta`
// to gAlvRivit (nothing when the computation fails or is refused).
void LaskeALVlaskelmanMukaisetKausivero(Kirjanpitoistunto& istunto, const QString& kustannuspaikka,
                                        const QString& tietokanta, const QString& taulu);
// Posts gAlvRivit into the open journal with the mark "l".
void KirjaaALVlaskelmanMukaiset(Kirjanpitoistunto& istunto);
// Appends the existing "l" rows of that journal to gAlvRivit.
void EtsiALVlaskelmanMukaisetKausivero(const QString& tietokanta, const QString& taulu);
// Replaces gAlvRivit with the open journal's "l" rows.
void EtsiALVlaskelmanMukaiset(Kirjanpitoistunto& istunto);
// The settlement run of the open journal. `hiljaa` given and no `kohde`: no
// printout; `kohde` "paperille": printed without asking; any other `kohde`:
// no printout; neither: the user is asked (when a printer hook is set).
void TeeALVlaskelmakirjaus2010(Kirjanpitoistunto& istunto, const QString& kustannuspaikka,
                               const std::optional<QString>& hiljaa = std::nullopt,
                               const std::optional<QString>& kohde = std::nullopt);

namespace alvlaskelma {
// The settlement rows of one journal; throws Virhe. `vanhat` limits the
// families to MA, YS, OA and YV (the settlement of the years before 2010).
// nullopt when the AV (in marks AP) account needed is missing: the user has
// been told, nothing is to be posted.
std::optional<std::vector<AlvRivi>> Laske(Kirjanpitoistunto& istunto, Tietokanta& db, const QString& taulu,
                           const QString& kustannuspaikka, bool vanhat);
// The "l" rows of a journal as AlvRivi.
std::vector<AlvRivi> Etsi(Tietokanta& db, const QString& taulu);
// Posts the rows (one transaction); throws Virhe.
void Kirjaa(Kirjanpitoistunto& istunto, const std::vector<AlvRivi>& rivit);
// The amount text of a settlement row: "1 234,56".
QString SummaTekstina(double summa);
// Its date: the last day of the month of the date text, "" for an empty
// text, an invalid text unchanged.
QString KuunViimeinenPaiva(const QString& paivamaara);
}  // namespace alvlaskelma
