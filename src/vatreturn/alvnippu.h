#pragma once
// The month's VAT work for the open journal in one go: the batch window's
// values and the run over them. Each ticked action is called by its name
// (the routines of the VAT layer, the payment slip of the tax account and
// this layer's electronic return), always in the same order, with its
// copies; the printer is asked once at the start when anything prints.
#include "vatreturn/tyviajo.h"

#include <QString>
#include <functional>

// The values of "ALV-toimet niputettuna" as the run reads them.
struct AlvNippuArvot {
    int jakso = 1;  // 1 month, 3 quarter, 12 year
    bool brutto = false, bruttoPaperille = false;
    QString bruttoKpl = QStringLiteral("1");
    bool euRak = false, euRakPaperille = false;
    QString euRakKpl = QStringLiteral("1");
    bool alvLask = false, alvLaskPaperille = false;
    QString alvLaskKpl = QStringLiteral("1");
    bool kausi = false;
    QString kausiKohde = QStringLiteral("paperille");  // "paperille", "levylle" or "ruudulle"
    QString kausiKpl = QStringLiteral("1");
    bool lappu = false;
    QString lappuKpl = QStringLiteral("1");
    bool tark = false, tarkPaperille = true;
    QString tarkKpl = QStringLiteral("1");
    bool brTark = false;
    QString brTarkKohde = QStringLiteral("paperi");  // "paperi", "leikeTab" or "ruutu"
    QString brTarkKpl = QStringLiteral("1");
    bool kone = false;
    QString tiedosto;         // full name of the copy for the filing program
    QString tiedostoVarmKop;  // bare name of the file in the company folder
    bool kirjausketju = false;
    // Relief, its reason, cash basis, clipboard and browser.
    KausiveroValinnat valinnat;
};

// What the run needs around the actions; tests put recorders in place.
struct AlvNippuKutsut {
    std::function<void()> tallenna;          // the window's values to "alvnippu.oma"
    std::function<void()> paivitaSaldot;     // the open journal's month balances
    std::function<bool()> aloitaTulostus;    // the printer question; false when cancelled
    std::function<void()> lopetaAsiakirja;   // ends the print document of the check calculation
};

// The names the batch calls its actions by, in run order.
extern const char* const kAlvNippuToiminnot[8];

// Copies from a copies box: the number at the start of the text rounded to a
// whole number; 0 or below, or no number, gives 1.
int AlvNippuKopiot(const QString& teksti);

// The proposals of the electronic return's two files for a last row in
// `kk`/`vuosi`: `tyvialv` is the first line of "tyvialv.oma" (may be empty),
// `yritys` the company folder's own name, `lokaali` the user's local folder.
struct AlvNippuNimet {
    QString tiedosto;
    QString varmKop;
};
AlvNippuNimet AlvNippuTiedostonimet(const QString& tyvialv, const QString& yritys, int vuosi, int kk,
                                    const QString& lokaali);

// Some ticked action prints on paper (the payment slip's window prints its
// slips): the run then asks for the printer.
bool AlvNippuTulostaa(const AlvNippuArvot& a);

// The batch being run, or nullptr outside a run.
const AlvNippuArvot* KaynnissaOlevaNippu();
// The options the periodic returns read: the batch's while a batch runs,
// else the destination dialog's.
KausiveroValinnat KaytettavatKausiveroValinnat();

// The run. False when the printer choice was cancelled (nothing ran) or a
// step failed (logged with step 5912); the flags are 0 afterwards however
// the run ends.
bool AjaAlvNippu(const AlvNippuArvot& arvot, const AlvNippuKutsut& kutsut);
