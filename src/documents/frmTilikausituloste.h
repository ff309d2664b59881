#pragma once
// "Tilikausituloste (html)": the frame, the previous period and the headings
// of the period report; OK asks where to write it, writes it and opens it
// in the browser.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

class frmTilikausituloste : public Lomake {
    Q_OBJECT
public:
    explicit frmTilikausituloste(QWidget* parent = nullptr);

    QLineEdit* textTilirunko;
    QLineEdit* textViimeTilikausi;
    QLineEdit* textTslOtsikko[2];
    QLineEdit* textTaseOtsikko[2];
    QLineEdit* textSanaYhteensa;
    QCheckBox* chkHtmlTitle;
    QLineEdit* txtTitle;
    QPushButton* cmdNaytaEsimTitle;
    QLabel* lblTitle;
    QRadioButton* optFonttiOletus;
    QRadioButton* optFonttiArial;
    QRadioButton* optFonttiOma;
    QRadioButton* optOmaCss;
    QLineEdit* txtFonttiOma;
    QLineEdit* txtOmaCss;
    QRadioButton* optTositteetSamassa;
    QRadioButton* optTositteetAlikansiossa;
    QRadioButton* optTositteetKiinteasti;
    QRadioButton* optTositteetVermanen;
    QLineEdit* txtTositteetAlikansiossa;
    QLineEdit* txtTositteetKiinteasti;
    QCheckBox* chkEiTosnoLinkkiaPvk;
    QCheckBox* chkTosnoLinkkiPvk;
    QCheckBox* chkKKvaliPVK;
    QCheckBox* chkKKSummatPVK;
    QCheckBox* chkKKSummatPk;
    QPushButton* cmdSelaaTilirunko;
    QPushButton* cmdSelaaEdV;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
    void cmdSelaaTilirunko_Click();
    void cmdSelaaEdV_Click();
    void PaivitaEsimerkkiTitle();
};
