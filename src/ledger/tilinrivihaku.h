#pragma once
// An account's rows of one journal table read through the table's indexes on
// Debet and Kredit, in the table's own order, without reading the rest of the
// journal. The ledgers write their first page so: the listing is ordered by
// account, and the rest of it still comes from one ordered read of the whole
// journal (the rows written from here skipped there).
//
// A row is found on a side that equals the account in the columns' own
// collation ("Debet = ?" of a statement). The ledgers list a row under a
// side's trimmed text (TiliAvain); such a side stored with blanks around it
// is not in the index's equality, so for them Suorat() tells first whether
// the account's rows all are (nearly always: the program stores the account
// trimmed); when not, the ledger reads that account from the whole journal.
#include <QString>

#include <functional>
#include <string>

class Lukija;
class Tietokanta;

class TilinRivihaku {
public:
    // Reads `valinta` (the statement's columns) of `taulu`; `debet`,
    // `kredit` and `avain` are the places of the debit, the credit and the
    // order column in it.
    TilinRivihaku(Tietokanta& db, const QString& taulu, const QString& valinta, int debet, int kredit, int avain);

    // Whether the table has the indexes (older files get them when their
    // journal is opened).
    static bool Kaytettavissa(Tietokanta& db, const QString& taulu);

    // Whether every row whose debit or credit, trimmed, is `tili` (given
    // trimmed) stores it as it is, so that Kay finds them all.
    bool Suorat(const QString& tili);

    // The rows with `tili` on either side, after the order key `jalkeen`,
    // in the table's order, each once: `debetPuoli` when its debit is the
    // account (a row with it on both sides comes once, as its debit's).
    // With `trimmattuna` a side counts only when its trimmed text is `tili`
    // byte for byte (as the ledgers group rows); otherwise every side the
    // collation finds counts. `rivi` answers false to stop; false then.
    bool Kay(const QString& tili, qint64 jalkeen, bool trimmattuna,
             const std::function<bool(const Lukija& r, bool debetPuoli)>& rivi);

private:
    Tietokanta& db_;
    QString taulu_, valinta_;
    int debet_, kredit_, avain_;
    // Keys of the sides stored with blanks around them that sort before the
    // digits (leading blanks), read once.
    bool alutLuettu_ = false;
    std::vector<std::string> oudotAlut_;
};
