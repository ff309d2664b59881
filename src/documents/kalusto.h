#pragma once
// The fixed-asset schedule (additions and disposals) of a group of asset
// accounts: the opening balance, the rows that added to the accounts and
// those that took from them, the depreciation rows the user marks, the
// undepreciated acquisition cost and the book value. All in cents.
#include "chart/runkosaannot.h"
#include "journal/pvkrivi.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <optional>
#include <vector>

class Tietokanta;

// "1120-1122,1125,1127-1129" as ranges, each end kept as its digits; nullopt
// for a text that is not such a list (a "-" without a number, an empty item,
// other characters).
std::optional<Tilikentta> LuoTilivaliTaulukkoKalusto(const QString& teksti);
QString KalustoVaalivirhe(const QString& teksti);

// Two rules decide what belongs to the ranges.
//
// Whether a chart account, or a journal row's debit or credit, is one of the
// schedule's asset accounts: the account read as a number (its leading
// digits; "****" and other texts without them read as 0) lies between the
// ends of some range read as numbers, ends included. So "15609" is not in
// 1500-1999, nor "130" in 1000-1499. The opening balance, the addition and
// disposal rows and the accounts whose rows are offered as depreciation all
// follow this rule.
bool TiliKuuluuKalustoon(const QString& tili, const Tilikentta& valit);
// The account lies between the ends of some range compared as texts, ends
// included ("15609" lies in 1500-1999 and "130" in 1000-1499, "****" in
// none). This rule decides only which way a marked depreciation row goes:
// when its debit lies in the ranges so, the row added to the assets.
bool KuuluuTilivaleilleKalusto(const QString& tili, const Tilikentta& valit);

// A journal row with where it stands.
struct KalustoRivi {
    PvkRivi rivi;
    int pvk = 0;       // index among the journals in serial order
    qint64 jarj = 0;   // stored order within the journal
};

// The journals the schedule lists: from the second on when the opening
// balances were entered as the first journal, but all of a period with one
// journal; every journal when they stand in the chart.
std::vector<int> KalustonPaivakirjat(const QStringList& paivakirjat, bool tavaPaivakirjana);

// The candidate depreciation rows: for each chart account in the ranges
// (range by range in the listed order, inside a range in chart order, each
// account once) its rows of the listed journals from the last
// backwards, each row once: a row between two of the accounts is offered
// once, so it cannot be marked twice and counted twice as depreciation.
// Empty with `tileja` 0 when no chart account falls in the ranges.
std::vector<KalustoRivi> EtsiKalustonPoistot(Tietokanta& db, const Tilikentta& valit,
                                            bool tavaPaivakirjana, int* tileja = nullptr);

struct KalustoLuvut {
    qint64 S = 0, L = 0, V = 0, H = 0, P = 0, M = 0;
    std::vector<PvkRivi> lisaykset, vahennykset;
    bool loytymaton = false;   // a marked row was in neither list
};
// The schedule with the marked rows as the depreciation.
KalustoLuvut KalustoTaseErittely(Tietokanta& db, const Tilikentta& valit, bool tavaPaivakirjana,
                                 const std::vector<KalustoRivi>& merkityt);

// The schedule as the screen text (CR LF lines): the header, the figures
// and the rows in the journal grid's visible columns. `tilinNimi`: the name
// when the range text is exactly one chart account.
QString KalustoRuututeksti(const KalustoLuvut& l, const QString& otsikko, const QString& tilinumerot,
                           const std::optional<QString>& tilinNimi, const PvkSarakkeet& sarakkeet,
                           QChar desimaali);
