#pragma once
// The update-package notice the problem dialog offers: asks whether to open
// the update page, and ends the program when the user goes there.
#include "platform/forms/lomake.h"

class QLabel;
class QPushButton;

class frm6eiEnsiasennettu : public Lomake {
    Q_OBJECT
public:
    explicit frm6eiEnsiasennettu(QWidget* parent = nullptr);
    QLabel* Label1[5] = {};
    QLabel* lblVirhenumero;
    QLabel* lblVirheteksti;
    QPushButton* cmdKylla;
    QPushButton* cmdEi;
public slots:
    void cmdKylla_Click();
    void cmdEi_Click();
};
