#pragma once
// Tools for a period database file chosen outside any open company: repair,
// removing blanks from account numbers or cost
// centres, and two listings. Each reports its own failures.
#include <QString>

// Checks the file; a faulty one is recovered table by table into a new file
// beside it (the original kept) and both names are told. Returns the new
// file's path, or "" when the file was sound or could not be recovered.
QString KorjaaTietokanta(const QString& polku);
// Trims the account numbers of every journal ("pvk" tables) and of the chart
// (an empty account becomes an empty text), or the cost centres of every
// journal (an empty one stays empty). One transaction per file: a failure
// leaves the file as it was.
bool PoistaValitTilinumeroista(const QString& polku);
bool PoistaValitKustannuspaikasta(const QString& polku);
// Writes the default printer's name into "tulostin.tmp" and the font names
// into "fontit.tmp" of the data root and opens both in the text viewer.
void NaytaOletuskirjoittimenFontit();
// Opens a text file in the user's text viewer (se_AvaaMuistioon).
void AvaaTekstinakymaan(const QString& polku);
