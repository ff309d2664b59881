#pragma once
// "Varataan tilaa": how many characters of a DOS journal file's description
// line are reserved for the cost centre (W1) and the invoice number (W2).
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

class formKPLaskuDOSiin : public Lomake {
    Q_OBJECT
public:
    explicit formKPLaskuDOSiin(QWidget* parent = nullptr);

    QLabel* lablKustannuspaikka;
    QLineEdit* textKPtila;
    QLabel* lablLaskunnumero;
    QLineEdit* textLaskuTila;
    QLabel* lablMerkkia[2];
    QPushButton* cmndVarataan;
    QPushButton* cmndEiVarata;
    QPushButton* cmndPeruuta;

    // After the window: W1 = -1 when cancelled.
    int w1 = 0, w2 = 0;

public slots:
    void cmndVarataan_Click();
    void cmndEiVarata_Click();
    void cmndPeruuta_Click();
};
