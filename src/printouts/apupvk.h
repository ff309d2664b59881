#pragma once
// The work table of the whole-period listings: the rows of every journal of
// the period, journal by journal in serial order and each journal in its
// entry order. It is a temporary table of the session's connection, so two
// copies of the program on one period cannot mix their rows and nothing of
// it stays in the period file.
#include <QString>

class Tietokanta;

inline const QString kApuPvk = QStringLiteral("ApuPvk");
// The order the work table is read in (the order its rows were put in).
inline const QString kApuPvkJarjestys = QStringLiteral("rowid");

// Drops the work table when there is one and creates it empty (step 15).
void LuoTableApuPvk(Tietokanta& db);
// Creates it and fills it from every journal (journals in ascending serial,
// equal serials in the order the period lists them), in one transaction (step 14).
void LuoKokoVuodenPaivakirja(Tietokanta& db);
// Fills it from the journals whose serials lie in [ensimmainen, viimeinen].
void LuoJaksonPaivakirja(Tietokanta& db, int ensimmainen, int viimeinen);
// Drops it.
void PoistaApuPvk(Tietokanta& db);

// The table for the life of a listing.
class ApuPvkVahti {
public:
    explicit ApuPvkVahti(Tietokanta& db) : db_(db) { LuoKokoVuodenPaivakirja(db); }
    ~ApuPvkVahti();
    ApuPvkVahti(const ApuPvkVahti&) = delete;
    ApuPvkVahti& operator=(const ApuPvkVahti&) = delete;

private:
    Tietokanta& db_;
};
