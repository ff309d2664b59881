#pragma once
// A function of the program's own for one long statement, registered on its
// connection while the guard lives and removed with it. It runs on the
// connection's thread inside the statement and must not use the connection.
//
// The SQL function `nimi(a, b, …)` takes whole numbers (Null given as
// nothing, at most eight) and gives what `laske` works out row after row,
// keeping what it needs between rows; nothing gives Null. A Virhe thrown by `laske` fails
// the statement with its text, so the transaction around it rolls back.
// A statement counts its rows with a function that gives its argument back
// and keeps a count (an atomic another thread reads, a status-line counter):
// first in the WHERE (`nimi(1) AND (…)`) the rows gone through, in the
// result the rows kept.
#include <QtGlobal>
#include <functional>
#include <optional>
#include <span>

class Tietokanta;

class Rivifunktio {
public:
    using Laskenta = std::function<std::optional<qint64>(std::span<const std::optional<qint64>> arvot)>;
    Rivifunktio(Tietokanta& db, const char* nimi, int argumentteja, Laskenta laske);
    ~Rivifunktio();
    Rivifunktio(const Rivifunktio&) = delete;
    Rivifunktio& operator=(const Rivifunktio&) = delete;

private:
    Tietokanta& db_;
    const char* nimi_;
    int argumentteja_;
    Laskenta laske_;
};
