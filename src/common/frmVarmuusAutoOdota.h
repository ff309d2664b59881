#pragma once
// The small wait window shown while the automatic copy runs.
#include "platform/forms/lomake.h"

class QLabel;

class frmVarmuusAutoOdota : public Lomake {
    Q_OBJECT
public:
    explicit frmVarmuusAutoOdota(QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* Label2;
};
