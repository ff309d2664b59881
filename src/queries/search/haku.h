#pragma once
// The journal searches that fill the found-rows window.
//
// Every search writes its rows into a file of its own in the company folder,
// "~haku-<tail>.tmp" (the work file of kind "~haku.tmp", tyotiedostot.h),
// owned by the search from the moment it exists, so a search another
// workstation runs meanwhile never removes, rewrites or shows it. The rows
// go into the table `hakutulos`: the journal layout followed by three hidden columns naming
// where each row came from (period file, journal table, the row's key).
// The rows go from the journals to the file in one INSERT … SELECT per
// journal table, the source file attached to the search file for that one
// statement; they never pass through memory. The found-rows window keeps
// the file by its name and opens the table as a paged recordset in its
// stored order; the totals of an account search are read from the same
// file. The file stays on disk when the window closes, given up: the next
// search of the company (on any workstation) or the company's opening
// removes it.
#include "platform/system/valiaikaistiedosto.h"
#include "queries/search/hakuehto.h"

#include <QString>
#include <memory>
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

// Runs a search into the run's own new file at `polku`; the rows found. A
// failure part way leaves the rows appended so far and is thrown.
qint64 HaeRivit(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h, const QString& polku);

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
