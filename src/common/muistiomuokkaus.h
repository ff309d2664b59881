#pragma once
// A text file opened for editing in the user's viewer (ulkoisetohjelmat.h),
// with word back from the program's own notepad window when it took the file.
#include <QString>
#include <functional>

// The own notepad window opened for editing a file, set by the shell:
// `tallennettu` runs after each save of the text in it and `suljettu` once
// when the window has closed (a modal window: before the call returns).
using MuistioMuokkaaja = std::function<void(const QString& polku, bool modaali, std::function<void()> tallennettu,
                                            std::function<void()> suljettu)>;
MuistioMuokkaaja AsetaMuistioMuokkaaja(MuistioMuokkaaja muokkaaja);

// Opens a text file for editing in the user's viewer, as
// se_NaytaTiedostoMuistiossa does. True when it opened in the program's own
// notepad window, whose saves and close then call the two; false when an
// outside program (or the desktop) got it, which tells nothing back.
bool se_MuokkaaMuistiossa(const QString& polku, std::function<void()> tallennettu, std::function<void()> suljettu);
