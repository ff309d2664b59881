#pragma once
// Payment references: the Finnish reference (7-3-1 check digit) and the RF
// creditor reference of ISO 11649. The in-out operations rewrite their
// argument without blanks.
#include <QString>

// The check digit of a reference base; "" for an empty base.
QString fe_ViitteenTarkiste(const QString& pohja);
QString ViitteenTarkiste(const QString& pohja);
// A Finnish reference of 4 to 20 digits whose last digit checks; true for "".
bool fe_OnkoViiteOK(const QString& viite);
// The base with its check digit; "0" for an empty base.
QString fe_ViiteTarkisteineen(const QString& pohja);
// The RF reference of a reference (1-21 letters A-Z or digits) in groups of four.
QString rf_RFviiteFIviitteesta(QString& viite);
// True when the RF reference's check digits are right (capitals only).
bool rf_OnkoRFviiteOK(QString& viite);
// The Finnish reference inside an RF reference, or "x".
QString rf_FIviiteRFviitteesta(const QString& viite);
QString rf_RFviitteena(QString& viite);
QString rf_FIviitteena(const QString& viite);
// True when any character is not a digit.
bool rf_SisaltaaKirjaimia(const QString& viite);
// The display form: RF in fours from the left, a Finnish reference in fives from the right.
QString rf_ViiteRyhmina(QString& viite);

// The two check digits of an RF reference with the given body (ISO 11649),
// or "" when the body is not 0-21 letters A-Z or digits.
QString RFtarkiste(const QString& runko);
