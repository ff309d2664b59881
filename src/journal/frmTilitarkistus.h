#pragma once
// "Kassa-, ep-, sotu- ja alv-tilien tarkistus": the accounts to check, the
// numbers of opening and year-end journals, and the previous period. Its
// values live in "tilitark.oma" of the company folder.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class frmTilitarkistus : public Lomake {
    Q_OBJECT
public:
    explicit frmTilitarkistus(QWidget* parent = nullptr);

    QLineEdit* txtKassatili;
    QLineEdit* txtEpTili;
    QLineEdit* txtSotuTili;
    QLineEdit* txtALVtili;
    QLineEdit* txtTavaPvkoita;
    QLineEdit* txtTpPvkoita;
    QLineEdit* textViimeTilikausi;
    QLineEdit* txtEdVTpKpl;
    QPushButton* cmdSelaaEdV;
    QPushButton* cmdTarkista;
    QPushButton* cmdPeruuta;

public slots:
    void cmdTarkista_Click();
    void cmdPeruuta_Click();
    void cmdSelaaEdV_Click();
};
