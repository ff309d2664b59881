#pragma once
// Copying a chart of accounts between databases: the chart and the VAT rates
// of another period replace those of the target (`YmppaaWindowsTilikartta`
// for the open period, `YmppaaWindowsTilikartta22` for the model chart's work
// database), in one transaction: the source is read whole before the target
// changes, and a failure leaves the target as it was. Copied accounts keep
// their number, VAT code, name, breakdown mode (tase-erittely), `Oletuskredit` and
// explanation flag and get 0 in every numeric column the target has.
#include <QString>
#include <QStringList>
#include <functional>

class Kirjanpitoistunto;
class Tietokanta;

// True when the chart was replaced. A source whose chart is empty is told
// so and changes nothing.
bool YmppaaWindowsTilikartta(const QString& lahde, Kirjanpitoistunto& kohde);
bool YmppaaWindowsTilikartta22(const QString& lahde, Tietokanta& kohde);

// The throwing core on open connections, inside the caller's transaction:
// empties the target's chart and rates and copies the source's. Creates
// `ALVkannat` in the target when it has none. False when the source chart
// is empty (then nothing changed).
bool KopioiTilikarttaJaKannat(Tietokanta& lahde, Tietokanta& kohde);

// What an appending copy left out because the target already had it.
struct Ohitetut {
    QStringList tilit;    // account numbers
    QStringList kannat;   // rate codes
};
// Appends the source's accounts and rates to the target database (the open
// period's connection when it is that one) in one transaction; accounts
// whose number, and rates whose code, the target has are skipped and listed.
Ohitetut YmppaaWindowsTilikartta2(const QString& lahde, const QString& kohde);

// Tests: called after each account the copy has written (its count).
void AsetaKopioinninVahti(std::function<void(int)> vahti);
