#pragma once
// The new-period wizard, step 1 of 5: the company and period names and the
// new database's file.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The five steps, with ">" beside the window's own (1 … 5).
QWidget* VelhonVaiheet(QWidget* ikkuna, int oma);

class formVelhoOmat : public Lomake {
    Q_OBJECT
public:
    explicit formVelhoOmat(QWidget* parent = nullptr);
    QLineEdit *textYrityksenNimi, *textTilikausi;
    QLabel* Label2;
    QPushButton *cmndOK, *cmndPeruuta, *cmdTauko;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// "&Vaiheittain": shows step 1 (modeless) with the company's name.
void AvaaVelhoOmat();
