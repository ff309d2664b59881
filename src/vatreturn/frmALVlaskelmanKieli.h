#pragma once
// "ALV-laskelman kielen valinta": the language of the VAT calculation texts
// and the hint printed after a negative amount to pay, kept in
// "alvruots.oma".
#include "platform/forms/lomake.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmALVlaskelmanKieli : public Lomake {
    Q_OBJECT
public:
    explicit frmALVlaskelmanKieli(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QRadioButton* optPaperikielella;
    QRadioButton* optRuotsiksi;
    QRadioButton* optSuomeksi;
    QLabel* Label1;
    QLineEdit* txtNegTeksti;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the window modally; the caller's cancel flag is left as it was.
void NaytaAlvKieli();
