#pragma once
// The month balance columns of the chart: beside each account's fixed data
// and opening balance, `Tilikartta` carries one pair of Double columns per
// journal, "NN_debet" and "NN_kredit", NN being the journal's two-digit
// serial. The pairs follow one another in serial order at the table's end;
// the number of pairs equals the number of journals and journal k owns pair k.
//
// The routines named as in the system report their own failures and return
// normally; the `saldokentat::` forms throw Virhe and run inside the caller's
// transaction.
#include <QString>

class Tietokanta;

// Builds, in the open period database, an empty table `nimi` of the chart's
// layout with `n` pairs (serials 1..n).
void LuoUusiTilikartta(const QString& nimi, int n);
// Adds the next pair to `Tilikartta` of the database `tietokanta`, zeroed on
// every account, and makes it the open month's pair (gKkDebetKentta …).
void LuoKuukaudenSaldokentat(const QString& tietokanta);
// The same without touching the open month's pair.
void LuoKuunPelkatSaldokentat(const QString& tietokanta);
// Appends NN_debet and NN_kredit to `Tilikartta` of `tietokanta`, without values.
void LuoKentatLuo(const QString& tietokanta, const QString& nn);
// Keeps only the first `n` pairs of the open period's chart, every row and
// the values of the kept columns unchanged. One transaction.
void PoistaViimeisetSaldokentat(int n);
// Appends to `kohde` one row per row of `lahde` (open period database),
// copying the fields at ordinals 0 .. 2n + 7 position by position.
void KopioiTilikartanTiedot(const QString& lahde, const QString& kohde, int n);

namespace saldokentat {
// "01", "02" …
QString Sarja(int k);
QString DebetNimi(int k);
QString KreditNimi(int k);
// The serial of the last complete pair, read from the schema (0 without pairs).
// A pair that was only half added (its "_debet" without "_kredit") is not counted.
int Pareja(Tietokanta& db, const QString& taulu = QStringLiteral("Tilikartta"));
// Adds the next pair (completing a half-added one), zeroed when `nollaa`.
// Returns its serial. Refuses a hundredth pair.
int LisaaSeuraavaPari(Tietokanta& db, bool nollaa = true);
// Drops the pairs after `n` (and a half-added one). Fails when the chart has fewer than `n`.
void PoistaParitJalkeen(Tietokanta& db, int n);
void LuoTilikarttaTaulu(Tietokanta& db, const QString& nimi, int n);
void KopioiRivit(Tietokanta& db, const QString& lahde, const QString& kohde, int n);
}  // namespace saldokentat
