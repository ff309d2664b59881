#pragma once
// Setting the main password (main user only), and changing one's own
// password (named users): the old password, the new one twice.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formSalaAsetus : public Lomake {
    Q_OBJECT
public:
    // `omaSalasana` false: the main password ("formSalaAsetus"); true: the
    // logged-in user's own ("frmSalaVaihda").
    explicit formSalaAsetus(bool omaSalasana = false, QWidget* parent = nullptr);
    QLineEdit* txtVanha;
    QLineEdit* txtUusi1;
    QLineEdit* txtUusi2;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
private:
    bool oma_;
};

class frmSalaVaihda : public formSalaAsetus {
    Q_OBJECT
public:
    explicit frmSalaVaihda(QWidget* parent = nullptr) : formSalaAsetus(true, parent) {}
};
