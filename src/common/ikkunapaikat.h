#pragma once
// Windows reopen where they were left and grids keep their columns. Both are
// settings files ("key = value", read case-blind).
//
// A window's place: five lines, the window's name + ".WindowState" (0
// normal, 1 minimised, 2 maximised), ".Height", ".Left", ".Top", ".Width" in
// twips, of its frame (the MDI sub-window of a working window). One file may
// hold several windows (the child window layout). A file without the
// ".Height" key leaves the window as designed; a place off every screen is
// moved onto the nearest screen.
//
// A grid's columns: for each column i of the window's first grid "LEVEYSi"
// (width in twips) and "NÄKYYi" (0 shown, -1 hidden). A column shown narrower
// than 60 twips gets 1500; a column without a line gets width 0, so 1500.
#include <QString>

class DataGrid;
class QWidget;

void se_TallennaIkkunanPaikka(QWidget* ikkuna, const QString& polku);
void se_LueIkkunanPaikka(QWidget* ikkuna, const QString& polku);
// The main window: its state with the normal-state geometry, so a maximised
// window reopens maximised and returns to its earlier size when restored.
void se_TallennaMdiIkkunanPaikka(QWidget* paaikkuna, const QString& polku);
void se_LueMdiIkkunanPaikka(QWidget* paaikkuna, const QString& polku);
// Keeps one window's place in a file of several windows (the child window
// layout "kpmdikk.oma"): its five lines replace that window's earlier lines,
// the other windows' lines stay. The size is the window's normal one with
// its state, so a maximised window reopens maximised and keeps the size it
// returns to.
void se_PaivitaIkkunanPaikka(QWidget* ikkuna, const QString& polku);
// The five lines of one window's place as those files hold them: its state
// and its normal size (a maximised or minimised window's size to return to).
QStringList se_IkkunanPaikanRivit(QWidget* ikkuna);
// Every loaded working window inside the main frame from the named file of
// the working folder; the active window stays active, unless a window comes
// back maximised: that one is then the active window on top.
void se_PalautaIkkunoidenPaikat(const QString& tiedostonimi);

void se_TallennaGridLeveydet(QWidget* ikkuna, const QString& polku);
void se_LueGridLeveydet(QWidget* ikkuna, const QString& polku);
// Shows every hidden column and widens every column narrower than 10 twips to 1500.
void se_AvaaGridSarat(QWidget* ikkuna);
// The grid's row height; 0 or less gives the default 225.0709 twips.
void se_AsetaRivikorkeus(DataGrid* grid, double korkeus);

// The window's first grid in control order, or nullptr.
DataGrid* EnsimmainenGrid(QWidget* ikkuna);
