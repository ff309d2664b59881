#pragma once
// "Poimitaan selitteestä": where the cost centre and invoice number are
// picked from a DOS journal file's description, where the rows go, their
// numbering and currency conversion. Its values live in "dospvkpe.oma".
#include "platform/forms/lomake.h"

#include "imports/dospvk.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formKPLaskuPaikat : public Lomake {
    Q_OBJECT
public:
    // `n` is the cursor row's voucher number ("" without a cursor row).
    explicit formKPLaskuPaikat(const QString& n, QWidget* parent = nullptr);

    QLineEdit* textMerkistaKP;
    QLineEdit* textMerkkiaKP;
    QLineEdit* textMerkistaLasku;
    QLineEdit* textMerkkiaLasku;
    QLabel* lablKustannuspaikka;
    QLabel* lablLaskunnumero;
    QLabel* lablAlkaen;
    QLabel* lablMontako;
    QGroupBox* Frame1;
    QRadioButton* optLoppuun;
    QRadioButton* optValiin;
    QRadioButton* optValiinEdTosNo;
    QCheckBox* chkTosnoMuutetaan;
    QLineEdit* txtTosnoAlkaa;
    QCheckBox* chkTositelaji;
    QLineEdit* txtTositelaji;
    QLabel* Label1;
    QGroupBox* SSFrame1;
    QRadioButton* optSE;
    QRadioButton* optME;
    QRadioButton* optEM;
    QPushButton* cmndPoimitaan;
    QPushButton* cmndEiPoimita;
    QPushButton* cmndPeruuta;

    // The choices after the window; kpAlku -1 when cancelled.
    DosPvkValinnat valinnat;
    bool valiin = false;

public slots:
    void cmndPoimitaan_Click();
    void cmndEiPoimita_Click();
    void cmndPeruuta_Click();
    void optValiinEdTosNo_Click();
    void chkTosnoMuutetaan_Click();
    void chkTositelaji_Click();

private:
    void hyvaksy(bool poimitaan);
    long n_ = 0;
};
