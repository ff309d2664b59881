#pragma once
// Character conversions for files sent to a bank. Texts are 8-bit texts
// (merkistot.h): each character stands for one byte of the file.
#include <QString>

enum class PankkiMerkisto { Ennallaan, Ascii, Ebcdic };

// Ascii: the DOS 850 text of the same length; Ebcdic: fe_SkanditEbcdic;
// Ennallaan: the text unchanged.
QString fe_PankkitiedostonMerkit(const QString& teksti, PankkiMerkisto tapa);
// å ä ö Å Ä Ö as the bytes 208, 192, 206, 91, 123 and 124.
QString fe_SkanditEbcdic(const QString& teksti);

// Prints a print-ready listing file of a bank: the first character of a
// line places it (rows and columns of a fixed grid, or line feeds), the
// second chooses the font, the rest (DOS 850) is printed; "EPLK" lines break
// pages, other "E" lines are skipped. `tapa` 2 prints at most two pages.
// Nothing is printed when the print job is declined.
void TulostaMaksutiedosto(const QString& polku, int tapa);
