#pragma once
// A delimited text file appended to the open journal, one row per line, by
// the column mapping of the CSV merge window: the lines are read by the
// merge's field rule into a batch, and the batch is posted whole through the
// one posting path of the imports (or not at all when a line fails).
#include "imports/tuontiera.h"
#include "platform/db/tietokanta.h"

#include <QString>
#include <QStringList>
#include <vector>

// The file `polku` as a batch appended to the journal whose fields are
// `kentat` (the journal table's fields, by name), with star completion. The
// file is read a piece at a time and its rows kept packed, so a file of a
// million lines needs memory for its rows once, not for its text. A line
// whose value its field does not take is a TuontiVirhe naming the file and
// the line; a file that cannot be read throws Virhe.
Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QString& polku, const QString& erotin,
                           const QStringList& liita, const QStringList& liita2);
// The same over the lines `rivit` of the file `polku`.
Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QStringList& rivit, const QString& polku,
                           const QString& erotin, const QStringList& liita, const QStringList& liita2);

// The journal command "Yhdistä CSV-päiväkirja": the mapping window, the
// batch posted in one transaction, star completion of the journal even when
// the window was cancelled, the current row on the new-row line.
void YhdistaCsvPaivakirja(Kirjanpitoistunto& istunto);
