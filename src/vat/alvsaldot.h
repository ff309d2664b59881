#pragma once
// Month balances of an account for the VAT routines: month debit minus
// month credit of a journal's pair in the chart (a credit balance is
// negative), optionally without the rows that the VAT routines wrote
// (any mark in `Tunniste`) or without the settlement rows ("l") only. The
// pair holds every row, so the variants take the marked rows' amounts off
// again. Amounts are added in whole cents; a Null month column or amount
// reads 0. Accounts and marks are compared as the balance upkeep does, the
// account after trimming.
//
// Each query reports its failure and returns 0 (false for the tests).
#include <QString>
#include <QStringList>
#include <QHash>
#include <map>
#include <utility>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// Open journal of the session.
double TilinSaldo(Kirjanpitoistunto& istunto, const QString& tili);
double TilinSaldoIlmanAutomaatteja(Kirjanpitoistunto& istunto, const QString& tili);
double TilinSaldoIlmanLaskelmaKirjauksia(Kirjanpitoistunto& istunto, const QString& tili);
bool OnkoLaskelmaKirjauksia(Kirjanpitoistunto& istunto);
// Any journal `taulu` of the database on `db`.
double TilinSaldoIlmanAutomaattejaPvk2(Tietokanta& db, const QString& taulu, const QString& tili);
double TilinSaldoIlmanLaskelmaKirjauksiaPvk2(Tietokanta& db, const QString& taulu, const QString& tili);
// The journal `taulu` of the period database `tietokanta` holds a settlement row.
bool OnkoLaskelmaKirjauksiaKausivero(const QString& tietokanta, const QString& taulu);
// Summed over the journals of the tax period (gKausiveroPvkt). An account
// that a chosen period's chart lacks adds 0 there and is named in one notice.
double TilinSaldoIlmanAutomaattejaKausivero(const QString& tili);
double TilinSaldoIlmanLaskelmaKirjauksiaKausivero(const QString& tili);

namespace alvsaldot {
enum class Rajaus { Kaikki, IlmanAutomaatteja, IlmanLaskelmia };
// One journal's balance in cents; throws Virhe.
qint64 SaldoSentteina(Tietokanta& db, const QString& taulu, const QString& tili, Rajaus rajaus);
// The tax-period balances of several accounts in one run: each period file
// opened once, each journal's marked rows read once. `puuttuvat` gets
// "account (file)" for each account a chart lacks. Throws Virhe; a
// `tiedosto` that is not a bare file name of the company folder is refused.
// The journal holds a settlement row; throws Virhe.
bool OnkoLaskelmia(Tietokanta& db, const QString& taulu);
// The month columns of every account of the journal's pair in cents, keyed
// by the trimmed account number; throws Virhe.
struct KuukausiSentit {
    qint64 debet = 0;
    qint64 kredit = 0;
};
QHash<QString, KuukausiSentit> KuukausiSaldot(Tietokanta& db, const QString& taulu);
// Debit minus credit of every account in cents with the marked rows taken
// off as `rajaus` says: the balance query of every account in one run
// (one read of the chart, one of the marked rows). Throws Virhe.
QHash<QString, qint64> SaldotSentteina(Tietokanta& db, const QString& taulu, Rajaus rajaus);
std::map<QString, double> KausiveroSaldot(const QStringList& tilit, Rajaus rajaus, QStringList* puuttuvat = nullptr);

// The chart's accounts that carry a VAT code, read once, for summing
// balances by code.
class KoodatutTilit {
public:
    explicit KoodatutTilit(Tietokanta& db);
    // The balance in cents of the accounts whose code is one of `koodit`
    // (with `alku`, begins with one of them).
    qint64 Summa(const QHash<QString, qint64>& saldot, const QStringList& koodit, bool alku) const;

private:
    std::vector<std::pair<QString, QString>> tilit_;  // trimmed number, upper-case code
};
}  // namespace alvsaldot
