#pragma once
// The loaded windows of the program, for routines that do not include Qt
// Widgets. A window is loaded from its construction until it is unloaded
// (Unload) or destroyed; its name is its objectName ("frmPulma").
#include <QList>
#include <QString>

class QWidget;

// True when a window of that name is loaded (letter case does not matter).
bool IsLoaded(const QString& nimi);
// The first loaded window of that name (case-blind), or nullptr.
QWidget* LadattuIkkuna(const QString& nimi);
// The loaded windows in the order they were loaded.
QList<QWidget*> LadatutIkkunat();
// Unloads a window: it is hidden (a modal dialog's wait ends without changing
// gPeruttu), it stops being loaded at once and is deleted when control
// returns to the event loop. Windows must be made with `new`. A window is
// unloaded once: unloading it again, or closing it after, does nothing.
void Unload(QWidget* ikkuna);
// Unloads the loaded window of that name; nothing when none is loaded.
void Unload(const QString& nimi);
// Unloads every loaded dialog (Lomake), shown or hidden.
void UnloadAllModal();
// Makes any window known as loaded (the dialog and working window classes
// and the main frame do this themselves).
void RekisteroiIkkuna(QWidget* ikkuna);

// Show modes of Show().
enum : int { vbModeless = 0, vbModal = 1 };
// Window states: normal, minimised, maximised.
enum : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
