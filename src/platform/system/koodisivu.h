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
QString Pura(const QByteArray& tavut, Koodisivu sivu = Koodisivu::Windows1252);
