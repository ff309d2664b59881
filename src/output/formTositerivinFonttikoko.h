#pragma once
// "Tositerivien tekstikoko": forces the text size of printed voucher rows.
// Loads from the folder TositerivinFonttikoonPolku gives ("rivilist.oma":
// the list position, "rivifont.oma": the window state); OK writes both into
// the company folder, so a company takes its own copy of the data root's
// default on its first OK.
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class formTositerivinFonttikoko : public Lomake {
    Q_OBJECT
public:
    explicit formTositerivinFonttikoko(QWidget* parent = nullptr);

    QComboBox* lst = nullptr;
    QCheckBox* chk = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
