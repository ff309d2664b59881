#pragma once
// "Voitonlasku": the highest balance-sheet account of the quick profit.
// Its buttons hide it, so a typed limit stays while it is loaded.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

// -1 after OK, 0 after "Peruuta" or the close box.
extern int gVoitonlaskuOK;

class formVoitonlasku : public Lomake {
    Q_OBJECT
public:
    explicit formVoitonlasku(QWidget* parent = nullptr);

    QString Raja() const;

    QLabel* Label1;
    QLineEdit* textYlaraja;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
