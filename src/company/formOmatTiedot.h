#pragma once
// The period's own information dialog, and the two small period windows:
// the wait window shown while a period database is made, and the period
// settings (scanned voucher images).
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formOmatTiedot : public Lomake {
    Q_OBJECT
public:
    explicit formOmatTiedot(QWidget* parent = nullptr);
    QLineEdit* textYrityksenNimi;
    QLineEdit* textTilikaudenNimi;
    QLineEdit* textOletustilirunko;
    QComboBox* listRahayksikko;
    QLabel* lablTietokannanNimi;
    QPushButton* cmndSelaa;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
    QString tietokanta;  // the period database the dialog edits
public slots:
    void cmndOK_Click();
    void cmndSelaa_Click();
};

// Fills the dialog from the period's row.
void AlustaOmatTiedotFormiin(formOmatTiedot& f, const QString& tietokanta);
// Shows the dialog for gTilikausiTietokanta.
void MaaritaOmatTiedot();

class formPerustan : public Lomake {
    Q_OBJECT
public:
    explicit formPerustan(QWidget* parent = nullptr);
    QLabel* Label2;
};

class frmAsetuksetTilikauden : public Lomake {
    Q_OBJECT
public:
    explicit frmAsetuksetTilikauden(QWidget* parent = nullptr);
    QRadioButton* optKuvaEi;
    QRadioButton* optKuvaTosno;
    QRadioButton* optKuvaSelite2;
    QLineEdit* txtFalkuOsa;
    QLineEdit* txtFLoppuOsa;
    QCheckBox* chkMyosTositelaji;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};
