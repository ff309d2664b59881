#pragma once
// Account transactions over a range of months: for accounts given as number
// ranges, every journal row of the chosen months with the account on either
// side, with the account's opening balance, the period's debit and credit,
// its change, the closing balance and the row count. All figures are cents.
//
// The rows of an account are read with one statement per month table
// (the account bound, in the table's stored order); nothing is written into
// the period database. The screen listing of many accounts reads each month's
// journal once instead and keeps each row's columns under its accounts
// (TilienRivivarasto, within a fixed memory budget).
#include "common/globals.h"
#include "journal/pvkrivi.h"
#include "journal/tilinsaldot.h"
#include "output/ruutuajo.h"
#include "printouts/pvksarakkeet.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// One range of account numbers, compared as text.
struct Tapjaksovali {
    QString alkutili;
    QString lopputili;
    bool operator==(const Tapjaksovali&) const = default;
};

// True when the text is not a list like "1700-1730,2000,2300-2399,2462":
// empty, or any character other than a digit, "," or "-".
bool OnkoTileissaVirheita(const QString& teksti);
// The ranges of the list, read from the left ("1700-" is 1700 alone).
std::vector<Tapjaksovali> LuoTilivaliTaulukko(const QString& teksti);

// Marked rows: those whose column (a journal field 0..9) contains the text,
// letter case aside; the text is matched as it stands, "*" and "?" included.
struct TapMerkinta {
    int kentta = kSelite2;
    QString teksti = QStringLiteral("x");
};

// What the listing is made of.
struct TapJaksoValinta {
    QString tilinumerot;
    int ensimmainen = 1; // journal serials
    int viimeinen = 1;
    bool pelkatSaldotkin = false; // accounts without rows with their balance
    bool nollasaldoiset = false;  // ... also when it is zero
    // Only the marked rows (the balance-sheet breakdown of marked rows):
    // accounts without such rows are left out, and each account closes with
    // its total in its natural sign.
    std::optional<TapMerkinta> merkinta{};
};

// The natural sign of an account from the statement frame rows: the
// multiplier text of the first row whose bounds take it (compared as text),
// else "1" below "1999" and "-1" from it on.
QString TapTilikerroin(const QString& tili);

// The message that refuses the choice, or empty when it can run.
QString TapJaksonTarkistus(const TapJaksoValinta& v);

// An account of the listing: its rows over the months and its five figures
// (opening before the first month, debit and credit sums, change, closing).
struct TapJaksonTili {
    QString numero;
    QString nimi;
    std::vector<PvkRivi> rivit;
    TilinSaldot luvut;
};

// The rows of one account in the journals of the serials (a serial without
// a table is skipped), month by month in each table's order; a row with the
// account on both sides once.
std::vector<PvkRivi> TaytaTableApuPvk(Tietokanta& db, const QString& tili, int ensimmainen, int viimeinen);
// The same rows handed over one at a time in one reused row (it may be moved from).
void KayTilinRivit(Tietokanta& db, const QString& tili, int ensimmainen, int viimeinen,
                   const std::function<void(PvkRivi& rivi)>& rivi);
// The total of marked rows: debit minus credit, negated for a "-1" account.
qint64 MerkittyjenSumma(const QString& tili, const std::vector<PvkRivi>& rivit);
// The figures of the rows with the opening balance given.
TilinSaldot LaskeJaksonSaldot(qint64 alkusaldo, const QString& tili, const std::vector<PvkRivi>& rivit);

// Walks the ranges in order (an account in two ranges comes twice) and hands
// every account to `tili` that has rows, or, with `pelkatSaldotkin`, a
// balance of at least a cent (any balance with `nollasaldoiset`); accounts
// without rows have an empty row list and their opening as closing.
// `ensimmainenTili` is true for the first account any range reaches, listed or not.
void AjaTapJakso(Tietokanta& db, const TapJaksoValinta& v,
                 const std::function<void(const TapJaksonTili& t, bool ensimmainenTili)>& tili);
// The same walk without gathering an account's rows: `alku` gets a listed
// account before its first row (number, name and opening; no rows, the other
// figures not yet summed), `rivi` each of its rows (it may be moved from),
// and `loppu` the account with its five figures and its row count after them.
struct TapJaksonKaynti {
    std::function<void(const TapJaksonTili& t, bool ensimmainenTili)> alku;
    std::function<void(PvkRivi& rivi)> rivi;
    std::function<void(const TapJaksonTili& t, qint64 riveja)> loppu;
};
void KayTapJakso(Tietokanta& db, const TapJaksoValinta& v, const TapJaksonKaynti& kaynti);

// The listing as fixed-width lines ("~tapruu.tmp") and as TAB text (the
// clipboard). `kumulatiivinen` adds the running balance column.
struct TapJaksoTeksti {
    QString otsikko;
    QString kuusta, kuuhun; // the months as listed
    bool kumulatiivinen = false;
    // What the lines read of the program's state, taken where the listing is
    // asked for (on the window thread): the lines may be made on a worker,
    // which reads no program global.
    QString yritys = gYrityksenNimi;
    QString tilikausi = gTilikaudenNimi;
};
// With many accounts the first `indekseilla` lines (the first page) are
// written from the journals' account indexes, where they have them, before
// the journals are read whole for the rest; the lines are the same whatever
// it is. With `omaYhteys` the connection is the caller's alone (a worker's
// own): the journals are read ahead, and once they are read the accounts'
// lines are made on a helper thread (they still come to `lisaa` and
// `tavut` on the calling thread, in order; a throw from either stops it).
// With `tavut` a row line of plain ASCII may come there as its bytes (those
// the file holds of it) instead of to `lisaa`.
void TapJaksoRuuturivit(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& t,
                        const std::function<void(const QString&)>& lisaa,
                        qint64 indekseilla = Ruutuajo::kEnsimmainenSivu, bool omaYhteys = false,
                        const std::function<void(QByteArrayView)>& tavut = {});
// The fixed-width listing to screen: "~tapruu.tmp" of the company folder,
// written by a worker from the period file `tietokanta` and shown from its
// first page as it is written (se_RuudulleTaustalla). False when nothing is shown.
bool TapJaksoRuudulle(const QString& tietokanta, const PvkSarakkeet& s, const TapJaksoValinta& v,
                      const TapJaksoTeksti& t);
void TapJaksoLeikerivit(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& t,
                        const std::function<bool(const QString&)>& lisaa);
