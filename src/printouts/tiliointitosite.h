#pragma once
// The posting voucher ("Tiliöintitosite"): the rows of one voucher, or of a
// run of vouchers of one type, of the open journal on paper in the journal
// grid's column layout, under a title the user chooses.
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

struct TiliointitositteenTiedot {
    QString otsikko;
    qint64 alku = 0;
    qint64 loppu = 0;
    QString laji;  // trailing blanks removed
};

// True when the text is a voucher number in plain decimal digits ("0", "12";
// not "", "012", " 12", "12.5", "1e3", "12a", "+5", "-5").
bool OnTositenumeroTeksti(const QString& teksti);
// The input check of the dialog; false after showing its warning.
bool OnkoSyoteOK(Kirjanpitoistunto& istunto, const QString& tositteesta, const QString& tositteeseen,
                 const QString& tositelaji);
// The character count N of the row layout (4 for the number, then each
// visible grid column 1.. adds width / gPvkSaraJakaja + 1, rounded, then 2).
int TiliointitositteenMerkit(const PvkSarakkeet& s);
void TulostaTiliointitosHeader(const PvkSarakkeet& s, double u, const TiliointitositteenTiedot& t);
// Starts the job, prints the matching rows in journal order, ends the job.
// False when nothing was started (printer choice cancelled) or it failed.
bool TulostaTiliointitosite(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const TiliointitositteenTiedot& t);

// The journal window's item: proposes the current row's number twice and its
// type, and shows the dialog (step 1364).
void menuTulostaTiliontitosite();
