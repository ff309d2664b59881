#pragma once
// The print job and the page model every paper printout follows.
//
// A paper report sets its font, calls fe_AloitaTulostus (and returns at once
// on false), sets its font again and the margins, prints its rows from
// CurrentY 1.0 down, and when a row passes ScaleHeight − gYlaReuna − k × the
// row height it prints the footer and calls se_UusiSivuFonttiSailyttaen; the
// job ends with EndDoc. Everything is measured in centimetres.
//
// A routine that fails while printing ends the job with
// Printer().LopetaVirheeseen(): what was drawn comes out and the rest of that
// printout is dropped until the next job start.
#include <QString>
#include <functional>

// Margins (cm), set by AsetaReunukset.
extern double gVasenReuna;   // x of the first column, left end of rules
extern double gOikeaReuna;   // rules and centred footers end at ScaleWidth − this
extern double gYlaReuna;     // kept clear at the bottom: the footer rule lies at ScaleHeight − this

// Layout values of the recordset report writers (cm).
extern double gRsAlaReuna;
extern double gRsVasenReuna;
extern double gRsSarakevali;
extern double gRsRivikerroin;

// Character widths of the fixed-width text listings, set by AsetaMLEV.
extern int gMlevTunnus;
extern int gMlevTeksti;
extern int gMlevSumma1, gMlevSumma2, gMlevSumma3, gMlevSumma4, gMlevSumma5;

// Paper column positions (cm), set by each report at its start.
extern double gPkSarake1, gPkSarake2, gPkSarake3, gPkSarake4, gPkSarake5, gPkSarake6, gPkSarake7;

// Journal-row columns: a grid column of w twips is gPvkSaraKerroinPap × w /
// gPvkSaraJakaja cm wide on paper and gPvkSaraKerroinTeksti × w /
// gPvkSaraJakaja characters in text.
extern double gPvkSaraKerroinPap;
extern double gPvkSaraJakaja;
extern double gPvkSaraKerroinTeksti;

// Starts a paper job: asks the printer in frmTulostin unless told not to,
// then prepares it (centimetres, solid lines, transparent text). False when
// the user cancelled or the printer cannot be used.
bool fe_AloitaTulostus();
// The older job start over the print dialog of the forms layer.
bool ex_fe_AloitaTulostus();

// The printer choice of the job start: shows frmTulostin modally by default.
// It leaves gPeruttu 0 after a choice (the chosen printer current, its copies
// set) and -1 after a cancel. Tests put their own in place; nullptr restores
// the window.
using TulostinvalinnanNayttaja = std::function<void()>;
void AsetaTulostinvalinnanNayttaja(TulostinvalinnanNayttaja nayttaja);
// Shows frmTulostin modally (the window's module).
void NaytaFrmTulostin();

// Without an argument: a new page keeping the font name, size and bold (not
// italic, underline or strike-through). With one ("aloitus"): only re-applies them.
void se_UusiSivuFonttiSailyttaen(const QString& argumentti = QString());
void se_AsetaSenttimetrit();
// Switches to the installed printer of that name (upper-case match); the
// first call with a name remembers the printer current then, and an empty
// name switches back to it. Then Times New Roman 10, centimetres, opaque text.
void se_VaihdaTulostin(const QString& nimi);
// Forgets the printer remembered by se_VaihdaTulostin (tests).
void se_VaihdaTulostinUnohda();

void AsetaReunukset();
void AsetaReunukset2();
void AsetaMLEV();

// Prints the text at gRsVasenReuna without a line end and moves down by
// gRsRivikerroin × the width of "dq".
void se_Print(const QString& teksti);

// Turns the job to landscape: the landscape printer of "kysytulo.oma" when
// one is set, else orientation 2.
void AsetaTulostusVaakasuuntaan();
// Back to portrait: the remembered default printer when a landscape printer
// is set, else orientation 1.
void AsetaTulostusPystysuuntaan();
// The printable width is below 23 cm.
bool OnkoTulostusPystysuunnassa();
