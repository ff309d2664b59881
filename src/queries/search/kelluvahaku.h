#pragma once
// The floating search over the open journal: the next or previous row after
// the current one that meets the condition (wrapping to the first or the
// last), and every matching row for highlighting. Each is one query over
// the journal in its stored order.
#include "queries/search/hakuehto.h"

#include <QList>
#include <optional>

class Tietokanta;

// The key of the next matching row after `nykyinen` (`eteen`) or the
// previous one before it, else the first (last) matching row; nothing when
// no row matches.
std::optional<qint64> KelluvaHaku(Tietokanta& db, const QString& taulu, const SqlEhto& e, qint64 nykyinen, bool eteen);
// The keys of every matching row in journal order.
QList<qint64> KelluvatKaikki(Tietokanta& db, const QString& taulu, const SqlEhto& e);
