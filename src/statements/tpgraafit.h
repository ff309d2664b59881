#pragma once
// The management bar graphs of a comparison or cost-centre statement: the
// turnover (the "vertailusumma" row) and the result (the "laske
// voitto/tappio" row) of each period or cost centre, read from the level-2
// column of its block.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QStringList>
#include <vector>

struct TpGraafiPiste {
    QString nimi;   // a blank and the point's label
    qint64 sentit = 0;
};

struct TpGraafiSarjat {
    std::vector<TpGraafiPiste> liikevaihto;
    std::vector<TpGraafiPiste> tulos;
};

// Points m = 0.. labelled nimet[m] from block lohkot[m]. The rows are walked
// from the top and the walk stops after two graph rows, so a second
// turnover row before the result row replaces the first and leaves the
// result empty. A graph without its row stays empty.
TpGraafiSarjat TpVertailuGraafiPisteet(const TpRunko& runko, const TpTaulukko& t, int R, int L,
                                       const QStringList& nimet, const std::vector<int>& lohkot);
