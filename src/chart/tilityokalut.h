#pragma once
// Tools of the chart windows.
//
// The codes of a chart pasted from the simple ledger program (which keeps
// no VAT codes): an account with an empty code gets one from the rate in
// its name, AMB for numbers beginning with "3", AOB for the rest; the model
// editor also writes "NO" for a 0 % sales account. Rows without a number go.
// In the model editor an empty rate table gets the four model rates.
//
// The 10 % -> 14 % report of the model chart: each account with a 10 %
// gross or net code and its 14 % counterpart, or the lack of one.
#include <QString>
#include <QStringList>

class Tietokanta;

// Runs inside the caller's transaction; throws Virhe. Returns the account
// numbers that now occur more than once (nothing is deleted for them).
QStringList KolvarinAlvKoodit(Tietokanta& db, bool malli);
// The code the paste gives an account; empty when none.
QString KolvarinKoodi(const QString& numero, const QString& nimi, bool malli);

// The report text for the accounts of `kysely` (the editor's order); empty
// when the chart has no accounts.
QString Alv1014Raportti(Tietokanta& db, const QString& kysely, const QString& kartta);
