#pragma once
// A statement over a table run in slices of the table's integer key, for a
// routine that copies the rows of a period into a work file of its own
// (INSERT … SELECT from an attached period) while users save into the
// period, on this workstation or another. One statement over the whole table
// keeps the period's shared lock from its first row to its last, and a save
// waits for all of it. Here each slice is a statement of its own, run outside
// any transaction, so the period is let go between two slices and a save
// waits at most one slice.
//
// A slice first covers kRivejaViipaleessa rows of the table (the listings'
// slice, Viipalelukija) and grows, up to 32 times that, while slices take
// under a quarter of the listings' slice time (a slice slower than that time
// halves the next): its end is looked up first along the key, and the
// statement then reads the rows between the last slice's end and it. The
// slices follow each other in the key's order, so a statement that orders
// its rows by the key writes them in the same order as one statement over
// the whole table.
//
// Which rows the slices give: those whose key is at most the largest key
// when the walk was made (or `suurin`, taken earlier by the caller, so that
// several tables of one file show one moment), each row once, read as it was
// when its slice read it; a row added later (a larger key) is left out. As
// with Viipalelukija, a save that changes keys (the renumbering that makes
// room between two rows with no gap left) may move a row across the walk's
// position, so that it shows twice or not at all; ordinary saves leave the
// keys of the other rows alone.
//
// The work file written to should be cheap to commit (a private file with no
// sync and no journal on disk): every slice commits it.
#include "platform/db/tietokanta.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class Avainviipaleet {
public:
    // `taulu`: the table as FROM names it (an attached table as alias.table,
    // quoted); `avain`: its integer key column, quoted (the order column or
    // rowid). Takes the largest key now unless `suurin` is given; an empty
    // table (Null) gives no slice. Throws Virhe.
    Avainviipaleet(Tietokanta& db, QString taulu, QString avain,
                   std::optional<std::optional<qint64>> suurin = std::nullopt);

    // The largest key of each table now, read in one statement (one moment
    // of the file); Null for an empty table.
    static std::vector<std::optional<qint64>> SuurimmatAvaimet(Tietokanta& db, const QStringList& taulut,
                                                              const QString& avain);

    // The slice's condition on the key: "<avain> > ? AND <avain> <= ?",
    // for the caller to put into its statement after all its own values.
    QString Ehto() const;

    // Runs `lause` once per slice, `arvot` bound first and the slice's two
    // bounds after them; `viipaleenAlussa` runs before each slice (a stop
    // asked there throws). The rows changed in all. A stop of the connection
    // (Tietokanta::Keskeyta) ends the run with Virhe, also one that comes
    // between two slices. A failure ends the run: the slices before it stay
    // written.
    qint64 Suorita(const QString& lause, const QVariantList& arvot,
                   const std::function<void()>& viipaleenAlussa = {});

    // The statements run so far (for the tests).
    int Viipaleita() const { return viipaleita_; }

private:
    Tietokanta& db_;
    QString taulu_;
    QString avain_;
    std::optional<qint64> suurin_;
    int viipaleita_ = 0;
};
