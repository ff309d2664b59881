#pragma once
// The monthly VAT monitoring figures of the years before 2010 (201-211 of
// the monitoring return) for the open journal, which holds one month, and
// the closing block of the older monthly VAT calculation built from them:
// on paper and as text, each followed by the data for paying the tax.
//
// The figures read the journal's month balances: the tax rows without the
// settlement rows ('l'), the turnover rows without any marked row. Sums are
// taken in whole cents. The negative VAT carried from month to month lives
// in `Neg_ALV` (vat/negalv.h): the previous month's amount is asked (or, in
// the month-end run, taken from its window) and this month's negative part
// is stored for the next month, unless "alvneg.oma" switches the carry off.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// The target month from the journal's last date text: a date (d.m.yyyy or
// d.m.yy), eight characters ddmmyyyy or six ddmmyy (a two-digit year past
// this year's is 19yy). `pvm` nullopt: the journal has no rows.
struct ValvontaKuukausi {
    int kuukausi = 0;
    int vuosi = 0;      // 0 when not known
    QString koodi;      // "032009"; "______" not recognised; "" no rows
    QString nimi;       // "MAALISKUU" (untranslated); 17 underscores; ""
    QString erapaiva;   // the 15th of the second month after, d.m.yyyy; ""
};
ValvontaKuukausi ValvontaKohdekuukausi(const std::optional<QString>& pvm, int tamaVuosi);
// The open journal's target month (today's year from the VAT clock).
ValvontaKuukausi AvoimenValvontaKuukausi(Kirjanpitoistunto& istunto);

struct ValvontaKanta {
    QString kanta;  // " 22", "17 (12)"
    int koodi = 0;  // 201..204; 0 for a fifth or later row, which has no figure
    double vero = 0;
};
struct ValvontaLuvut {
    std::vector<ValvontaKanta> kannat;
    double k205 = 0, k206 = 0, xxx = 0, k209 = 0, k210 = 0, k211 = 0;
};
// The figures of journal `taulu`. After 2008 (and when the year is not
// known, `vuosi` 0) the rate codes 17 and 12 make one row. Throws Virhe.
ValvontaLuvut LaskeValvontaLuvut(Tietokanta& db, const QString& taulu, int vuosi);

// False when "alvneg.oma" of the company folder says "ei".
bool ValvontaSiirtoPaalla();

// The statement's block as text lines, from the month line on (the heading
// and the voucher rows come before it). `ed` is the carried amount (207),
// nullopt with the carry off.
struct ValvontaMaksu {
    QString pankkiyhteys, iban, bic, saaja, viite, erapaiva;
    double summa = 0;
};
QStringList ValvontaTekstiRivit(const ValvontaKuukausi& kk, const ValvontaLuvut& l, std::optional<double> ed,
                                const ValvontaMaksu& maksu);

// The carry stored for the month from 208 = xxx - 207 (whole units in a
// markka period, as printed).
double ValvontaMaksettava(const ValvontaLuvut& l, double ed);

// The statement on the print job (started here; the caller ends it). A
// cancelled printer choice prints nothing; a failure ends the job and is
// reported (step 280).
void TulostaALVlaskelma97(const QString& tositenumero);
// The statement as a text file (Windows-1252, CR LF) written at once; a
// failure is reported (step 9114).
void ALVlaskelmaLevylle(const QString& tositenumero, const QString& polku);
