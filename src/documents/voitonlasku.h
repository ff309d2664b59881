#pragma once
// The quick profit: the result of the open month and of the period to date
// without a frame. The debit-minus-credit total of the balance-sheet
// accounts (every account up to the given highest one, compared as text)
// equals the period's result, profit positive.
#include <QString>
#include <QtGlobal>

class Tietokanta;

struct Voitto {
    qint64 kuukausi = 0;  // the open month, cents
    qint64 alusta = 0;    // opening balances and months 1..open month, cents
};

// The results over months 0..kuukausi. The limit is a bound value.
Voitto LaskeVoitto(Tietokanta& db, const QString& ylaraja, int kuukausi);

// The two-line message.
QString VoittoViesti(const Voitto& v);

// Asks the limit (formVoitonlasku), refreshes the month balances and shows
// the message. Nothing runs after "Peruuta" or the close box.
void Voitonlasku();

// The window's answer: the limit after OK, nothing after a cancel. Tests
// put their own in place; nullptr restores the window.
#include <functional>
#include <optional>
using VoitonlaskunKysyja = std::function<std::optional<QString>()>;
void AsetaVoitonlaskunKysyja(VoitonlaskunKysyja kysyja);
