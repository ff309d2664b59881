#pragma once
// "Tuloslaskelman ja taseen tulostus": whether zero rows are printed
// ("nollariv.oma") and the zero-result row in the balance sheet
// ("nollari2.oma"), both in the company folder.
#include "platform/forms/lomake.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

class formNollarivit : public Lomake {
    Q_OBJECT
public:
    explicit formNollarivit(QWidget* parent = nullptr);

    QRadioButton* optNollatEi;
    QRadioButton* optNollatKylla;
    QCheckBox* chkNollatulosTaseeseen;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
