#pragma once
// The percentage comparison on paper: the income statement and the balance
// sheet over a frame with four columns per row: the open month, the open
// month as a percentage, the period to date and the period to date as a
// percentage (income-statement rows of turnover, balance-sheet rows of the
// balance-sheet total).
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <optional>

class Tietokanta;

// The date headings of the window: the period to date and the open month as
// shortened ranges, the balance-sheet date as the month end. All empty when
// the first journal has no rows; nullopt when the headings are to stay as
// they are (a date that is not one, no open journal or no rows in it).
struct ProsVertPvmOtsikot {
    QString tslKausi, tslKuu, taseKausi, taseKuu;
};
std::optional<ProsVertPvmOtsikot> ProsVertPvmOtsikotTietokannasta(Tietokanta& db, const QString& avoinPvk);

// The four blocks computed over the frame file (no output).
struct ProsAjo {
    TpRunko runko;
    TpTaulukko taulukko;
    int R = 0;
    int L = 0;
    bool monisarakkeinen = true;
};
ProsAjo LaskeProsenttiVertailu(const QString& runkotiedosto);

// Computes and prints with the headings of gProsSarakeOtsikot1/2 and the
// page title gSivunOtsikko. `lopetaTyo`: end the print job afterwards (the
// month-end run keeps its own job open). Failures are logged (step 375).
void ProsenttiVertailu(const QString& runkotiedosto, bool lopetaTyo = true);
