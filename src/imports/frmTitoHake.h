#pragma once
// "Konekielisen tiliotteen määritys": where statement files are looked
// for, their default name and mask ("titoperu.oma": folder, name, mask).
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class frmTitoHake : public Lomake {
    Q_OBJECT
public:
    explicit frmTitoHake(QWidget* parent = nullptr);

    QLineEdit* txtHake;
    QLineEdit* txtPeite;
    QLineEdit* txtNimi;
    QPushButton* cmdOk;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
};

// "titoperu.oma" of the open company.
QString TitoPeruTiedosto();
