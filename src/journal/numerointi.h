#pragma once
// The renumbering and go-to windows' work on the open journal: the typed
// texts are read as numbers here, the journal layer does the change in one
// transaction, and failures are reported.
#include <QString>

class Kirjanpitoistunto;

// Going to a voucher: `numero` as typed. Refuses a text that is not a whole
// number in plain form ("Tositenumeron on oltava kokonaisluku": returns
// false, the window stays); not found: "En löydä tositetta numero …" and
// `avain` -1 (the current row stays). True when the window may close.
bool SiirryTositteeseen(Kirjanpitoistunto& istunto, const QString& numero, const QString& laji, qint64& avain);

// The renumbering windows' OK: from voucher `vanha` of type `laji` onward,
// and one voucher.
void NumeroiUudelleen(Kirjanpitoistunto& istunto, const QString& vanha, const QString& laji, const QString& uusi);
void NumeroiYksiTosite(Kirjanpitoistunto& istunto, const QString& vanha, const QString& laji, const QString& uusi);
