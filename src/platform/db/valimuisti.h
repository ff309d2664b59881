#pragma once
// The engine's page cache of a connection, sized for one walk over a period.
#include <QtGlobal>

class Tietokanta;

// While it lives, the connection's page cache holds the whole database file,
// up to `enintaan` bytes (never less than it held before). A walk that reads
// the pages of a period more than once and in another order than they lie
// (a ledger of every account reading each account's rows by key, month by
// month) then reads each page from the file once, however large the period;
// with the usual cache of a few megabytes a period larger than it is read
// over and over. The usual cache comes back when it ends.
class KaudenValimuisti {
public:
    explicit KaudenValimuisti(Tietokanta& db, qint64 enintaan = qint64(512) << 20);
    ~KaudenValimuisti();
    KaudenValimuisti(const KaudenValimuisti&) = delete;
    KaudenValimuisti& operator=(const KaudenValimuisti&) = delete;

private:
    Tietokanta& db_;
    qint64 vanha_ = 0;  // cache_size as the engine gave it (negative: kibibytes)
    bool muutettu_ = false;
};

// A connection that reads a period once, in order, beside a window (a
// listing to screen on its worker): its page cache is set to `tavua` bytes,
// enough for the tables' upper pages and a slice's, so that a run costs no
// more than that whatever the period's size (the pages come again from the
// system's file cache, not from the program's memory). A walk that reads
// pages again raises it while it lives (KaudenValimuisti).
void LukukertaValimuisti(Tietokanta& db, qint64 tavua = qint64(2) << 20);
