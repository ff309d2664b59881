#pragma once
// A forward-only walk over a whole table in the order of a key, for a
// listing that reads a period while users save into it, on this workstation
// or another. A plain walk (Lukija) keeps its read transaction, and so the
// file's shared lock, from its first row to its last: a save must wait for
// the whole walk and is refused when that takes longer than its wait for a
// lock. This walk reads the rows in slices instead, each slice one short
// statement of its own (at most kRivejaViipaleessa rows or kViipaleenAika,
// whichever comes first); the lock is held only while a slice is read, never
// while the rows are handled, so a save waits at most one slice. The next
// slice goes on after the last key read, along the index that serves the
// key's order, so each slice costs what it reads.
//
// Which rows the walk gives: those present when it started, in the key's
// order. With `raja`, a column that grows with every new row (a table's
// order column or rowid), rows added after the start (a larger value than
// the largest at the start) are left out. A row is read as it was when its
// slice read it: a row changed or removed after the start and before its
// slice shows its new content or not at all; one changed after its slice
// was read shows as it was. A save that moves a row in the key's order (a
// key changed) may show it twice or not at all; ordinary saves (a keyed or
// changed row, an appended one) leave the keys of the other rows alone.
//
// The key's columns together tell every row apart, and an index serves
// their order (a table's order column or rowid, or an index whose columns
// are the key's, the rowid after them): a slice without one would sort the
// rest of the table. Key values may be Null (read first, as ORDER BY puts
// them), and texts compare in their columns' collation.
//
// The rows are a Lukija's: the values read exactly as a plain walk's (the
// same kinds, texts, numbers and conversions), each valid until the next
// Seuraava. `edelle`: a helper thread reads the next slices while the
// caller handles the rows before them, as Lukija::LueEdelle; the connection
// is then the helper's while the walk lives (a worker's own), see
// Lukija::LueEdelle. Without it the slices are read on the caller's thread.
// A stop of the connection (Tietokanta::Keskeyta) ends the walk with a
// Virhe, also one that comes between two slices.
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class Viipalelukija : public Lukija {
public:
    static constexpr int kRivejaViipaleessa = 2048;
    static constexpr std::chrono::milliseconds kViipaleenAika{20};

    struct Kysely {
        QString sarakkeet;  // the columns read, as a SELECT lists them
        QString taulu;      // the table as FROM names it (quoted; INDEXED BY may follow)
        QStringList avain;  // the key's columns in the listing's order, quoted
        QString raja;       // a column that grows with every new row, quoted; "" for none
        // The bound's largest value as the caller took it before (several
        // tables read as of one moment); none: taken when the walk starts.
        std::optional<qint64> suurin = std::nullopt;
        // Rows of a slice at most (fewer in tests); 0 for kRivejaViipaleessa.
        int riveja = 0;
    };

    // Prepares the first slice and, with `raja`, takes its largest value
    // now; fails (Virhe) like Lukija. Nothing is read before Seuraava.
    Viipalelukija(Tietokanta& db, const Kysely& kysely, bool edelle);
    ~Viipalelukija();
    Viipalelukija(const Viipalelukija&) = delete;
    Viipalelukija& operator=(const Viipalelukija&) = delete;

    // Slices read so far.
    qint64 Viipaleita() const;

private:
    class Viipaleet;
    Viipalelukija(Tietokanta& db, Viipaleet* viipaleet);
    Viipaleet* viipaleet_;  // the source of the rows, kept by the walk
};
