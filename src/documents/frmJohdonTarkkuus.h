#pragma once
// "Johdon raportin tarkkuus": the divisor of the management report's
// figures, kept in "johdtark.oma".
#include "platform/forms/lomake.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmJohdonTarkkuus : public Lomake {
    Q_OBJECT
public:
    explicit frmJohdonTarkkuus(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* lstTarkkuus;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
};
