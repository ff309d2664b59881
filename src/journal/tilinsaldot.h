#pragma once
// The figures of one account for the month of the open journal, read from
// the chart's balance columns in whole cents (each cell brought to cents with
// KaksDes, an empty cell counting 0). The general ledger and the balance list
// of the journal printouts share them.
//
// The months before the open month are the column pairs that stand before
// its pair in field order; month numbers are not compared.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <vector>

class Tietokanta;

// Opening, month debit, month credit, month balance and closing, in cents.
// Debit is positive; a credit balance is negative.
struct TilinSaldot {
    qint64 alkusaldo = 0;
    qint64 kuunDebet = 0;
    qint64 kuunKredit = 0;
    qint64 kuunSaldo = 0;
    qint64 loppusaldo = 0;
    bool operator==(const TilinSaldot&) const = default;
};

// The chart's columns a month's figures are read from: `Tilinavausdebet`,
// `Tilinavauskredit` and every month pair up to and including the open one.
// Throws Virhe (EiKokoelmassa) when the open month's pair is missing, so no
// account is ever shown with figures of another month.
QStringList SaldoSarakkeet(Tietokanta& db, const QString& debetKentta, const QString& kreditKentta);

// `solut` holds the cells of SaldoSarakkeet in its order, as cents.
// True when any of them is non-zero.
bool OnkoTilillaSaldoja(const std::vector<qint64>& solut);
// The five figures from those cells.
TilinSaldot LaskeTilinSaldot(const std::vector<qint64>& solut);
