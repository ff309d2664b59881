#pragma once
// The by-account form of a statement frame: under every account-range row
// one row for each chart account that falls in its range, so that each
// account stands with its own figure under the row that sums it.
#include "statements/tprunko.h"

#include <QList>
#include <QString>

class Tietokanta;

struct TiliJaNimi {
    QString numero;
    QString nimi;
};

// The chart's accounts in the text order of their numbers, each once.
QList<TiliJaNimi> ApuTpTkaLisaa(Tietokanta& db);

// The frame with account rows added: after a range row whose first account
// has a numeric value other than 0, one row per matching account in list
// order: one star more than the range row, "nnnn   name", the account as
// both first and last account and the range row's type. Virhe 9 when the
// rows exceed `enintaan`.
TpRunko TileittainLaajennettu(const TpRunko& runko, const QList<TiliJaNimi>& tilit, int enintaan);
