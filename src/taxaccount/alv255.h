#pragma once
// The re-coding method of adding VAT accounts for the 25,5 % rate: every
// account whose VAT code ends in the old rate keeps its number and gets the
// code and name of 25,5 %; a new account (the old number followed by one
// digit) takes the old code and name for the old-rate entries still to come.
// Journals, opening balances and month balances are not touched; the code
// each re-coded account carried until the change is recorded in the period
// (alvtunnushistoria.h), so the months before it keep their rate.
#include <QString>
#include <vector>

// One row of the window's rate grid: the present rate and the new rate typed on it.
struct AlvKantaRivi {
    QString nykyinen, luotava;
};

// A row's new rate that equals the present rate of a row: told ("On jo
// olemassa verokanta …") and true.
bool AlvKantaOnJoOlemassa(const std::vector<AlvKantaRivi>& rivit);

// The old rate of the one row that has a new rate; "" after telling why there is none.
QString m_vanhaalv(const std::vector<AlvKantaRivi>& rivit);

// The new name of an old account. With `poistaKanta` the rate is removed
// ("Myynti ALV 24%" → "Myynti ALV"), else it becomes 25,5; the rate is
// replaced only where it stands as a number of its own. Not cut.
QString Alv255Nimi(const QString& nimi, const QString& vanha, bool poistaKanta);

struct Alv255Valinnat {
    QString numero;                // the digit appended to the new accounts' numbers
    bool testi = false;            // only write what would be done
    bool naytaMuistiossa = false;  // show the log after a real run
    bool poistaKanta = false;      // remove the rate from the names
};

// Runs the method on the period database `qop`. True after a real run that
// changed the chart (the window then closes).
bool LisaaALV255tilit(const QString& qop, const std::vector<AlvKantaRivi>& rivit, const Alv255Valinnat& valinnat);
