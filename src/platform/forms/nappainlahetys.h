#pragma once
// The key sender: key strokes written in the standard key notation are sent
// to the program itself, as if the user typed them.
//
// Notation: "+" Shift, "^" Ctrl and "%" Alt for the next key, or for every
// key of a group in parentheses ("%(ab)"); "~" Enter; a key name in braces
// ("{DOWN}", "{ENTER}", "{F4}") and with a count ("{DOWN 7}"); a reserved
// character in braces stands for itself ("{%}", "{+}", "{^}", "{~}", "{(}",
// "{)}", "{{}", "{}}", "{[}", "{]}"), as does any other character ("a", "ä",
// "Ö", "1", "*"); "{x 3}" repeats a character.
//
// Each key goes to the program's open popup menu, else the focused control,
// else the active window, and is handled before the next one is sent. Keys
// are delivered from the event loop, so a key that opens a menu or a dialog
// that waits in its own loop does not stop the keys after it.
#include <QList>
#include <QString>
#include <Qt>

struct Nappain {
    int koodi = 0;                                   // Qt::Key
    Qt::KeyboardModifiers muuntimet = Qt::NoModifier;
    QString teksti;                                  // the typed character, if any
    bool operator==(const Nappain&) const = default;
};

// The keys of a sequence; `ok` false (and the keys so far) for a malformed
// one (an unclosed brace or parenthesis, an unknown key name).
QList<Nappain> JasennaNappainjono(const QString& jono, bool* ok = nullptr);
// Sends the sequence and returns when every key has been handled; false for
// a malformed sequence (nothing sent then).
bool LahetaNappainjono(const QString& jono);
