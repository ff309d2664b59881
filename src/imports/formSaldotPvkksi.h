#pragma once
// "Muunna saldot tositteeksi": the date of the balance voucher and the
// account range. Loaded once and then only hidden, so it keeps the values
// typed last for the run of the program.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

class formSaldotPvkksi : public Lomake {
    Q_OBJECT
public:
    explicit formSaldotPvkksi(QWidget* parent = nullptr);

    QLabel* Label3;
    QLineEdit* textPaivamaara;
    QLabel* Label1;
    QLineEdit* textTilista;
    QLabel* Label2;
    QLineEdit* textTiliin;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    int ok = 0;  // -1 after OK, 0 after Peruuta

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
