#pragma once
// Merging a journal of another period database into the open journal.
#include "imports/tuontiera.h"

#include <QStringList>
#include <vector>

struct YhdistaValinnat {
    bool tosnoMuutetaan = false;  // numbers shifted so that the first is tosnoAlkaa
    double tosnoAlkaa = 0;
    int rahaMuunnos = 0;          // 0 none, 1 mk to euro (divide), 2 euro to mk (multiply)
    double kerroin = 5.94573;     // the mark-euro conversion factor
    std::optional<qint64> ennenAvainta;  // before this row; appended when none
};

// The journals of the database at `polku` by display name, in its table
// order, read through a read-only connection (the session's own when it is
// the open period).
QStringList LahdePaivakirjat(const QString& polku);
// The rows of the source journal with display name `nimi`, in stored order,
// read by field name. Throws Virhe when there is no such journal or a field
// is missing.
std::vector<PvkRivi> LueLahdePaivakirja(const QString& polku, const QString& nimi);

// The batch of `rivit`: the number shift (the whole part of tosnoAlkaa
// minus the first row's number, gaps and repeats kept) and the conversion
// with the old amount in Selite2 ("594,57 mk"). Rows are tidied at the end
// of the journal first ("ainoakin") when appended.
Tuontiera YhdistettavaEra(const std::vector<PvkRivi>& rivit, const QString& polku, const YhdistaValinnat& v);
// The same batch of the source journal with display name `nimi` of the
// database at `polku`, its rows read one at a time straight into the
// batch's packed rows as typed values (no row held as variants). Throws
// Virhe as LueLahdePaivakirja does.
Tuontiera YhdistettavaEra(const QString& polku, const QString& nimi, const YhdistaValinnat& v);
