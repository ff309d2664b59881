#pragma once
// A copy of a statement frame with the balance sheet first: the rows after
// the first "nollaus" row, a "nollaus" row, a "sivunvaihto" row, then the
// rows up to and including that first "nollaus" row. The balance-sheet part
// loses its trailing empty rows and the copy is padded to the 1000 rows of
// every frame file. A frame whose first account field of 1000 or more lies
// below 3000 already starts with the balance sheet and is not reversed.
#include <QString>

enum class Kaantotulos { Kaannetty, TaseJoAlussa, SamaTiedosto, LiianPitka };
// The core: reads `lahde`, writes `kohde` atomically (not when the result
// is anything but Kaannetty). Throws Virhe for a file that cannot be read or
// whose line count is not a multiple of four.
Kaantotulos KaannaTilirunko(const QString& lahde, const QString& kohde);
// Whether the frame file starts with the balance sheet.
bool TaseRungonAlussa(const QString& lahde);
// Asks the frame to reverse and the name of the copy, and writes it.
void KaannaTilirunkoTaseEnsin();
