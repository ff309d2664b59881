#pragma once
// "Sarakkeiden etäisyys tositerivien tulostuksessa": the multiplier of the
// paper columns of voucher rows (gPvkSaraKerroinPap), kept in "rivikerr.oma"
// of the data root. A value that is not above 0 would make every paper
// column zero wide: OK then takes 1, as the start-up does for a stored 0.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formTositerivikerroin : public Lomake {
    Q_OBJECT
public:
    explicit formTositerivikerroin(QWidget* parent = nullptr);

    QLineEdit* txt = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
