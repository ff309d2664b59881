#pragma once
// "Määritä automaattinen saldonpäivitys": the switches that allow the
// automatic month and period balance recomputes, kept in "saldpaiv.oma" of
// the company folder. Loading restores them; OK saves and closes.
#include "platform/forms/lomake.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

class frmMaaritaSaldonpaivitys : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaSaldonpaivitys(QWidget* parent = nullptr);

    QGroupBox* fraKuukausi;
    QCheckBox* chkTamaAvaaminen;
    QCheckBox* chkTamaMuokkaaminen;
    QCheckBox* chkTamaAlv;
    QCheckBox* chkTamaTulostus;
    QCheckBox* chkKorjaus;
    QGroupBox* fraKokoKausi;
    QCheckBox* chkKaikkiAukiKiinni;
    QCheckBox* chkKaikkiTulostus;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
