#pragma once
// "ALV-toimet niputettuna": the month's VAT work for the open journal in one
// go. The window collects the choices, keeps them in "alvnippu.oma" of the
// company and hands them to the batch run (alvnippu.h).
#include "platform/forms/lomake.h"
#include "vatreturn/alvnippu.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmALVnippu : public Lomake {
    Q_OBJECT
public:
    explicit frmALVnippu(QWidget* parent = nullptr);

    // The values as the run reads them.
    AlvNippuArvot Arvot() const;

    QLabel* Label1;
    QLabel* Label5;
    QGroupBox* Frame1;
    QRadioButton* optKuukausi;
    QRadioButton* optVuosineljannes;
    QRadioButton* optVuosi;
    QCheckBox* chkBrutto;
    QCheckBox* chkBruttoPaperille;
    QLineEdit* txtBruttoKpl;
    QCheckBox* chkEUrak;
    QCheckBox* chkEUrakPaperille;
    QLineEdit* txtEUrakKpl;
    QCheckBox* chkALVlask;
    QCheckBox* chkALVlaskPaperille;
    QLineEdit* txtALVlaskKpl;
    QCheckBox* chkKausi;
    QGroupBox* fraKausi;
    QRadioButton* optKausiPaperille;
    QRadioButton* optKausiLevylle;
    QRadioButton* optKausiRuudulle;
    QLineEdit* txtKausiKpl;
    QCheckBox* chkLappu;
    QLineEdit* txtLappuKpl;
    QCheckBox* chkTark;
    QGroupBox* fraTark;
    QRadioButton* optTarkPaperille;
    QRadioButton* optTarkRuudulle;
    QLineEdit* txtTarkKpl;
    QCheckBox* chkBrTark;
    QGroupBox* fraBrTark;
    QRadioButton* optBrTarkPaperille;
    QRadioButton* optBrTarkLeikeTab;
    QRadioButton* optBrTarkRuudulle;
    QLineEdit* txtBrTarkKpl;
    QCheckBox* chkKone;
    QGroupBox* fraKone;
    QLabel* Label4;
    QLabel* lblFirmanPolku;
    QLineEdit* txtTiedostoVarmKop;
    QLabel* Label2;
    QLabel* lblTiedosto;
    QLineEdit* txtTiedosto;
    QPushButton* cmdSelaa;
    QLabel* Label3;
    QCheckBox* chkKaynnistaIlmoitin;
    QCheckBox* chkTiedostonimiLeikepoydalle;
    QCheckBox* chkKirjausketju;
    QCheckBox* chkALValarajahuojennus;
    QComboBox* cboALValarajahuojennus;
    QCheckBox* chkMaksuperusteinenAlv;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void Toimet_Click();
    void chkALValarajahuojennus_Click();
    void cmdSelaa_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// "alvnippu.oma" of the open company.
QString AlvNippuTiedosto();
// Loads the window over the open journal, shows it modally and unloads it.
void NaytaAlvNippu();
