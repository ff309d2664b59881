#pragma once
// Another workstation holding a database file's lock while the object lives:
// a connection of its own inside a transaction. It holds the write lock, so
// others still read the file but cannot write to it; `kokonaan` takes the
// exclusive lock, so no other connection reads the file either. The
// transaction is rolled back at the end.
#include "platform/db/tietokanta.h"

#include <memory>

class ToisenLukko {
public:
    explicit ToisenLukko(const QString& polku, bool kokonaan = false) : db_(Tietokanta::Avaa(polku))
    {
        if (kokonaan)
            db_->Suorita(QStringLiteral("BEGIN EXCLUSIVE"));
        else
            db_->Aloita();
    }
    // Closing the connection rolls its transaction back.
    ~ToisenLukko() = default;
    ToisenLukko(const ToisenLukko&) = delete;
    ToisenLukko& operator=(const ToisenLukko&) = delete;

private:
    std::unique_ptr<Tietokanta> db_;
};
