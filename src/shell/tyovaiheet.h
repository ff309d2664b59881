#pragma once
// Work phases of the main window: "oma" (own information), "tka" (chart of
// accounts), "tka2" (model charts and frames), "tpr" (statement frame), "ava"
// (opening balances) and "pvk" (journal entry). VaihdaTyovaihe loads the new
// phase's windows, unloads the old phase's ones (new before old), records the
// phase in gTyovaihe and arranges the new windows in the main window.
//
// The windows come from the window-factory registry: each layer's window is
// registered by name at start-up (rekisteri.cpp); a phase window that is not
// registered is skipped, so every switch runs whatever exists. Routines of
// other layers that the arrangement calls go through the named actions of
// the forms layer and are skipped while unregistered.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Window factories: a function that makes the window (hidden, loaded).
using Ikkunatehdas = std::function<QWidget*()>;
void AsetaIkkunatehdas(const QString& nimi, Ikkunatehdas tehdas);  // empty: removes
bool OnIkkunatehdas(const QString& nimi);
// The loaded window of that name, or one made by its factory; nullptr when
// neither (the window does not exist in this program yet).
QWidget* LataaIkkuna(const QString& nimi);

// The phase table: windows loaded on entering and unloaded on leaving.
QStringList TyovaiheenLadattavat(const QString& koodi);
QStringList TyovaiheenPurettavat(const QString& koodi);

void VaihdaTyovaihe(const QString& koodi);
void LataaUusiTyovaihe(const QString& koodi);
void SuljeVanhaTyovaihe();
void AvaaUusiTyovaihe();
// True when the open period has a journal.
bool PaivakirjojaOlemassa();
// The journal with the highest serial of the database; "" when it has none.
QString TuoreinPaivakirja(const QString& tietokanta);
void TkaVaiheJatkotilaan();
void TkaVaihePoisJatkotilasta();

// Menu items of a window by name: shown or hidden, checked or not.
void AsetaValikko(QWidget* ikkuna, const QString& nimi, int nakyva, int valittu = -2);
