#pragma once
// The VAT codes that accounts carried before a change of rate re-coded them.
//
// When the general rate changes, the re-coding method gives the account that
// users know the new code (2930 MA24 becomes MA255) and opens a twin for the
// old rate; what was posted on the account before the change stays on it. So
// that each month's VAT still counts at the rate it was posted at, the
// re-coding writes into the period database, in the same transaction, one
// row of `ALVtunnusHistoria` per re-coded account: the account, the code it
// carried and the last day that code was in force. The readers of a month
// (the check of a journal, the yearly statement) take, for each account, the
// code of the earliest row whose day is not before the month's day, and the
// chart's code when there is none. A period without the table (never
// re-coded, or re-coded before the table was kept) reads today's codes.
#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

#include "vat/alvapu.h"

class Tietokanta;

namespace alvtunnushistoria {

inline const QString kTaulu = QStringLiteral("ALVtunnusHistoria");

// Records that `tilinumero` carried `tunnus` up to and including `asti`;
// creates the table on first use. Runs inside the caller's transaction.
void Kirjaa(Tietokanta& db, const QString& tilinumero, const QString& tunnus, const QDate& asti);

// The codes in force on `paiva` that differ from the chart's, by trimmed
// account number. Empty for an invalid day or a period without the table.
QHash<QString, QString> TunnuksetPaivana(Tietokanta& db, const QDate& paiva);

// The day a journal stands for: the date of its last row that has one
// ("d.m.yyyy"); invalid when no row has a date.
QDate PaivakirjanPaiva(Tietokanta& db, const QString& taulu);

}  // namespace alvtunnushistoria

// The accounts with a VAT code as AlvTilit gives them, each with the code it
// carried in the month of the journal `taulu`.
std::vector<AlvTili> AlvTilitPaivakirjassa(Tietokanta& db, const QString& taulu);
