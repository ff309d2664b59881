#pragma once
// Making the labels of several periods distinct before a comparison.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct KausiNimi {
    QString tietokanta;  // full path of the period database
    QString tilikausi;   // the label to write
};
// The first pair of rows (in order) whose labels are equal ignoring case;
// {-1, -1} when none.
std::pair<int, int> EnsimmainenSamaPari(const QStringList& nimet);
// Opens every period first (a period that cannot be opened is named and
// nothing is written), then writes each label in its own transaction,
// adding the own-information row where it is missing. Returns the paths that
// could not be opened or written, each with the reason.
QStringList KirjoitaTilikaudenNimet(const QList<KausiNimi>& kaudet);
