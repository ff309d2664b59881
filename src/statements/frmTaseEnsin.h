#pragma once
// "Määritä, tulostuuko tase ensin": the balance sheet before the income
// statement, kept in "taseensi.oma" of the company folder.
#include "platform/forms/lomake.h"

class QCheckBox;
class QPushButton;

class frmTaseEnsin : public Lomake {
    Q_OBJECT
public:
    explicit frmTaseEnsin(QWidget* parent = nullptr);

    QCheckBox* chkTaseEnsin;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
