#pragma once
// IBANs (ISO 13616, check digits by ISO 7064 mod 97-10) and the BIC of a
// Finnish account's bank.
#include <QString>

// Mode 2: the text unchanged when it is a valid IBAN of any country, else "".
// Mode 1: the Finnish IBAN of a domestic account in groups of four; other
// modes: the same without blanks; "" for an invalid account.
QString fe_IBAN(const QString& teksti, int tila);
bool fe_TarkistaIBAN(const QString& teksti);
// A valid Finnish IBAN whose domestic account also passes its check.
bool fe_onkoIBANFI(const QString& teksti);
// Without blanks, cut into groups of n from the left joined by one blank.
QString fe_ryhmittele(const QString& teksti, int n);
// Mode 1 the bank's name, mode 2 its short name, other modes its BIC; "" for
// an unknown bank or an invalid account. Group 4 depends on today's date.
QString fe_BIC(const QString& tili, int tila);
