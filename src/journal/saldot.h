#pragma once
// Balance upkeep of committed journal rows.
//
// Invariant: every month column pair NN_debet / NN_kredit of `Tilikartta`
// equals what a recompute from journal NN's rows gives (PaivitaKaikkiSaldot):
// for each account, the rows' amounts on its debit (credit) side added in
// stored order, brought to cents after every addition, a missing amount
// counting 0. It is kept so by
//   - the row commit here (TallennaRivi, LisaaRivi, PoistaRivi): the row write,
//     the old amount taken off the old accounts and the new amount put on the
//     new accounts run in one transaction, so a failure leaves the old state;
//   - the recomputes of saldopaivitys.h, which bulk writers (imports,
//     row insertion and deletion, macros, VAT postings) call afterwards;
//   - journal creation and deletion (paivakirjat.h), which add and drop the
//     pair together with the table.
// Accounts are matched as text after trimming, exactly as the recompute does.
// A journal amount is money: the row commit stores it in whole cents
// (SummaSentteina), and the upkeep adds whole cents, so the incremental
// upkeep and the recompute agree to the last bit for every sequence of
// changes.
//
// These routines throw Virhe; the journal window reports at its handlers.
#include "journal/pvkarvot.h"
#include "journal/pvkrivi.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Kirjanpitoistunto;

// The stored row with the key `avain` of the open journal.
PvkRivi LueRivi(Kirjanpitoistunto& istunto, qint64 avain);
// The key of the row at stored position `paikka` (0 = first), -1 when none.
qint64 RivinAvain(Kirjanpitoistunto& istunto, qint64 paikka);

// Writes the row `avain` of the open journal with the new values; the old
// values are read from the table inside the same transaction.
void TallennaRivi(Kirjanpitoistunto& istunto, qint64 avain, const PvkRivi& uusi);
// Writes many rows of the open journal as one change: each row written and
// read as TallennaRivi does, each account's month column moved once by the
// total change in cents, the change announced once; a swapped pair of
// accounts among them recomputes the month once. A caller that has read the
// stored rows inside its own open transaction hands them over as `vanhat`
// (one for each of `rivit`, in the same order) instead of their being read
// again.
void TallennaRivit(Kirjanpitoistunto& istunto, const std::vector<std::pair<qint64, PvkRivi>>& rivit,
                   const std::vector<PvkRivi>* vanhat = nullptr);
// Adds a row: at the end, or before stored position `sijainti` (0 = first).
// Returns the new row's key.
qint64 LisaaRivi(Kirjanpitoistunto& istunto, const PvkRivi& uusi, std::optional<qint64> sijainti = std::nullopt);
// Appends rows at the end as one change: the lock is checked once, each
// account's month column moves once by the rows' total in cents, and the
// change is announced once. Returns the key of the last row (-1 for none).
qint64 LisaaRivitLoppuun(Kirjanpitoistunto& istunto, const std::vector<PvkRivi>& rivit);
// A row's fields by reference, for a writer of rows held elsewhere.
using PvkKentat = std::array<const QVariant*, kPvkKenttia>;
// The same for `maara` rows held elsewhere (an import batch), without
// copying them: `rivi(i)` gives the fields of row i, and is called once per
// row in order (the fields need to last until the next call).
qint64 LisaaRivitLoppuun(Kirjanpitoistunto& istunto, size_t maara, const std::function<PvkKentat(size_t)>& rivi);
// The same for rows given as typed values (pvkarvot.h), as a large import
// keeps them: each field bound as it is held (a text's UTF-8 in place, the
// amount in cents) and the month columns summed from the same values. Rows
// given either way are written alike. `rivi(i)` is called once per row in
// order; what it gives needs to last until the next call.
qint64 LisaaArvorivitLoppuun(Kirjanpitoistunto& istunto, size_t maara,
                             const std::function<const PvkArvot&(size_t)>& rivi);
// Deletes the row `avain`, taking its amount off its accounts.
void PoistaRivi(Kirjanpitoistunto& istunto, qint64 avain);

// The two halves of the upkeep, for callers inside their own transaction:
// take `vanhat` off the open month's columns of its accounts, put `uudet` on.
// Return the accounts whose columns changed.
QStringList SaldoistaVahennaVanhatArvot(Kirjanpitoistunto& istunto, const PvkRivi& vanhat);
QStringList SaldoihinLisaaUudetArvot(Kirjanpitoistunto& istunto, const PvkRivi& uudet);

// A journal amount as a number: Null and empty give 0.
double SummaArvo(const QVariant& summa);
// The amount as the row commit stores it: rounded to cents with KaksDes
// ("0,005" and 0.005 give 0.01, "12,345" gives 12.35). Null and a blank text
// stay as they are (both count 0).
QVariant SummaSentteina(const QVariant& summa);
// The row with its amount in whole cents.
PvkRivi SentteinaRivi(PvkRivi rivi);
