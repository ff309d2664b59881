#pragma once
// The base classes of the program's windows.
//
// Lomake: a dialog, shown modally with Show(vbModal). It tells its caller how
// it ended through gPeruttu: Hyvaksy() (the OK button) sets 0 and hides the
// window, Peru() (Peruuta), Esc and the window's close box set -1 and hide it.
// A hidden dialog stays loaded, so the caller can still read its controls,
// until it is unloaded.
//
// Tyoikkuna: a working window. Show() places it in the main frame's MDI area
// when a main frame exists, else shows it on its own; Show(vbModal) shows it
// as a modal window of its own and waits until it is hidden. Closing it
// unloads it (a subclass that may refuse overrides closeEvent). The program
// unloads windows with Unload, which sends no close event: a close event is
// always the user's (the close box, also of the sub-window and its icon).
//
// Closing or unloading either kind writes the pending rows of its bound
// grids (KirjoitaIkkunanRuudukot).
//
// Both register themselves as loaded windows (ikkunat.h); objectName is the
// window's name and is set by the subclass ("frmPulma").
#include "platform/forms/ikkunat.h"

#include <QDialog>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QMdiSubWindow;
class QMenuBar;
class QPushButton;

class Lomake : public QDialog {
    Q_OBJECT
public:
    explicit Lomake(QWidget* parent = nullptr);
    ~Lomake() override;

    // vbModal: waits until the dialog is hidden; vbModeless: shows it.
    void Show(int tapa = vbModeless);

public slots:
    // OK: gPeruttu = 0, hide.
    void Hyvaksy();
    // Cancel: gPeruttu = -1, hide.
    void Peru();
    // Esc and the close box come here: a cancel.
    void reject() override;
    // Every way the dialog ends (OK, cancel, close box, Unload) comes here:
    // the pending rows of its grids are written first.
    void done(int tulos) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class Tyoikkuna : public QWidget {
    Q_OBJECT
public:
    explicit Tyoikkuna(QWidget* parent = nullptr);
    ~Tyoikkuna() override;

    void Show(int tapa = vbModeless);
    // False: Show() makes it a window of its own even when a main frame exists.
    void AsetaMdiLapsi(bool lapsi) { mdiLapsi_ = lapsi; }
    bool MdiLapsi() const { return mdiLapsi_; }
    // The window's menu bar: its menus take the place of the main frame's
    // menus while the window is active. Made on first use; not drawn in the
    // window itself.
    QMenuBar* Valikkorivi();
    bool OnValikko() const { return valikko_ != nullptr; }

signals:
    void piilotettu();

protected:
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QMenuBar* valikko_ = nullptr;
    bool mdiLapsi_ = true;
};

// The loaded window of class T, made (and so loaded) when there is none:
// reading a control of a window that is not loaded loads it.
template <class T>
T* Lataa()
{
    for (QWidget* w : LadatutIkkunat())
        if (T* t = dynamic_cast<T*>(w))
            return t;
    return new T();
}

// The window whose place and size a window has on screen: the MDI sub-window
// that holds a working window, else the window itself.
QWidget* Kehysikkuna(QWidget* ikkuna);
// vbNormal, vbMinimized or vbMaximized, of the window's frame.
int IkkunanTila(QWidget* ikkuna);
void AsetaIkkunanTila(QWidget* ikkuna, int tila);
// Shows a working window (modeless) in its normal state. The MDI area would
// show a window it activates maximised when the one active before it was
// (the journal, maximised), restoring that one; here the new window is
// normal and the others keep their states. The window is shown active, with
// the focus, so nothing needs to activate it afterwards.
void NaytaNormaalina(Tyoikkuna* ikkuna);
// Screen measures in twips (1/1440 inch), as window positions are saved.
double PikseleistaTwipeiksi(int pikselit);
int TwipeistaPikseleiksi(double twipit);

// A button of a window's button row: named as the window names it, with its
// caption, added to `rivi`; Enter does not press it unless the window makes
// it the default button.
QPushButton* RivinNappi(QWidget* ikkuna, QBoxLayout* rivi, const QString& nimi, const QString& teksti);

// The OK and Peruuta buttons of a dialog on one row at its right edge: OK
// ("&OK", the default button for Enter) and Peruuta ("&Peruuta"), named as
// the window names them. Connect their clicks as the window needs.
QHBoxLayout* OkPeruutaRivi(QWidget* ikkuna, QPushButton*& ok, QPushButton*& peruuta,
                           const QString& okNimi = QStringLiteral("cmndOK"),
                           const QString& peruutaNimi = QStringLiteral("cmndPeruuta"));
