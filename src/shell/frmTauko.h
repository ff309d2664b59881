#pragma once
// The break window: shown modally while the user is away.
#include "platform/forms/lomake.h"

class QPushButton;

class frmTauko : public Lomake {
    Q_OBJECT
public:
    explicit frmTauko(QWidget* parent = nullptr);
    QPushButton* cmdLopetaTauko;
public slots:
    void cmdLopetaTauko_Click();
};
