#pragma once
// The sub-ledger window: the previous sub-ledger file, the accounts, the
// span of journals, the invoice key, the currency conversion and the rule
// for the description of an open invoice; OK checks them and runs the
// update. The kind ("myynti" or "osto") is given when the window is made.
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formReskontra : public Lomake {
    Q_OBJECT
public:
    explicit formReskontra(const QString& laji, QWidget* parent = nullptr);

    QRadioButton* optEkaTeksti;
    QRadioButton* optUusinTeksti;
    QRadioButton* optSaldoTeksti;
    QLabel* lablTilinumero;
    QLineEdit* textTilinumero;
    QComboBox* listKuusta;
    QComboBox* listKuuhun;
    QLineEdit* textMerkista;
    QLineEdit* textMerkkia;
    QLineEdit* textTiedostonnimi;
    QPushButton* cmndSelaa;
    QCheckBox* chkRyMuunto;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void cmndSelaa_Click();

private:
    void PohjustaKuustaKuuhun();
    QString Asetustiedosto() const;
    QString laji_;
};

// Opens the sub-ledger window of the kind modally (the journal window's menu).
void AvaaReskontra(const QString& laji);
