#pragma once
// EAN-13 and EAN-8 product codes (ISO/IEC 15420): check digits, encoding
// sets, the 95-module pattern of an EAN-13 symbol.
#include <QString>

// The check digit of 12 or 7 digits (13 or 8: the last is dropped first); "" otherwise.
QString fe_EANtarkiste(const QString& koodi);
// Seven-module pattern of one digit in set A, B or C; "" for anything else.
QString fe_EANkoodiA(const QString& numero);
QString fe_EANkoodiB(const QString& numero);
QString fe_EANkoodiC(const QString& numero);
// The six-letter parity pattern of the first digit; "" for anything else.
QString fe_EANpariteetti(const QString& numero);
// The 95 modules of a valid 13-digit code.
QString fe_EAN13Kuvio(const QString& koodi);
// "" for a valid EAN-13 code, else the message.
QString fe_EAN13Virhe(const QString& koodi);
