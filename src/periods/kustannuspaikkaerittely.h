#pragma once
// A period split into one period database per cost centre: the code is a
// part (start, length) of each journal row's `Kustannuspaikka`, in lower
// case. Each new period gets the chart with zero openings, the VAT rates and
// in each journal the unmarked rows of its code in order (or one placeholder
// row), its balances recomputed and its automatic VAT rows made anew for the
// code alone. The period split is never changed and its session never
// rebound: every new period is built under a temporary name on a session
// of its own and renamed into place when whole; a file it replaces is moved
// aside.
#include <QString>
#include <QStringList>
#include <functional>

class Kirjanpitoistunto;

// What the higher layers lend: the period-name text of a code in the
// cost-centre register ("" when none), the default frame path, and the VAT
// run of one journal (tests record it). Unset: "kp:" names, the period's own
// frame, the program's own VAT steps.
struct ErittelynKoukut {
    std::function<QString(const QString& koodi)> tilikaudenTeksti;
    std::function<QString()> oletusTilirunko;
    std::function<void(Kirjanpitoistunto& istunto, const QString& koodi, int vuosi)> alvAjo;
};
void AsetaErittelynKoukut(ErittelynKoukut koukut);

// The codes of the rows (start 1-based), in first-seen order, lower case.
// Throws Virhe with the message and voucher number of a code holding a
// forbidden character (,.[](){}*?/\ a blank or a control character).
QStringList KustannuspaikkaKoodit(const QString& tietokanta, int alku, int pituus);

// The prefix of the new files: the first four characters of the base name
// when the longest code has at most four, else its last 8 - L (none for 8 or
// more).
QString ErittelynEtuliite(const QString& tiedosto, int pisinKoodi);

struct ErittelynTulos {
    QStringList luodut;   // the new period files, in order
    bool keskeytetty = false;
};

// The whole split of the period `tietokanta`, with its questions and
// messages; `edistys` gets the percentage done.
ErittelynTulos Kustannuspaikkaerittely(const QString& tietokanta, int alku, int pituus,
                                       const std::function<void(int)>& edistys = {});
