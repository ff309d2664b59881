#pragma once
// Fill the account, IBAN and BIC columns of a recordset from one another.
// Only records whose target field is empty (after trimming; Null counts as
// empty) are edited. A failure stops the walk and is reported; the records
// before it stay filled.
#include <QString>

class Tietue;

void SEPA_IBANista_Tilikenttaan(Tietue& rs, const QString& ibanKentta, const QString& tiliKentta);
void SEPA_IBANista_BICkenttaan(Tietue& rs, const QString& ibanKentta, const QString& bicKentta);
void SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(Tietue& rs, const QString& tiliKentta, const QString& ibanKentta,
                                            const QString& bicKentta);
