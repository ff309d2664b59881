#pragma once
// Named actions: how a lower layer reaches a window or routine of a higher
// one. The higher layer registers an action by name at start-up ("Lopeta",
// "formYritysluettelo" ...); a menu item or button bound to a name stays
// present but greyed until an action of that name is registered, and is
// enabled exactly while it is. Running a name that is not registered does
// nothing and returns false.
#include <QString>
#include <functional>

class QAction;
class QAbstractButton;

using Toiminto = std::function<void(const QString& argumentti)>;

// Registers (or replaces) the action of a name; an empty function removes it.
void AsetaToiminto(const QString& nimi, Toiminto toiminto);
void PoistaToiminto(const QString& nimi);
bool OnToiminto(const QString& nimi);
// Runs the action; false when none is registered.
bool SuoritaToiminto(const QString& nimi, const QString& argumentti = QString());

// Binds a menu item or button to a name: enabled while the name is
// registered; a trigger or click runs the action with `argumentti`. The
// control keeps the name in its property "toiminto".
void SidoToimintoon(QAction* toiminto, const QString& nimi, const QString& argumentti = QString());
void SidoToimintoon(QAbstractButton* nappi, const QString& nimi, const QString& argumentti = QString());
// Binds only the enabled state (the window handles the trigger itself).
void SidoKaytettavyys(QAction* toiminto, const QString& nimi);
void SidoKaytettavyys(QAbstractButton* nappi, const QString& nimi);
