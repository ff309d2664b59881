#pragma once
// 8-bit code pages through iconv. The system's own 8-bit code page is
// Windows-1252; the OEM code page is DOS 850.
#include <QByteArray>
#include <QString>

enum class Koodisivu { Windows1252, Dos850, Dos437, Latin1, Utf8, MacRoman, Latin9 };

// Characters the code page cannot hold become "?".
QByteArray Koodaa(const QString& teksti, Koodisivu sivu = Koodisivu::Windows1252);
// The same bytes appended to `kohde`, for writers that gather many texts.
void KoodaaPeraan(QByteArray& kohde, QStringView teksti, Koodisivu sivu = Koodisivu::Windows1252);
// Bytes of the code page as text (the decoder of Koodaa).
QString PuraKoodisivulta(const QByteArray& tavut, Koodisivu sivu = Koodisivu::Windows1252);

// How the bank and CSV readers take a file: a leading UTF-8 byte-order mark
// is skipped, and the rest is UTF-8 when it is valid UTF-8 holding a byte
// above 127; any other file is in the reader's own code page.
struct TunnistettuKoodaus {
    qsizetype merkki = 0;  // bytes of the byte-order mark at the start (0 or 3)
    bool utf8 = false;
};
TunnistettuKoodaus TunnistaKoodaus(const QByteArray& tavut);
// Bytes of such a file (a line, or the whole file without its mark) as text.
QString PuraKoodauksella(const QByteArray& tavut, const TunnistettuKoodaus& koodaus, Koodisivu sivu);
// The whole file's text by TunnistaKoodaus.
QString PuraTunnistaen(const QByteArray& tavut, Koodisivu sivu = Koodisivu::Windows1252);
