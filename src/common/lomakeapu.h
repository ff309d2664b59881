#pragma once
// Small helpers the windows share: where a bound grid stands, a key stroke
// that makes the focused control settle, the debug caption, centring a
// waiting message, trimming a window's text boxes and fitting a control into
// its container. (Whether a window is loaded: IsLoaded of the forms layer.)
#include <QString>

class DataGrid;
class QWidget;
class Tietue;

// True when the grid stands on its pending new row, or the recordset has no
// current record; the grid itself knows its new row, also when that row is
// scrolled out of view.
bool fp_OllaanLisaysrivilla(Tietue* rs, DataGrid* grid);
bool fp_OllaanLisaysrivillaTrueDBG(Tietue* rs, DataGrid* grid);
// True when the recordset's current record is its last one; throws Virhe
// 3021 without a current record.
bool fp_OllaanViimeisellaTietueella(const Tietue& rs);
// Up, then Down, as key strokes to the focused control.
void se_NuoliYlosAlas();
// In debug mode: caption + " - " + the window's name + " (ver:" + version + ")".
void se_DebugOtsikko(QWidget* ikkuna);
void se_DebugOtsikko2(QWidget* ikkuna);
// Centres the window on the screen when there is exactly one display.
void se_KeskitaOdotusviesti(QWidget* ikkuna);
int fe_NaytottojenMaara();
// Removes the leading and trailing blanks of every text box's text.
void se_TrimmaaTekstikentat(QWidget* ikkuna);
// Stretches the control to the container's right edge and to 420 twips
// above its bottom edge; left as it is when the container is too small.
void se_SovitaSailioon(QWidget* kontrolli, QWidget* sailio);
