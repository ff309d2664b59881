#pragma once
// Key codes and shift states as the program's key handlers know them: the
// Basic key codes (vbKeyReturn = 13, vbKeyF2 = 113 ...) and the shift mask
// 1 Shift, 2 Ctrl, 4 Alt. The data grid hands them to its KeyDown and KeyUp
// handlers; the conversion from a Qt key event is here.
class QKeyEvent;

enum : int {
    vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4,
};

enum : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90,
    vbKeyNumpad0 = 96, vbKeyNumpad9 = 105, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109,
    vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF12 = 123,
    vbKeyPlusMerkki = 187, vbKeyPilkku = 188, vbKeyMiinus = 189, vbKeyPiste = 190,
    vbKeyTuntematon = 255,  // a key without a code of its own
};

// The key code of a Qt key event; vbKeyTuntematon for a key without one, never 0.
int VbNappainKoodi(const QKeyEvent* e);
// The shift state of a Qt key event (vbShiftMask | vbCtrlMask | vbAltMask).
int VbVaihtoTila(const QKeyEvent* e);
// The character code that the key press handler gets: printable characters,
// 8 Backspace, 13 Enter, 27 Esc, 1..26 for Ctrl with a letter, 30 for
// Ctrl+Shift+6; 0 when the key gives no character.
int VbMerkkiKoodi(const QKeyEvent* e);
