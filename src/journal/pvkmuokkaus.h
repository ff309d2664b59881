#pragma once
// Bulk changes of the open journal: rows inserted in the middle, rows,
// vouchers and tails deleted, the journal cleared, amounts rounded to cents,
// the journal sorted, vouchers renumbered and found, text fields cleaned,
// and the journal's rows as clipboard text in both directions.
//
// Every change runs in one session transaction, keeps the row order in the
// hidden order column (inserting shifts keys, sorting rewrites them; no copy
// of the table) and ends with the month recompute of its reason inside the
// same transaction, so a failure leaves rows and month columns as they were.
// Rows deleted or pasted are also taken off / put on the month columns as
// the row commit does, so the columns stay equal to the rows even when the
// company has switched the recompute of that reason off.
//
// Values are always bound; table names are the session's (quoted) and field
// names are checked against the journal's own list.
//
// These routines throw Virhe; the menu flows (entry layer) ask and report.
#include "journal/pvkrivi.h"
#include "platform/system/edistys.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Kirjanpitoistunto;

namespace pvkmuokkaus {

// The month recompute reason of the edit menu's commands.
inline const QString kValikosta = QStringLiteral("käsketty valikosta");

// The row count of an answer to "Montako riviä lisätään?": the leading
// number, rounded to whole with a half to the even one; below 1 gives 0.
int LisattavienMaara(const QString& vastaus);

// The rows of the open journal in stored order (keys).
qint64 RivienMaara(Kirjanpitoistunto& istunto);
std::vector<qint64> Avaimet(Kirjanpitoistunto& istunto);

// Inserts `n` rows before (`taakse` false) or after the row `avain`. The new
// rows hold only the template row's number, date and type (the template is
// the row above for an insert before, the first row itself when there is
// none, the row itself for an insert after). Returns the first new key, -1
// when nothing was inserted.
qint64 LisaaRivit(Kirjanpitoistunto& istunto, qint64 avain, int n, bool taakse);
// Makes room for `n` rows before the session's current row: `n` rows with
// every field missing go in front of it, one transaction (a savepoint inside
// the caller's), and the first of them becomes the current row, so the
// caller fills it and the n - 1 rows after it. The month columns are not
// touched (the new rows have no amounts). Nothing happens for n below 1;
// with no current row (the new-row line) it throws. Returns the new keys.
std::vector<qint64> PaivakirjanValiinTyhjiaRiveja(Kirjanpitoistunto& istunto, int n);
// The same before the row `avain`, the current row left alone.
std::vector<qint64> TyhjiaRivejaEnnen(Kirjanpitoistunto& istunto, qint64 avain, int n);
// The first row of the run of rows with the same number, date and type
// (compared as texts) that ends at `avain` walking upwards.
qint64 TositteenAlku(Kirjanpitoistunto& istunto, qint64 avain);

// The rows of the voucher of row `avain` (same number and type, Null number
// matching Null, an empty type matching an empty or Null one), anywhere in the
// journal, in stored order.
std::vector<qint64> TositteenRivit(Kirjanpitoistunto& istunto, qint64 avain);
// The rows from `avain` to the end.
std::vector<qint64> RivitAlkaen(Kirjanpitoistunto& istunto, qint64 avain);
// Deletes the rows, takes their amounts off the month columns and runs the
// month recompute of `syy`, all in one transaction.
void PoistaRivit(Kirjanpitoistunto& istunto, const std::vector<qint64>& avaimet, const QString& syy = kValikosta);

// Deletes every row and adds one with number `alkunumero` and the old first
// row's date; the journal's month pair becomes 0. Returns the new row's key.
qint64 Tyhjenna(Kirjanpitoistunto& istunto, long alkunumero);

// Every amount of every journal of the period to Int(100x + 0.5) / 100, then
// every pair recomputed; one transaction.
void PyoristaKaikki(Kirjanpitoistunto& istunto);

// Sorting. A field name from the journal's list and the direction.
struct Jarjestysavain {
    QString kentta;
    bool laskeva = false;
};
// Rows whose date is not a date, each "Tosite n, päivämäärä d".
QStringList VirheellisetPaivamaarat(Kirjanpitoistunto& istunto);
// Rewrites the order keys in the order of the keys (dates by their date
// value; with only the date, then Tositenumero and Tositelaji); rows equal in
// every key keep their order. When a date key meets a row whose date is not a
// date, nothing is changed and those rows are returned.
QStringList Jarjesta(Kirjanpitoistunto& istunto, const Jarjestysavain& eka,
                     const std::optional<Jarjestysavain>& toka = std::nullopt);

// Renumbering the vouchers of type `laji` from the first row of voucher `a`
// onward: u, u + 1 … at each change of the old number. Returns the rows changed.
// The rows done so far of all are told to `edistys`; when it asks to stop,
// the whole renumbering is rolled back, every number stays as it was, and
// Virhe(virhe::Keskeytetty) is thrown.
int NumeroiAlkaen(Kirjanpitoistunto& istunto, long a, const QString& laji, long u, const AjonEdistys& edistys = {});
// Renumbering one voucher: every row of (a, laji) gets u.
int NumeroiYksi(Kirjanpitoistunto& istunto, long a, const QString& laji, long u);
// The first row with number n (and type `laji` when not empty); -1 when none.
qint64 EtsiTosite(Kirjanpitoistunto& istunto, long n, const QString& laji);

// CR, LF, vertical tab and TAB out of every text field, blanks trimmed; one
// transaction. Returns the rows changed.
int PoistaHaamuenterit(Kirjanpitoistunto& istunto);

// The whole journal as clipboard text: ten fields a row, TAB between, CR LF
// after each row, stored values as plain text, CR and LF in a value → blank.
QString KokoPaivakirjaTekstina(Kirjanpitoistunto& istunto);
// The clipboard text as rows: a title line "Tositenumero…" skipped, one final
// line end and blanks around the text dropped, lone LF and lone CR in fields
// dropped, at most ten fields a line, the number as its leading number (Null
// when none), the amount read with fe_yleisval, texts cut to the field width.
std::vector<PvkRivi> JasennaLeikepoyta(const QString& teksti);
// Writes `rivit` before the row `ennen` (into blank rows made there by
// TyhjiaRivejaEnnen; at the end when none) and puts their amounts on the
// month columns; one transaction. Returns the first new key.
qint64 LiitaRivit(Kirjanpitoistunto& istunto, const std::vector<PvkRivi>& rivit,
                  std::optional<qint64> ennen = std::nullopt);

}  // namespace pvkmuokkaus
