#pragma once
// Commands reached by keys. A mouse press on a button moves the focus to it
// first: the field being edited loses the focus, which ends its edit (a
// table's cell editor stores its text) and runs the field's leave-check,
// and only then does the click run. An access key (Alt+letter), a menu
// shortcut or Enter on a dialog's default button reaches the command without
// moving the focus, so the window base does the same for them here: the open
// edit ends and the leave-check runs before the command, and where the check
// refuses to let the field go the command does not run.
//
// Lomake and Tyoikkuna install the rule (AsennaKomentonappaimet) for the
// whole program when the first window is made.
#include <QPointer>
#include <functional>

class QObject;
class QWidget;

// Ends the open edit of the focused field before a command of `kohde` (the
// button or other control whose command is about to run; nullptr for a
// menu command): the focus moves to `kohde` when it is a control of the same
// window that takes the focus on a click, as a mouse press would move it;
// otherwise a field's edit ends in place and the focus comes back to it.
// False when the field's leave-check refused to let it go: the command must
// not run then.
bool PaataAvoinMuokkaus(QWidget* kohde = nullptr);

// A leave-check refuses: the focus goes back to the field (through
// `palauta`, run after the current event, while `konteksti` lives), and a
// command that was about to run after the field was left does not run.
void EvaaPoistuminen(QObject* konteksti, std::function<void()> palauta);
void EvaaPoistuminen(QWidget* kentta);
// True from a refusal until the focus has been given back.
bool PoistuminenEvatty();

// Installs the rule on the application's events; once is enough.
void AsennaKomentonappaimet();
