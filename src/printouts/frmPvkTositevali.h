#pragma once
// "Tositerajan määritys päiväkirja-tulosteeseen": the mark the journal
// printouts put between vouchers, kept in "tosvali.oma".
#include "platform/forms/lomake.h"

class QPushButton;
class QRadioButton;

class frmPvkTositevali : public Lomake {
    Q_OBJECT
public:
    explicit frmPvkTositevali(QWidget* parent = nullptr);

    QRadioButton* optEiMitaan;
    QRadioButton* optViiva;
    QRadioButton* optTyhjarivi;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
