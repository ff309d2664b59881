#pragma once
// "Tulostuspäivä": the print date text of the top-right block
// (gTulostuspaiva, for this run of the program only) and whether the
// company prints it ("tulpvm.oma": "kyllä" or "ei").
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;
class SSFrame;
class SSOption;

class formTulostuspaiva : public Lomake {
    Q_OBJECT
public:
    explicit formTulostuspaiva(QWidget* parent = nullptr);

    QLineEdit* textTulostuspaiva = nullptr;
    SSFrame* fraTulostetaan = nullptr;
    SSOption* optKylla = nullptr;
    SSOption* optEi = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
