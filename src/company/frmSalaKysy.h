#pragma once
// The login dialog: a user name (empty for the main user) and a password.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class frmSalaKysy : public Lomake {
    Q_OBJECT
public:
    explicit frmSalaKysy(QWidget* parent = nullptr);
    QLineEdit* txtKayttajanimi;
    QLineEdit* txtSalasana;
    QPushButton* cmdOK;
};
