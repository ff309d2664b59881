#pragma once
// The three print fonts of the open company (normal text, headings, small
// text), the special sizes of "fontmuu.oma", and the text size of voucher
// rows fitted to the paper.
//
// A company font file lies in the company folder and holds exactly four
// lines: the font name, the size (the leading number of the line, "." as
// the decimal point), bold and italic as "T" or "F" (only "F" means no).
#include <QString>

class QObject;

struct FonttiTiedot {
    QString FontName;
    double FontSize = 12;
    int FontBold = 0;     // -1 true, 0 false
    int FontItalic = 0;
};

extern FonttiTiedot gFonttiNormaali;   // "fontnorm.oma"
extern FonttiTiedot gFonttiOtsikko;    // "fontots.oma"
extern FonttiTiedot gFonttiPikku;      // "fontpikk.oma"
// The step by which the statement printouts change their font size ("fonttsl.oma").
extern int gTslTaseFonttiMuutos;

// Times New Roman 12, 14 bold and 10.
void FonttiAlustaNormaali();
void FonttiAlustaOtsikko();
void FonttiAlustaPikku();
void FonttiAlustaTslTase();
// Loads the fonts of the company in gYritysKansio; a missing file gives the
// default. A file shorter than four lines is reported and its font takes the
// default, so a font is never half the file's and half the old one.
void FontitAlusta();

// The font dialog for one font; the file is written with the result (a
// cancel keeps the record and writes it all the same).
void FonttiKysyNormaali();
void FonttiKysyOtsikko();
void FonttiKysyPikku();

// Set the printer's font from the record.
void FonttiNormaaliksi();
void FonttiOtsikoksi();
void FonttiPikuksi();

// A special size of "fontmuu.oma" as a whole number; 0 when missing or not a number.
int FonttiMuuKoko(const QString& avain);
// Sets the printer's size for voucher rows: the forced size of "rivifont.oma",
// else the largest size from 12 down to 5 at which "M" fits the unit (cm).
void ValitseFonttiKoko(double yksikko);
// The largest whole size from 5 up at which "M" fits the unit; sets it.
void AsetaSopivaFonttiKoko(double yksikko);
// The smallest size the size loops go down to (the smallest forced size offered).
constexpr double kPieninFonttikoko = 5;
// The folder (with "/") whose "rivifont.oma" and "rivilist.oma" the voucher-row
// size window reads: the company folder when it has its own, else the data root.
QString TositerivinFonttikoonPolku();
// Clears the check marks of the size items menuMuokkaaFont6 … 14 of a window.
void PoistaFonttiPukit(QObject* ikkuna);
