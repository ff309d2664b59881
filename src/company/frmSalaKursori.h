#pragma once
// Where the cursor starts in the login dialog, kept in "salakurs.oma".
#include "platform/forms/lomake.h"

class QRadioButton;
class QPushButton;

class frmSalaKursori : public Lomake {
    Q_OBJECT
public:
    explicit frmSalaKursori(QWidget* parent = nullptr);
    QRadioButton* optSalasanassa;
    QRadioButton* optKayttajanimessa;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};
