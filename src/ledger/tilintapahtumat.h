#pragma once
// The rows of the open journal that post to one account, in journal order,
// with the account's cumulative balance after each row (debit raises it,
// credit lowers it, a row on both sides leaves it), and the caption totals.
// All in cents.
#include "journal/pvkrivi.h"
#include "platform/db/tietokanta.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <memory>
#include <vector>

class Kirjanpitoistunto;

struct TilinTapahtuma {
    qint64 avain = 0; // the journal row's key (its order value)
    PvkRivi rivi;
    qint64 kumSaldo = 0;
};

struct TilinTapahtumat {
    QString tili;
    qint64 alkusaldo = 0; // before the open journal's month
    std::vector<TilinTapahtuma> rivit;
    qint64 debet = 0, kredit = 0, kaikki = 0;
};

// One statement over the open journal with the account bound.
TilinTapahtumat LueTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili);

// "Tilin 1910 tapahtumat - 3 riviä / Debet  55,00 EUR  /  Kredit ..."; only
// the first part without rows. The currency word is the period's: "mk" in a
// period kept in marks, else "EUR".
QString TilinTapahtumienOtsikko(const TilinTapahtumat& t);

// The rows as the account-transaction file: an SQLite database with the
// table `Tapahtumat` holding the journal's fields in their order and types
// (TapahtumatiedostonKentat, read on the session's thread), each row's order
// key, and "Kum saldo" as the window shows it. The file is built in memory
// on a connection of its own and copied under a temporary name beside
// `polku`, then renamed over it, so the old file stays whole until the new
// one is.
std::vector<Kentta> TapahtumatiedostonKentat(Kirjanpitoistunto& istunto);
void KirjoitaTapahtumatiedosto(const std::vector<Kentta>& kentat, const TilinTapahtumat& t, const QString& polku);
// The window's way: the file is written beside the window from the rows it
// shows (which the writer keeps while it runs), so a large account opens at
// once; a write still running from an earlier opening is waited for first,
// and a failure is reported on the GUI thread.
void KirjoitaTapahtumatiedostoTaustalla(Kirjanpitoistunto& istunto, std::shared_ptr<const TilinTapahtumat> t,
                                        const QString& polku);
// Waits until a write started above has ended.
void OdotaTapahtumatiedostoa();

// The window's file of rows, "~tapahtu-<tail>.tmp" in the company folder:
// it holds the company's rows, so it lies with the company's files, never in
// a temporary folder shared by the machine's users. It is this running
// copy's own temporary from the moment it exists, so two copies of the
// program (two workstations of one company) each have their own and no
// clean-up removes another's; one a killed run left behind goes with the
// next opening. It is removed when the object goes, after a write still
// running into it has ended. Throws Virhe when it cannot be made.
class Tapahtumatiedosto {
public:
    explicit Tapahtumatiedosto(const QString& yrityskansio);
    ~Tapahtumatiedosto();
    Tapahtumatiedosto(const Tapahtumatiedosto&) = delete;
    Tapahtumatiedosto& operator=(const Tapahtumatiedosto&) = delete;
    const QString& Polku() const { return tiedosto_.Polku(); }

private:
    OmaValiaikainen tiedosto_;
};
