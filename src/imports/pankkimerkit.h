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
