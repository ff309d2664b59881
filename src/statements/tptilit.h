#pragma once
// The chart of one period database as the statement engine reads it: every
// account with its debit minus credit per month in whole cents (month 0 the
// opening pair "Tilinavausdebet"/"Tilinavauskredit", month m the pair
// "mm_debet"/"mm_kredit"), loaded once. A chosen month range gives each
// account one sum, and a frame row's account field is answered by binary
// search over the accounts in the column's text order and a prefix sum.
#include "chart/runkosaannot.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class Tietokanta;

struct TpHaku {
    int osumia = 0;     // matching accounts
    qint64 sentit = 0;  // their debit - credit over the chosen months
};

class TpTilit {
public:
    // Reads `Tilikartta` of the database. Null counts as zero.
    static TpTilit Lataa(Tietokanta& db);
    // Accounts with one figure each (month 0 only), as a statement computed
    // from journal rows gives them.
    static TpTilit Summista(const std::vector<std::pair<QString, qint64>>& summat);
    // Months 0..Kuukausia(); Virhe when m2 lies beyond the chart's pairs.
    void ValitseKuukaudet(int m1, int m2);
    int Kuukausia() const { return kuukausia_; }
    const QStringList& Tilit() const { return tilit_; }
    // The accounts of the field; ranges of one list that overlap count an
    // account once.
    TpHaku Hae(const Tilikentta& kentta) const;
    // The sum of one account over the chosen months (0 when not in the chart).
    qint64 TilinSumma(const QString& tili) const;

private:
    QStringList tilit_;               // in text order
    int kuukausia_ = 0;               // month pairs after the opening one
    std::vector<qint64> kuukaudet_;   // account-major: (kuukausia_ + 1) per account
    std::vector<qint64> kertyma_;     // prefix sums of the chosen months, size n + 1
};

// The accounts of several periods in one list for by-account statements:
// sorted as the engine compares account numbers, each number once with the
// name seen first.
struct TpTili {
    QString numero;
    QString nimi;
};

class TpTiliLuettelo {
public:
    // Inserts an account at its place unless its number is already listed.
    void Listaan(const QString& numero, const QString& nimi);
    // Every account of the chart of the open database (Null reads as empty).
    void Lisaa(Tietokanta& db);
    // The same from the period database at the path, opened read only on its
    // own connection. A failure is logged (step 337) and the list keeps what
    // was added; returns false then.
    bool Lisaa(const QString& polku);
    const std::vector<TpTili>& Tilit() const { return tilit_; }

private:
    std::vector<TpTili> tilit_;
};
