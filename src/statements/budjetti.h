#pragma once
// A year's budget journal split into monthly journals: every amount of the
// open journal divided and rounded to cents (halves upward, so -0.125 gives
// -0.12), then copies of it as the next journals, named month by month.
#include <QString>
#include <QStringList>
#include <optional>

class Kirjanpitoistunto;

constexpr int kBudjetinEnimmaisPvkt = 18;

// The divisor: digits with at most one point, an optional leading minus, no
// blank or comma; zero is refused too. nullopt when refused.
std::optional<double> BudjetinJakaja(const QString& teksti);
// The number of journals: plain digits (no sign, blank, leading zero or
// decimals) from 1 to 18.
std::optional<int> BudjetinPvkMaara(const QString& teksti);
// The message of the refused fields, one line each ("" when both are fine).
QString BudjetinSyotevirheet(const QString& jakaja, const QString& maara);

// The journals' names for n journals (at most 18) from the first journal's
// display name: its month stem ("tammi" … "joulu") moved on month by month,
// or "02", "03" … when the name holds none.
QStringList BudjetinPvkNimet(const QString& ensimmainen, int n);

// An amount in cents divided and rounded as the split does.
qint64 BudjettiJaettuna(qint64 senttia, double jakaja);

// The split in one transaction: the open journal `taulu` divided, journals
// 02 .. n created with names[1..] (each name checked by the journal-name
// rules; a refused one stops the split with its message before anything is
// changed), their balance columns, the divided rows copied, and every
// balance recomputed. Throws Virhe; nothing is changed then.
void JaaBudjetti(Kirjanpitoistunto& istunto, const QString& taulu, double jakaja, const QStringList& nimet);
