#pragma once
// The journal searches that fill the found-rows window.
//
// Every search writes its rows into a file of its own in the company folder,
// "~haku-<tail>.tmp" (the work file of kind "~haku.tmp", tyotiedostot.h),
// owned by the search from the moment it exists, so a search another
// workstation runs meanwhile never removes, rewrites or shows it. The rows
// go into the table `hakutulos`: the journal layout followed by three hidden columns naming
// where each row came from (period file, journal table, the row's key).
// The rows go from the journals to the file by INSERT … SELECT, the period
// file attached to the search file, each journal read in slices of its order
// key (Avainviipaleet): every slice is a short statement of its own, so the
// period is let go between two and a save on this or another workstation
// waits at most one slice, never the whole search. A search shows the rows
// each journal held when the search attached its file. The search of every
// period gathers the rows in slices into a table of its own file and then
// writes them again sorted, a statement over the search file alone. The rows
// never pass through memory. The found-rows window keeps
// the file by its name and opens the table as a paged recordset in its
// stored order; the totals of an account search are read from the same
// file. The file stays on disk when the window closes, given up: the next
// search of the company (on any workstation) or the company's opening
// removes it.
#include "platform/system/valiaikaistiedosto.h"
#include "queries/search/hakuehto.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class Kirjanpitoistunto;
class Tietokanta;

inline const QString kHakutulos = QStringLiteral("hakutulos");
// The hidden source columns of `hakutulos`.
inline const QString kLahdeTietokanta = QStringLiteral("LahdeTietokanta");
inline const QString kLahdeTaulu = QStringLiteral("LahdeTaulu");
inline const QString kLahdeRivi = QStringLiteral("LahdeRivi");

// A search run's own new file in the company folder, empty and owned.
// Throws Virhe.
OmaValiaikainen UusiHakutiedosto();

// Makes the search file with an empty `hakutulos` in the run's own empty
// file at `polku` (UusiHakutiedosto); any other file at the name is refused
// (Virhe), never removed.
std::unique_ptr<Tietokanta> LuoHakutiedosto(const QString& polku);

// Appends the rows of journal `taulu` of the period file `lahde` that meet
// the condition, in the journal's own order; the number appended.
qint64 LisaaLoydot(Tietokanta& haku, const QString& lahde, const QString& taulu, const SqlEhto& ehto);

enum class Hakualue {
    AvoinPaivakirja,   // the open journal
    KokoTilikausi,     // every journal of the open period, journal by journal
    KaikkiTilikaudet,  // every journal of every period of the company, by date
};

// What a search reads, made on the window's thread: the condition, and the
// period files to search, each passed by the company door.
struct Hakusuunnitelma {
    Hakualue alue = Hakualue::AvoinPaivakirja;
    SqlEhto ehto;
    QStringList tiedostot;  // period files, in the order searched
    QString taulu;          // the open journal (AvoinPaivakirja)
};
// Throws Virhe for an invalid condition or a file the door refuses.
Hakusuunnitelma SuunnitteleHaku(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h);

// How far a running search has come, for a window on another thread: the
// journal it reads, the rows gone through and the rows found so far. The
// window may stop it at any moment (Keskeyta, from any thread): the running
// statement ends at its next row and the search throws Virhe
// (virhe::Keskeytetty).
class Hakuseuranta {
public:
    QString Lahde() const;
    qint64 Kayty() const { return kayty_.load(std::memory_order_relaxed); }
    qint64 Loydetty() const { return loydetty_.load(std::memory_order_relaxed); }
    void Keskeyta();
    bool Keskeytetty() const { return seis_.load(); }

    // The search's side.
    void AsetaLahde(const QString& lahde);
    void AsetaYhteys(Tietokanta* db);
    std::atomic<qint64>& KaytyLaskuri() { return kayty_; }
    std::atomic<qint64>& LoydettyLaskuri() { return loydetty_; }

private:
    mutable std::mutex lukko_;
    QString lahde_;
    Tietokanta* db_ = nullptr;
    std::atomic<qint64> kayty_{0}, loydetty_{0};
    std::atomic<bool> seis_{false};
};

// Runs a planned search into the run's own new file at `polku`; the rows
// found. Opens its own connections, so it may run on a worker thread. A
// failure or a stop part way is thrown; the caller removes the file.
qint64 AjaHaku(const Hakusuunnitelma& suunnitelma, const QString& polku, Hakuseuranta* seuranta = nullptr);

// SuunnitteleHaku and AjaHaku at once.
qint64 HaeRivit(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h, const QString& polku,
                Hakuseuranta* seuranta = nullptr);

// The account search's scopes, tested in this order.
struct TilinHakualue {
    bool kokoTilikausi = false;
    bool tamaPaivakirja = false;
    bool edellinenPaivakirja = false;
    bool viimeTilikausi = false;
    QString viimeTilikausiPolku;
    bool kaikkiTilikaudet = false;
};
// Rows whose Debet or Kredit is exactly the account.
qint64 HaeTilinRivit(Kirjanpitoistunto& istunto, const QString& tili, const TilinHakualue& alue,
                     const QString& polku);

// The totals of the account search: all rows, the account's debit rows and
// its credit rows (a row on both sides counts in both).
struct TilinHakusummat {
    qint64 rivit = 0;
    qint64 kaikkiSentit = 0;
    qint64 debetSentit = 0;
    qint64 kreditSentit = 0;
    qint64 erotusSentit = 0;  // debit minus credit, rounded once
};
TilinHakusummat LaskeTilinHakusummat(Tietokanta& haku, const QString& tili);
// " - 3 riviä / Debet  1 000,00 EUR  /  Kredit ... EUR", or " (ei löydetty)".
QString TilinHaunOtsikkolisa(const TilinHakusummat& s);

// The period files of the company folder in the folder's name order.
QStringList YrityksenTilikaudet();

// The open journal's first row (in journal order) equal to found row
// `hakuRivi` (its key in `hakutulos`) in the ten journal columns, the amount
// to the cent; nothing when the row came from another journal or period or
// has no twin there.
std::optional<qint64> LoydonPaivakirjanRivi(Kirjanpitoistunto& istunto, Tietokanta& haku, qint64 hakuRivi);
