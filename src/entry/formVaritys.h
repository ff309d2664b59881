#pragma once
// "Joka toisen tositteen värittäminen": switches the alternate-voucher
// colouring of the journal grid on and off ("varitys.oma").
#include "platform/forms/lomake.h"

class QCheckBox;
class QPushButton;

class formVaritys : public Lomake {
    Q_OBJECT
public:
    explicit formVaritys(QWidget* parent = nullptr);
    QCheckBox* chkVarita;
    QPushButton *cmdOK, *cmdCancel;
    void cmdOK_Click();
};

// "varitys.oma" in the company folder reads "kyllä".
bool VaritysPaalla();
// Recolours the loaded journal window's grid (every second voucher in the
// selection colours), or takes the colouring off.
void JokaToinenTosite();
