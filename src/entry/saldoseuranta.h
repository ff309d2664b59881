#pragma once
// The balance follow-up: the user's list of accounts to watch while keying,
// with the name and closing balance of each after the open journal's month,
// in "saldseur.oma" of the company folder. Its table `Saldoseuranta`
// (Tilinumero, Tilinnimi, Saldo) keeps the rows in stored order through its
// order column. Names and balances are written from the account list view
// `ApuTilikartta` of the session; an account the view lacks gets "" and 0.
#include <QString>
#include <memory>

class Kirjanpitoistunto;
class Tietokanta;

QString SaldoseurantaTiedosto();
// Opens "saldseur.oma", creating the file and its table when missing.
std::unique_ptr<Tietokanta> AvaaSaldoseuranta();
// Writes the name and balance of every followed account (one transaction,
// only rows whose values changed). Nothing while gSaldoseurantaTauolla is
// set or a refresh is running; gSaldoseurantaPaivittyy is -1 meanwhile.
// True when it ran.
bool PaivitaSaldoseurantaTiedot(Tietokanta& seuranta, Kirjanpitoistunto& istunto);
// The record source after a click on a column heading: ascending, or
// descending when the current source already sorts ascending.
QString SaldoseurannanLajittelu(const QString& nykyinen, const QString& kentta);
// The apostrophe rule of the account column: the message, or "" when the text passes.
QString SaldoseurannanTilinumeroVirhe(const QString& teksti);
