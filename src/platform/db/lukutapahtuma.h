#pragma once
#include "platform/db/tietokanta.h"

// One read of the file over several statements: every statement run while
// it lives reads the file as one commit left it, and another connection's
// save waits for it to end (as for any reader) instead of coming between two
// of its statements. Nothing may be written through it. Inside a
// transaction already open (which holds its reads together already) it does
// nothing. It ends when it goes out of scope, or at Lopeta.
class Lukutapahtuma {
public:
    explicit Lukutapahtuma(Tietokanta& db);
    ~Lukutapahtuma();
    void Lopeta();
    Lukutapahtuma(const Lukutapahtuma&) = delete;
    Lukutapahtuma& operator=(const Lukutapahtuma&) = delete;

private:
    Tietokanta& db_;
    bool oma_ = false;
};
