#pragma once
// What the periodic VAT returns need for paying the tax: the payee's bank
// data and the contact phone from the company facts, and the reference
// number of the company's self-assessed taxes for a year from "viiteal.oma".
#include <QString>

struct AlvMaksutiedot {
    QString pankkiyhteys;  // txtTieto(10)
    QString iban;          // txtTieto(17)
    QString bic;           // txtTieto(18)
    QString saaja;         // txtTieto(11)
    QString puhelin;       // txtTieto(19), the general phone when empty
};
// `kansio` is the company folder without the closing "/". Throws Virhe for
// an unreadable facts file.
AlvMaksutiedot LueAlvMaksutiedot(const QString& kansio);
// The phone every VAT return prints or files as the contact phone (042):
// txtTieto(19), or the general phone txtTieto(5) when that is empty. `kansio`
// with or without the closing "/". Throws Virhe for an unreadable facts file.
QString AlvYhteyspuhelin(const QString& kansio);

// The reference number of `vuosi` from the database `polku` (created with
// its table when missing): the first row of the year; else the number of the
// latest year on file (text order), nothing stored; on an empty table the
// number is asked once and stored for the year, an empty answer too. A
// failure is reported (step 3698) and gives "".
QString fe_ViitenumeroVuodelle(int vuosi, const QString& polku);
