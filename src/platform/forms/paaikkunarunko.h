#pragma once
// The frame of the main window: an MDI area that holds the working windows
// and, below it, the status strip `SSPanel1` with the status panels panlPaalle,
// panlVirhe, panlOhje and panlEdistys (tilapaneelit.h). The main window of the
// program derives from it and adds its menus and buttons. One frame exists at
// a time; Paaikkuna() finds it.
//
// The panels show what tilapaneelit.h holds: routines write panels by name
// there; a change made on a panel widget directly is written back there too.
//
// While an MDI child that has a menu (Tyoikkuna::Valikkorivi) is active, its
// menus take the place of the frame's own menus in the menu bar. One Esc in
// a menu opened from the menu bar closes it and gives the keys back.
#include "platform/forms/ikkunat.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QMenu;
class QHBoxLayout;
class QMdiArea;
class QMdiSubWindow;
class SSPanel;

class PaaikkunaRunko : public QMainWindow {
    Q_OBJECT
public:
    explicit PaaikkunaRunko(QWidget* parent = nullptr);
    ~PaaikkunaRunko() override;

    QMdiArea* MdiAlue() const { return mdi_; }
    // Places a working window in the MDI area (once) and returns its sub-window.
    QMdiSubWindow* LisaaTyoikkuna(QWidget* ikkuna);
    // A working window that opens (neither maximised nor minimised) is moved
    // and, when larger, made smaller so that it lies wholly inside the
    // frame's visible working area, its caption included.
    void MahdutaNakyviin(QWidget* ikkuna);
    void Aktivoi(QWidget* ikkuna);
    QWidget* AktiivinenLapsi() const;
    // The working windows in the MDI area, in the order they were placed.
    QList<QWidget*> Lapset() const;
    // 0 cascade, 1 tile horizontally (one above another), 2 tile vertically
    // (side by side), 3 arrange the minimised windows.
    void Arrange(int tapa);
    // The inner size of the MDI area in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // The status strip and its panels by name ("panlOhje" ...).
    SSPanel* SSPanel1() const { return tilarivi_; }
    SSPanel* Tilapaneeli(const QString& nimi) const;
    // Puts a widget (a button) at the left end of the status strip.
    void LisaaTilariville(QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PaneeliMuuttui(SSPanel* p);
    void NaytaPaneeli(const QString& nimi);
    void VaihdaValikot(QMdiSubWindow* sub);

    QMdiArea* mdi_ = nullptr;
    SSPanel* tilarivi_ = nullptr;
    QHBoxLayout* tilarivinAsettelu_ = nullptr;
    QList<SSPanel*> paneelit_;
    int vasenReuna_ = 0;  // widgets placed before the panels
    bool paivittaa_ = false;
    QList<QAction*> omatValikot_;
    bool lapsenValikot_ = false;
};

// The main frame in existence, or nullptr.
PaaikkunaRunko* Paaikkuna();

// Makes a window menu list the open working windows of the main frame below
// its own entries, each time it opens: "&1 caption" and so on, the active one
// checked; choosing one brings that window to the front, restored when it was
// minimised. Once per menu: a second call changes nothing. The frame does this
// itself for the "&Ikkuna" menu of every working window whose menus it shows.
void LisaaIkkunaluettelo(QMenu* valikko);
