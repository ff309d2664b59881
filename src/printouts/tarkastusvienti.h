#pragma once
// The whole period for the auditor's analysis program: the opening balances
// of the accounts, then every journal row, as a delimited file quoted with
// the double quote (none with a TAB separator). One layout keeps the debit
// and credit side of a row on one line; the other gives each entry a line.
// Every field is written whatever the journal grid shows.
#include <QString>

class Kirjanpitoistunto;

bool KokoVuodenPvkLevyErotinACL(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin);
bool KokoVuodenPvkLevyErotinACLdkEriRiveille(Kirjanpitoistunto& istunto, const QString& polku,
                                             const QString& erotin);
bool KokoVuodenPvkLevyErotinACL(const QString& polku, const QString& erotin);
bool KokoVuodenPvkLevyErotinACLdkEriRiveille(const QString& polku, const QString& erotin);
