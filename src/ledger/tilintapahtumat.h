#pragma once
// The rows of the open journal that post to one account, in journal order,
// with the account's cumulative balance after each row (debit raises it,
// credit lowers it, a row on both sides leaves it), and the caption totals.
// All in cents.
#include "journal/pvkrivi.h"

#include <QString>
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
// table `Tapahtumat` holding the journal's fields in their order and types,
// each row's order key, and "Kum saldo" as the window shows it. The file is
// built in memory and copied under a temporary name beside `polku`, then
// renamed over it, so the old file stays whole until the new one is.
void KirjoitaTapahtumatiedosto(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const QString& polku);
// "~tapahtu.tmp" in the user's temporary folder, not in the company folder,
// where the workstations of one company would write over each other's copy.
QString TapahtumatiedostonPolku();
