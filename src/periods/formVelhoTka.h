#pragma once
// The new-period wizard, step 3 of 5: the base of the chart of accounts.
#include "platform/forms/lomake.h"

class QPushButton;
class QRadioButton;

class formVelhoTka : public Lomake {
    Q_OBJECT
public:
    explicit formVelhoTka(QWidget* parent = nullptr);
    QRadioButton *optiMallitilikartta, *optiWindowsTilikartta, *optiTyhja;
    QPushButton *cmndOK, *cmndKeskeyta, *cmdKatseleTilikarttoja, *cmdTauko;
public slots:
    void cmndOK_Click();
    void cmndKeskeyta_Click();
    void cmdKatseleTilikarttoja_Click();
};

void AvaaVelhoTka();
