#pragma once
// Windows taller or wider than a laptop screen: the window's contents go in a
// scroll area, so every control stays reachable on a 1024×768 screen.
//
// The controls keep their names, their creation order and their window: the
// scroll area is an unnamed container that the control listing walks
// (kontrollit.h), so form-state files and lookups by name work as before.
#include <QScrollArea>
#include <QSize>

class QWidget;

// The largest outer size a window may have on the screen it is on (its
// available area less room for the title bar and borders), never more than
// what fits a 1024×768 screen.
QSize NaytollaTilaa(const QWidget* ikkuna);
// `koko` made to fit NaytollaTilaa().
QSize NaytolleMahtuva(const QWidget* ikkuna, QSize koko);

// The scroll area that holds a window's contents. Its size hint is that of
// its contents (with room for a scroll bar), bounded by the screen, so the
// window opens as big as its contents need where they fit.
class VierittyvaRunko : public QScrollArea {
    Q_OBJECT
public:
    explicit VierittyvaRunko(QWidget* ikkuna);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Moves the window's layout and its child widgets (in their order) into a
// VierittyvaRunko that fills the window. Call at the end of the window's
// constructor, once its controls are made. Returns the widget that holds the
// contents now; nullptr (nothing done) for a window without a layout.
QWidget* VieritettavaSisalto(QWidget* ikkuna);

// Puts the row of buttons (OK, Peruuta ...) under the contents that
// VieritettavaSisalto made to scroll, at the contents' side and bottom
// margins, so that the buttons are in view without scrolling; then sizes the
// window to what it needs where the screen has room.
void NapitRungonAlle(QWidget* ikkuna, QLayout* napit);
