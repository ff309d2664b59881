#pragma once
// "Tilikausituloste (html)": the frame, the previous period and the headings
// of the period report; OK asks where to write it, writes it and opens it
// in the browser.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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
    QCheckBox* chkPoimiOtsikoihinPvmt;
    QCheckBox* chkHtmlTitle;
    QLineEdit* txtTitle;
    QPushButton* cmdNaytaEsimTitle;
    QLabel* lblTitle;
    QLabel* Label9;
    QRadioButton* optFonttiOletus;
    QRadioButton* optFonttiArial;
    QRadioButton* optFonttiOma;
    QRadioButton* optOmaCss;
    QPlainTextEdit* txtFonttiOma;
    QPlainTextEdit* txtOmaCss;
    QPushButton* cmdAsetaOletusFontti;
    QPushButton* cmdAsetaOletusCSS;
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
    QPushButton* cmdEnd;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
    void cmdSelaaTilirunko_Click();
    void cmdSelaaEdV_Click();
    void cmdAsetaOletusFontti_Click();
    void cmdAsetaOletusCSS_Click();
    void chkPoimiOtsikoihinPvmt_Click();
    void PaivitaEsimerkkiTitle();
    // The four headings from the journals of this period and, when
    // textViimeTilikausi names a file, of the previous one; a period whose
    // dates are not found keeps its headings. Throws Virhe.
    void PoimiOtsikoihinPaivamaarat();
};
