#pragma once
// "Määritä tositenumeron kasvatus": when the voucher number grows by itself
// as rows are keyed ("tosnokas.oma" of the company folder: "kyllä",
// "jokarivi" or "ei").
#include "platform/forms/lomake.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class formTositenumerointi : public Lomake {
    Q_OBJECT
public:
    explicit formTositenumerointi(QWidget* parent = nullptr);

    QLabel* lblOhje;
    QGroupBox* fraKasvatus;
    QRadioButton* optKylla;
    QRadioButton* optJokaRivilla;
    QRadioButton* optEi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
