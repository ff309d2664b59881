#pragma once
// Character sets. An "8-bit text" is a text each of whose characters stands
// for one byte, namely the character of that byte in Windows-1252 (a byte
// that Windows-1252 leaves undefined stands as the control character of the
// same code). A file read as Windows-1252 gives such a text, so UTF-8 read by
// mistake shows as "Ã¤" for "ä" and "â‚¬" for "€".
#include <QByteArray>
#include <QString>
#include <QVariant>

// The bytes of an 8-bit text and back. A character that Windows-1252 cannot
// hold becomes "?".
QByteArray KahdeksanBittisenTavut(const QString& teksti);
QString KahdeksanBittisena(const QByteArray& tavut);

// True when the text looks like UTF-8 read as an 8-bit text.
bool fe_OnkoUtf8(const QString& teksti);
// Decodes an 8-bit text holding UTF-8; the caller's variable gets the result
// too. A malformed sequence becomes "¿".
QString fe_PuraUtf8(QString& teksti);
QString fe_PuraUtf8JosOn(const QString& teksti);
// The 8-bit text of the text's UTF-8 form ("ä" gives "Ã¤").
QString fe_Utf8ksi(const QString& teksti);
// Escapes & < > ' and " for XML.
QString fe_XmlMerkit(const QVariant& arvo);
// Two upper-case hexadecimal digits of a byte value ("E4").
QString fe_HeksaTavu(int koodi);
// The Finnish and Swedish 7-bit substitutes { } | [ ] \ read as ä å ö Ä Å Ö.
QString fe_7bitToAnsi(const QString& teksti);
QString fe_Skandit7bitista(const QString& teksti);
// Windows-1252 <-> DOS 850 (the OEM code page) as 8-bit texts; trailing blanks removed.
QString fe_AnsiOemiksi(const QString& teksti);
QString fe_OemAnsiksi(const QString& teksti);
