#pragma once
// The general ledger of the open journal's month: which accounts are listed,
// their five figures, the rows that post to each, and the eight grand totals.
// Every figure and total is whole cents; amounts are formatted only where
// they are printed.
//
// The journal is read once in its stored order and its row keys (the hidden
// order column) are grouped by account, so the walk costs one pass over the
// chart and one over the journal however many accounts there are. A row with
// the account on both sides is listed once under it.
#include "journal/pvkrivi.h"
#include "journal/tilinsaldot.h"

#include <QHash>

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// Grand totals: separate non-negative debit and credit sums. An opening,
// month balance or closing of exactly 0 goes to neither side; the month
// debit and credit always add.
struct PaakirjanSummat {
    qint64 alkuDebet = 0, kuunDebet = 0, saldoDebet = 0, loppuDebet = 0;
    qint64 alkuKredit = 0, kuunKredit = 0, saldoKredit = 0, loppuKredit = 0;
    void Lisaa(const TilinSaldot& t);
    bool operator==(const PaakirjanSummat&) const = default;
};

// One listed account.
struct PaakirjanTili {
    QString numero;
    QString nimi;
    TilinSaldot saldot;
    std::vector<qint64> rivit;  // row keys of the journal, in stored order
    // The account's group of rows in the text listing's PakatutTilirivit;
    // none for an account without rows, and outside that listing.
    std::optional<size_t> ryhma;
    // Whether the opening or a month before the open one has a non-zero
    // cell: such an account is listed whatever its month's rows give.
    bool aiempiaSaldoja = false;
};

// The accounts with balances up to the open month, in `Tilinumero` order,
// with their figures and rows. Throws Virhe when the open month's columns
// are missing or no journal is open.
std::vector<PaakirjanTili> PaakirjanTilit(Tietokanta& db, const QString& pvkTaulu, const QString& debetKentta,
                                          const QString& kreditKentta);
std::vector<PaakirjanTili> PaakirjanTilit(Kirjanpitoistunto& istunto);

// The balance columns the ledger reads up to the open month; throws as
// PaakirjanTilit does.
QStringList PaakirjanSaldoSarakkeet(Tietokanta& db, const QString& pvkTaulu, const QString& debetKentta,
                                    const QString& kreditKentta);
// The accounts of the chart as PaakirjanTilit lists them, each taking the
// row keys grouped under its trimmed number in `tileittain` (moved out; a
// number listed twice in the chart gets its rows under the first).
std::vector<PaakirjanTili> PaakirjanTilitRiveista(Tietokanta& db, const QStringList& sarakkeet,
                                                  QHash<QString, std::vector<qint64>>& tileittain);
// The same, each account taking as its `ryhma` the group of rows under its
// trimmed number in `ryhmat` (a number listed twice in the chart gets it
// under the first only).
std::vector<PaakirjanTili> PaakirjanTilitRyhmista(Tietokanta& db, const QStringList& sarakkeet,
                                                  const QHash<QString, size_t>& ryhmat);
// The accounts alone (no rows, no groups), as those two list them.
std::vector<PaakirjanTili> PaakirjanTilitKartasta(Tietokanta& db, const QStringList& sarakkeet);
// Every account of the chart in the same order, with its figures and
// `aiempiaSaldoja`, for a listing that decides from the month's rows which
// accounts without earlier balances it lists (PaakirjanTiliListataan).
std::vector<PaakirjanTili> PaakirjanKaikkiTilit(Tietokanta& db, const QStringList& sarakkeet);
// Whether the ledger lists an account whose month rows give `debet` and
// `kredit` (cents): a non-zero earlier cell or a non-zero month sum, the
// test the month's columns give when they equal the rows.
inline bool PaakirjanTiliListataan(const PaakirjanTili& t, qint64 debet, qint64 kredit)
{
    return t.aiempiaSaldoja || debet != 0 || kredit != 0;
}
// Gives each account of `tilit` its group as PaakirjanTilitRyhmista does.
void LiitaPaakirjanRyhmat(std::vector<PaakirjanTili>& tilit, const QHash<QString, size_t>& ryhmat);

// The open journal's rows by their key, read in one pass; the printouts take
// each account's rows from here instead of reading them one by one. Kept in
// key order in one array and found by halving.
class PaakirjanRivit {
public:
    void Lisaa(qint64 avain, PvkRivi&& rivi);
    // Puts the rows in key order once all are in.
    void Valmis();
    // The row of a key, or none for a key not read.
    const PvkRivi* Etsi(qint64 avain) const;
    // The row of a key; fails (Virhe) for a key not read.
    const PvkRivi& Rivi(qint64 avain) const;

private:
    std::vector<qint64> avaimet_;
    std::vector<PvkRivi> rivit_;
};
PaakirjanRivit LuePaakirjanRivit(Tietokanta& db, const QString& pvkTaulu);
PaakirjanRivit LuePaakirjanRivit(Kirjanpitoistunto& istunto);

// Sets each account's month debit and credit (and so its month balance and
// closing) to the sums of its rows in `rivit`, in whole cents, the opening
// staying that of the columns: a ledger's totals are those of the rows it
// lists, also when another workstation saved between the reads. A row with
// the account on both sides counts on both. An account keeps only the keys
// whose rows were read and still post to it: a row another workstation
// deleted (or moved to other accounts) after the keys were read and before
// the rows were is not listed, instead of failing the printout.
void SaldotRiveista(std::vector<PaakirjanTili>& tilit, const PaakirjanRivit& rivit);
// The same figures for one account from its month sums.
void AsetaKuunLuvut(TilinSaldot& s, qint64 debet, qint64 kredit);

PaakirjanSummat PaakirjanSummatTileista(const std::vector<PaakirjanTili>& tilit);

// Cents as the printouts' money text "### ### ##0.00" (never "-0,00").
QString SentitRyhmiteltyna(qint64 sentit);
// A row amount as the clipboard and the screen listings write it: no
// groups, the decimal mark `desi` ("," or else "."); the same text as
// SummaLeikeTekstiksi(PvkSummaTeksti(sentit), desi), made directly (past
// 10^14 cents through that grouped text and back).
QString LeikeSummaTekstina(qint64 sentit, QChar desi);
