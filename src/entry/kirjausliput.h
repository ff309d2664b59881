#pragma once
// The hand-over flags between the journal grid's handlers: one handler
// raises a flag, a later one in the same key stroke reads it. Each is raised
// through a Nosto guard, so every way out of the handler lowers it again,
// refusals and exceptions included.
#include <QString>

// -1 while a cell-edit or cell-update handler works: the row change stops
// before writing the row.
extern int gPvkKasittelyKesken;
// -1 when a cell edit began with text selected: the overtype emulation
// leaves that key stroke alone.
extern int gPvkCtrlV;
// -1 when the last key down was Shift+Ctrl+J, or the last key press gave
// the character code 30: the next cell edit is refused.
extern int gPvkVaihtoCtrlJ;
extern int gPvkMerkki30;
// -1 from a key down that moved the row itself to its key up: the key up
// only brings the account panels to the new row.
extern int gPvkSiirtoOhitetaan;
// -1 from a Delete or Backspace key down to its key up: no overtype.
extern int gPvkNappainPainettu;
// -1 from an Alt-click to the row change it makes: the rows between join
// the selection.
extern int gPvkAltValinta;
// The voucher type cell's value before its edit.
extern QString gVanhaTositelaji;

// Raises `lippu` to -1 for the guard's life and puts back what it was.
class Nosto {
public:
    explicit Nosto(int& lippu) : lippu_(lippu), vanha_(lippu) { lippu_ = -1; }
    ~Nosto() { lippu_ = vanha_; }
    Nosto(const Nosto&) = delete;
    Nosto& operator=(const Nosto&) = delete;

private:
    int& lippu_;
    int vanha_;
};
