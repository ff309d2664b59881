#pragma once
// The country-code chooser of the payment routines: the caller fills
// lstMaakoodi, shows the window modally and reads the chosen entry when
// gPeruttu is 0.
#include "platform/forms/lomake.h"

class QListWidget;
class QPushButton;

class frmMaakoodi : public Lomake {
    Q_OBJECT
public:
    explicit frmMaakoodi(QWidget* parent = nullptr);
    QListWidget* lstMaakoodi;
    QPushButton* cmdVie;
    QPushButton* cmdPeruuta;
};
