/*
 * Turns Qt key events into the Basic key codes, shift masks and character codes that the grid's
 * key handlers expect. The three functions are independent and keep no state, so one event can be
 * passed to each in whatever order. Shift+Tab shows how they fit together: the key code is plain
 * Tab and the shift mask carries the difference.
 */
#include "platform/forms/datagridnappaimet.h"

#include <QKeyEvent>

int VbNappainKoodi(const QKeyEvent* e)
{
    const int k = e->key();
    const bool numpad = e->modifiers() & Qt::KeypadModifier;
    // Qt gives a digit the same key value wherever it is pressed, so the keypad modifier decides:
    // 5 on the main row is 48 + 5 = 53, on the keypad 96 + 5 = 101.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return numpad ? vbKeyNumpad0 + (k - Qt::Key_0) : vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Asterisk: return numpad ? vbKeyMultiply : vbKeyTuntematon;
    case Qt::Key_Plus: return numpad ? vbKeyAdd : vbKeyPlusMerkki;
    case Qt::Key_Minus: return numpad ? vbKeySubtract : vbKeyMiinus;
    case Qt::Key_Slash: return numpad ? vbKeyDivide : vbKeyTuntematon;
    case Qt::Key_Comma: return numpad ? vbKeyDecimal : vbKeyPilkku;
    case Qt::Key_Period: return numpad ? vbKeyDecimal : vbKeyPiste;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_Odiaeresis: return 192;
    case Qt::Key_Aring: return 221;
    default: return vbKeyTuntematon;
    }
}

int VbVaihtoTila(const QKeyEvent* e)
{
    const auto m = e->modifiers();
    int tila = 0;
    if (m & Qt::ShiftModifier) tila |= vbShiftMask;
    if (m & Qt::ControlModifier) tila |= vbCtrlMask;
    if (m & Qt::AltModifier) tila |= vbAltMask;
    // Qt reports Shift+Tab as Key_Backtab, which VbNappainKoodi folds into vbKeyTab; setting the
    // mask here keeps the direction known even if the event lacks the Shift modifier.
    if (e->key() == Qt::Key_Backtab) tila |= vbShiftMask;
    return tila;
}

int VbMerkkiKoodi(const QKeyEvent* e)
{
    const int k = e->key();
    const auto m = e->modifiers();
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier, shift = m & Qt::ShiftModifier;
    // Ctrl together with Alt is let through, because AltGr can arrive as that pair and does type
    // characters. Plain Ctrl+C gives 67 - 65 + 1 = 3.
    if (ctrl && !alt) {
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
        if (shift && (k == Qt::Key_6 || k == Qt::Key_AsciiCircum)) return 30;
        return 0;
    }
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    // Control characters left in the text count as no character; the ones handlers do get were
    // returned above by key.
    if (c < 32 || c == 127) return 0;
    return c;
}
