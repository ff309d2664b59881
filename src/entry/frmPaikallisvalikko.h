#pragma once
// "Paikallisvalikon määrittäminen": what a right click on the journal grid shows.
#include "platform/forms/lomake.h"

class QPushButton;
class QRadioButton;

class frmPaikallisvalikko : public Lomake {
    Q_OBJECT
public:
    explicit frmPaikallisvalikko(QWidget* parent = nullptr);
    QRadioButton *optClip, *optPopup;
    QPushButton *cmdOK, *cmdPeruuta;
    void cmdOK_Click();
};
