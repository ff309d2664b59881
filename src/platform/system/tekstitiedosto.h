#pragma once
// Text files in a given code page. Writers end lines with CR LF; readers
// accept CR LF and LF. Failures throw Virhe (53 missing file, 70 no permission,
// 75 path or access error).
#include "platform/system/koodisivu.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The whole file as text; its lines split on CR LF or LF (no empty last line
// for a file that ends with a line end).
QString LueTeksti(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
QStringList LueRivit(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
// Replaces the file atomically: the old file stays whole when the write fails.
void KirjoitaTeksti(const QString& polku, const QString& teksti, Koodisivu sivu = Koodisivu::Windows1252);
void KirjoitaRivit(const QString& polku, const QStringList& rivit, Koodisivu sivu = Koodisivu::Windows1252);
// Appends text (line ends in the text turned into CR LF), creating the file.
void LisaaTekstia(const QString& polku, const QString& teksti, Koodisivu sivu = Koodisivu::Windows1252);
// Atomic rewrite of a file's bytes (QSaveFile).
void KirjoitaTavut(const QString& polku, const QByteArray& tavut);
QByteArray LueTavut(const QString& polku);
