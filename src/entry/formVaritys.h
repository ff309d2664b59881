#pragma once
// "Joka toisen tositteen värittäminen": switches the alternate-voucher
// colouring of the journal grid on and off ("varitys.oma"). In debug mode
// the window also shows a key-sending test panel: each button sends its keys
// into the text box `txtSendKeysTulos` through the program's key sender and
// shows the Num Lock state, as the toolkit reports it, before and after.
#include "platform/forms/lomake.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class formVaritys : public Lomake {
    Q_OBJECT
public:
    explicit formVaritys(QWidget* parent = nullptr);
    QCheckBox* chkVarita;
    QPushButton *cmdOK, *cmdPeruuta;
    void cmdOK_Click();

    // The key-sending test panel (visible in debug mode only).
    QFrame* fraNappaintesti = nullptr;
    QLabel *lblNumLockStatus = nullptr, *lblNumLockStatus2 = nullptr;
    QPlainTextEdit* txtSendKeysTulos = nullptr;
    QLineEdit *txtSendKeys = nullptr, *txtApu1 = nullptr;
    QPushButton *Command3 = nullptr, *cmdSendkeysUpDown = nullptr, *Command1 = nullptr,
                *cmdLahetaNappaimiaUpDown = nullptr, *cmdSendkeys = nullptr, *cmdLahetaNappaimia = nullptr,
                *Command2 = nullptr;

private:
    // Shows the Num Lock state, gives the result box the focus, sends, and
    // shows the state again.
    void Testaa(const std::function<void()>& laheta);
};

// "varitys.oma" in the company folder reads "kyllä".
bool VaritysPaalla();
// Recolours the loaded journal window's grid (every second voucher in the
// selection colours), or takes the colouring off.
void JokaToinenTosite();
