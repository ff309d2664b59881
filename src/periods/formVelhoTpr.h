/*
 * Declares a wizard window whose planned exits are its OK and cancel slots, while Esc and the
 * close box are caught by overriding reject and closeEvent.
 */
#pragma once
// The new-period wizard, step 2 of 5: the statement frame.
#include "platform/forms/lomake.h"

class QPushButton;

class formVelhoTpr : public Lomake {
    Q_OBJECT
public:
    explicit formVelhoTpr(QWidget* parent = nullptr);
    QPushButton *cmndOK, *cmndKeskeyta, *cmdEsikatseleTilirunkoja, *cmdTauko;
public slots:
    void cmndOK_Click();
    void cmndKeskeyta_Click();
    void cmdEsikatseleTilirunkoja_Click();
protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

void AvaaVelhoTpr();
