#pragma once
// The new-period wizard, step 4 of 5: how the opening balances are made.
#include "platform/forms/lomake.h"

#include <QString>

class QPushButton;
class QRadioButton;

struct TavaValinta {
    const char* nimi;
    const char* teksti;
    const char* koodi;   // gVelhoAvaus
    const char* vaihe;   // the work phase switched to
};
// The six choices in window order.
const TavaValinta* TavaValinnat(int& maara);

class formVelhoTava : public Lomake {
    Q_OBJECT
public:
    explicit formVelhoTava(QWidget* parent = nullptr);
    QRadioButton* valinnat[6];
    QPushButton *cmndOK, *cmndPeruuta, *cmdTauko;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

void AvaaVelhoTava();
