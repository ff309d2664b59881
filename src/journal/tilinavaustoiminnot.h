#pragma once
// The opening-balance imports and the balance-file writers as the user starts
// them from the menus: the file dialog, the extension check, the rules
// dialog, progress in panlOhje / panlEdistys and the warnings. The work
// itself is done by the routines of tilinavaus.h and tilitarkistus.h.
#include "journal/tilinavaus.h"
#include "journal/tilitarkistus.h"

#include <QString>

// "tavatili.oma" and "tilitark.oma" of the company folder.
QString TavatiliTiedosto();
QString TilitarkistusAsetukset();
// The rules as stored in "tavatili.oma" (the defaults without the file).
Tavasaannot LueTavasaannot(const QString& polku);
Tarkistusasetukset LueTarkistusasetukset(const QString& polku);

void LueTilinavausWinKaikki();
void LueTilinavausWinTase();
void LueTilinavausDosKaikki();
void LueTilinavausDosTase();
void TilinavausDOSsaldoiksi();
// `ikkuna` is the panel that asked ("formDebet", "formKredit", "formKirjaus");
// an empty `polku` is asked with the save dialog and handed back.
void TallennaDOSsaldoiksi(const QString& ikkuna, QString& polku);

// The account check: without an argument the dialog asks the values first;
// with one ("kuunvaihdeajo") the values saved by its last run are used.
// Warnings go to the run's own "~tiltark-<tail>.tmp", shown in the text viewer with a message.
void TarkistaTilit(const QString& argumentti = QString());

// Registers the routines above by name for the menus of the windows above.
void RekisteroiTilinavauksenToiminnot();
