#pragma once
// The date and date texts of the payment identifiers. Today is read through
// one function that tests can set.
#include <QDate>
#include <QString>

// Today, or the date a test has set.
QDate TunnisteidenTanaan();
// Sets the date TunnisteidenTanaan gives; an invalid date returns to the clock.
void AsetaTunnisteidenTanaan(const QDate& paiva);
// A date typed as day.month.year ("31.12.2024", "1.5.2024"); invalid otherwise.
QDate TunnistePaiva(const QString& teksti);
// ASCII digit test of one character.
inline bool OnNumero(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// True for a non-empty text of ASCII digits only.
bool PelkkiaNumeroita(const QString& teksti);
// The remainder modulo 97 of a digit text of any length (ISO 7064 mod 97-10),
// or -1 when the text holds anything else than digits or is empty.
int Jaannos97(const QString& numerot);
// Letters A-Z as their values 10-35 (ISO 13616 / ISO 11649); other characters kept.
QString KirjaimetLuvuiksi(const QString& teksti);
