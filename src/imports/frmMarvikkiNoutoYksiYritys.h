#pragma once
// The choices of a fetch through the multi-bank program: banks, which
// material, the period, the file to write, how long to wait and whose
// certificate. OK hides the window so the fetch can read it; "Ohita"
// continues without a fetch, "Keskeytä" stops the import.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmMarvikkiNoutoYksiYritys : public Lomake {
    Q_OBJECT
public:
    explicit frmMarvikkiNoutoYksiYritys(QWidget* parent = nullptr);

    QListWidget *lstPankki, *lstStatus;
    QLineEdit *txtAlkaen, *txtPaattyen, *txtTiedostonimi, *txtMaksimiOdotusaika, *txtYtunnus;
    QCheckBox* chkYtunnus;
    QPushButton *cmdOK, *cmdOhita, *cmdKeskeyta;

    // The chosen banks in list order.
    QStringList ValitutPankit() const;

public slots:
    void cmdOk_Click();
    void cmdOhita_Click();
    void cmdKeskeyta_Click();
};
