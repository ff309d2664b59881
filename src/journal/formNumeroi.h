#pragma once
// "Numeroi uudelleen tositteet": the vouchers of a type from a chosen one
// onward get new numbers. Hidden on OK and Peruuta, so its fields keep what
// was typed last time.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formNumeroi : public Lomake {
    Q_OBJECT
public:
    explicit formNumeroi(QWidget* parent = nullptr);
    QLineEdit *textEkaVanha, *textTositelaji, *textEkaUusi;
    QPushButton *cmndOK, *cmndPeruuta;
    void cmndOK_Click();
};

// "Numeroi uudelleen yksi tosite": every row of one voucher gets a new number.
class formNumeroiYksi : public Lomake {
    Q_OBJECT
public:
    explicit formNumeroiYksi(QWidget* parent = nullptr);
    QLineEdit *textVanha, *textTositelaji, *textUusi;
    QPushButton *cmndOK, *cmndPeruuta;
    void cmndOK_Click();
};

// "Siirry tositteeseen": the journal cursor to the first row of a voucher.
class formSiirryTositteeseen : public Lomake {
    Q_OBJECT
public:
    explicit formSiirryTositteeseen(QWidget* parent = nullptr);
    QLineEdit *textTositenumero, *textTositelaji;
    QPushButton *cmndOK, *cmndPeruuta;
    void cmndOK_Click();
};
