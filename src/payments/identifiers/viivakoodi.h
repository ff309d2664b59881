#pragma once
// The 54-digit Finnish bank barcode (versions 2, 4 and 5), its Code 128 text
// (code set C), the Code 128 and Code 39 bar patterns.
#include <QString>
#include <QStringList>

// The Code 128 text of a version 2 barcode; "" for an invalid account or a
// reference that is not at most 20 digits.
QString fe_PankkiviivakoodiVersio2(const QString& tili, const QString& viite, double summa, const QString& erapaiva);
// Version 4 as a Code 128 text, or as 54 digits; "" unless the IBAN is a
// valid Finnish one and the reference (an RF reference turned into the
// Finnish one inside it) at most 20 digits.
QString fe_PankkiviivakoodiVersio4(const QString& iban, const QString& viite, double summa, const QString& erapaiva);
QString fe_VirtuaaliviivakoodiVersio4(const QString& iban, const QString& viite, double summa, const QString& erapaiva);
// Version 5: mode 2 the 54 digits, other modes the Code 128 text. A Finnish
// reference is turned into an RF reference (the argument loses its blanks).
QString fe_PankkiviivakoodiVersio5(const QString& iban, QString& viite, double summa, const QString& erapaiva,
                                   int tila);
// The Code 128 check value of an even-length digit text; -1 for anything else.
int fe_Code128Tarkiste(const QString& numerot);
// The module string ("1" bar, "0" space) of a Code 128 text; "" when a
// character is outside the symbol values.
QString fe_Code128Kuvio(const QString& teksti);
// The module string of "*" + text + "*"; a character outside Code 39 gives 14 spaces.
QString fe_Code39Kuvio(const QString& teksti);

// The patterns themselves: 107 Code 128 symbols (ISO/IEC 15417) and the 44
// Code 39 characters (ISO/IEC 16388) with their characters.
QStringList Code128Kuviot();
QString Code39Merkit();
QStringList Code39Kuviot();
