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
