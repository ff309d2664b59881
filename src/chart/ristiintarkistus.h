#pragma once
// The chart and frame cross-check: every account of the chart must lie in
// the account field of exactly one frame row. The check reports the accounts
// no row catches and those several rows catch, and lists the frame with the
// accounts under each row that has an account field, in the text viewer and
// on request on paper.
//
// The frame examined is the frame object as the window shows it, unsaved
// edits included; the chart is that of the open period (the model twins:
// the model chart's work database and the model frame). Accounts are
// selected through the parsed account fields (runkosaannot.h), so no frame
// text ever reaches a database statement.
#include "chart/runkorivi.h"
#include "chart/tkatulosteet.h"

#include <QList>
#include <QString>
#include <QStringList>

class Tietokanta;

struct Karttatili {
    QString numero, alvtunnus, nimi;
};
// The chart in account-number order.
QList<Karttatili> LueTarkistettavaKartta(Tietokanta& db);
// Each account with the number of frame rows whose account field holds it.
QList<TarkistusTili> LaskeRunkoosumat(const QList<Karttatili>& kartta, const QList<RunkoRivi>& rivit);
// The question shown when accounts are missing or repeated.
QString RistiintarkistuksenViesti(const QList<TarkistusTili>& tilit);
// The lines of the error list "~tilvir.tmp".
QStringList RistiintarkistuksenVirherivit(const QList<TarkistusTili>& tilit);
// The lines of the frame listing "~tkatpr.tmp": the head, then each row up
// to the last one with a text, account field or row type, indented two blanks
// per level, with its accounts under it.
QStringList TarkistuslistanRivit(const QList<Karttatili>& kartta, const QList<RunkoRivi>& rivit,
                                 const QString& tilikartta, const QString& tilirunko);

// The whole check: the period's chart against the period's frame.
void RistiintarkistaKarttaJaRunko();
// The model chart (its file name as the model editor shows it) against the model frame.
void RistiintarkistaKarttaJaRunko2(const QString& mallikartta = QString());
// The frame listing in the text viewer.
void TkaTprTarkistusMuistioon();
void TkaTprTarkistusMuistioon2(const QString& mallikartta = QString());
// The frame listing on paper under gTarkistusOtsikko.
void TkaTprTarkistusPaperille();
void TkaTprTarkistusPaperille2(const QString& mallikartta = QString());
