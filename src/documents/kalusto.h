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

// "1120-1122,1125,1127-1129" as ranges of the program's one account-range
// matcher: an account belongs to a range when it lies between its ends
// compared as texts, as in the statement frame ("11250" and "1125" lie in
// 1120-1129, "149" in 1000-1499). nullopt for a text that is not such a list
// (a "-" without a number, an empty item, other characters).
std::optional<Tilikentta> LuoTilivaliTaulukkoKalusto(const QString& teksti);
QString KalustoVaalivirhe(const QString& teksti);
// The account in some range.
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

// The candidate depreciation rows: for each chart account in the ranges (in
// chart order, each once) its rows of the listed journals from the last
// backwards, each row once. Empty with `tileja` 0 when no chart account falls
// in the ranges.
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
