#pragma once
// The general ledger over a range of months of the open period: for every
// account with balances up to the last chosen month, month by month the rows
// that post to it with the month's five figures, the figures of the whole
// range, and the grand totals. Every figure is whole cents.
//
// Each month table is read once for its row keys grouped by account (eight
// bytes a row and account); an account's rows of a month are then read by
// key with one prepared statement as the listing writes them, so the walk
// never searches a whole journal per account and never holds the rows.
#include "common/globals.h"
#include "journal/pvkrivi.h"
#include "journal/tilinsaldot.h"
#include "ledger/paakirja.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <functional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// A journal of the period: its serial (the month number), table and display name.
struct VuodenPkKuukausi {
    int numero = 0;
    QString taulu;
    QString nimi;
};
// The period's journals ("pvk…" tables) in the order the database lists them.
std::vector<VuodenPkKuukausi> VuodenPkKuukaudet(Tietokanta& db);
// The journals of the serials `ensimmainen`..`viimeinen` in serial order: the
// first table of each serial that has one.
std::vector<VuodenPkKuukausi> VuodenPkJaksonKuukaudet(Tietokanta& db, int ensimmainen, int viimeinen);

class Lukija;

// One month of an account: its figures, how many rows it has, and its rows
// read on demand in the table's order, one at a time, so no listing holds an
// account's rows; KayRivit works only while VuodenPkKayTilit hands the
// account over.
struct VuodenPkTilinKuukausi {
    const VuodenPkKuukausi* kuukausi = nullptr;
    TilinSaldot saldot;
    size_t riveja = 0;
    void KayRivit(const std::function<void(const PvkRivi&)>& rivi) const;

    Lukija* lukija = nullptr;                     // the month's row statement
    const std::vector<qint64>* avaimet = nullptr; // the account's row keys in it
};

// A listed account: its months in the range and its range figures (opening
// of the first month, sums of the month debits, credits and balances,
// closing of the last month).
struct VuodenPkTili {
    QString numero;
    QString nimi;
    std::vector<VuodenPkTilinKuukausi> kuukaudet;
    TilinSaldot jakso;
};

// Walks the accounts that have any balance up to the last month's columns, in
// `Tilinumero` order, for the months `ensimmainen`..`viimeinen` (serials; a
// serial without a table is skipped). Throws Virhe when the last month comes
// before the first ("Jakso ei voi päättyä ennen kuin se alkaa") or a month's
// balance columns are missing. The chart is read before the first account is
// handed over and each account's rows in short reads of their own, so no
// read stays open while the caller prints: another workstation's save
// never waits for the printout.
void VuodenPkKayTilit(Tietokanta& db, int ensimmainen, int viimeinen,
                      const std::function<void(const VuodenPkTili&)>& tili);
// The same accounts and figures without their rows (every month's `riveja`
// 0, nothing to read), for a listing that reads the journals itself.
void VuodenPkKayTilienLuvut(Tietokanta& db, int ensimmainen, int viimeinen,
                            const std::function<void(const VuodenPkTili&)>& tili);

// An account's figures as a listing writes its rows: each month's debit and
// credit are the sums of the rows written under it (cents), the range's those
// of all its months; the range's opening is that of the columns before its
// first month, a month's that plus the months of the range before it. So the
// figures are those of the rows listed, also when another workstation saved
// between the reads of the keys and of the rows. A row that no longer posts
// to the account (moved to other accounts in between) is not written; one
// with the account on both sides counts on both.
class VuodenPkRivienLuvut {
public:
    explicit VuodenPkRivienLuvut(const VuodenPkTili& t);
    // From the range's opening alone, for a listing that keeps its rows'
    // sums itself and hands them to Kuukausi (KayKuu is not used then).
    explicit VuodenPkRivienLuvut(qint64 alkusaldo);
    struct Kuu {
        TilinSaldot saldot;
        size_t riveja = 0;  // the rows written
    };
    // Hands the month's rows of the account to `rivi` (KayRivit) and gives
    // the month's figures from them; the months come in order.
    Kuu KayKuu(const VuodenPkTilinKuukausi& kk, const std::function<void(const PvkRivi&)>& rivi);
    // The month's figures from the debit and credit (cents) of the rows
    // listed under it; the months come in order.
    TilinSaldot Kuukausi(qint64 debet, qint64 kredit);
    // The range's figures from the months walked.
    TilinSaldot Jakso() const;

private:
    QString numero_;
    qint64 alkusaldo_ = 0;
    qint64 debet_ = 0, kredit_ = 0;
};

namespace vuodenpk {
// The point of the walk where another workstation's save could come between
// its reads: after the months' row keys, before the chart and the rows. A
// test hangs a step there; none is hung otherwise. Returns the one replaced.
std::function<void()> AsetaValikohta(std::function<void()> askel);
}  // namespace vuodenpk

// The choices of the range dialog.
struct VuodenPkValinta {
    int ensimmainen = 1;
    int viimeinen = 12;
    bool kuukausisaldot = false; // also each month's figures under its rows
    // The company's name in the header, taken where the listing is asked for
    // (on the window thread): the lines may be made on a worker.
    QString yritys = gYrityksenNimi;
};

// The ledger of the chosen months on paper, its figures those of the rows
// listed (VuodenPkRivienLuvut), its end saying when the period changed while
// it was printed; ends its own job. False when
// nothing was printed (the printer choice cancelled, a failure reported).
bool VuodenPkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta);
