#pragma once
// Entry macros: voucher templates in `Kirjausmakrot` of the period database
// (rows in stored order, grouped by their key "shift+ctrl+" + A–Z or 0–9)
// and their run into the open journal.
//
// The run writes the macro's rows through the journal layer's row routines
// in one transaction, so the month columns follow the rows even when the
// company has switched the "kirjausmakrot" recompute off; the recompute and
// gSaldoLisaysOdottaa still run after it.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// "shift+ctrl+" + an upper-case letter A–Z or a digit 0–9, exactly.
bool KutsuKelpaa(const QString& kutsu);
// The message of a refused key.
QString KutsuVirheilmoitus();

// Seeds an empty `Kirjausmakrot` with the 37 example rows; true when seeded.
bool AlustaKirjausmakrot(Tietokanta& db);
// Replaces every macro with the 35 empty key rows; one transaction.
void TyhjennaKaikkiMakrot(Tietokanta& db);
// An empty row before the row `avain` (at the end when -1); returns its key.
qint64 LisaaEteenKirjausmakro(Tietokanta& db, qint64 avain);
// Replaces the macros with those of the period database at `polku`: the
// source is read first (attached by a bound path), the user confirms, and
// the rows are replaced in one transaction. A source without the table, or
// a refusal, keeps the old macros. Returns true when replaced.
bool KopioiKirjausmakrot(Tietokanta& db, const QString& polku);

// The empty-row test of the run: cost centre, invoice number and both
// explanations empty or Null, both sides empty, Null or "****", amount Null or 0.
bool OnkoRiviTyhja(Kirjanpitoistunto& istunto, qint64 avain);

// Where the run left the cursor: the last written row and its column
// (7 Debet, 8 Kredit, 9 Summa); `avain` -1 when nothing ran.
struct MakronTulos {
    qint64 avain = -1;
    int sarake = -1;
};
// Runs the macro of key `merkki` at the session's current row (the row the
// journal window's cursor stands on). A locked journal, a key without macro
// rows or a refused write change nothing. Asks "Korvataanko allejäävät
// tiedot" when rows with data would be overwritten.
MakronTulos AjaKirjausmakro(Kirjanpitoistunto& istunto, QChar merkki);

// The favourite-macro definitions of the selected rows (each row the grid
// texts of columns 2 to 9), as the clipboard text.
QString SuosikkiMakronTeksti(const std::vector<QStringList>& rivit);

// Plays a favourite's key text: split at "#", segments 1 to 100 sent in turn
// through `laheta` (which returns when the keys are handled), pending events
// processed after each; stops at the first empty segment or a refused one.
void SoitaSuosikki(const QString& tag, const std::function<bool(const QString&)>& laheta);
