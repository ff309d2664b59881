#pragma once
// Finnish domestic bank account numbers: the printable form people type
// ("123456-785") and the 14-digit machine form of bank files and IBANs
// ("12345600000785"). Invalid input gives an empty text or false, never a message.
#include <QString>

// The machine form of an account; the argument loses its blanks. A
// 14-character text without a hyphen passes as it is; a text longer than 15
// characters beginning "FI" gives its BBAN.
QString fe_konetili(QString& tili);
// The printable form of a machine form.
QString NormTili(const QString& konetili);
// The printable form of a machine or printable form.
QString fe_selvatili(const QString& tili);
// The printable account of a Finnish IBAN.
QString fe_suomitili(const QString& iban);
// Trimmed and without leading zeros.
QString fe_etunollatpois(const QString& teksti);
// True when the printable or machine form is well formed and its check digit agrees.
bool fe_TarkistaTili(const QString& tili);
