#pragma once
// "Veroilmoitus - ALV": a first return or a replacement and its reason.
#include "platform/forms/lomake.h"

class QLabel;
class QPushButton;
class QRadioButton;

class frmALVkorjaus : public Lomake {
    Q_OBJECT
public:
    explicit frmALVkorjaus(QWidget* parent = nullptr);
    // 0 a first return, 1..4 the reason (lines 332..335).
    int Syy() const;

    QRadioButton* optAlkuperainen;
    QRadioButton* optLaskuvirhe;
    QRadioButton* optVerotarkastus;
    QRadioButton* optOikeuskaytannonMuutos;
    QRadioButton* optLaintulkintavirhe;
    QLabel* Label1;
    QPushButton* cmdJatka;

public slots:
    void cmdJatka_Click();
};

// Shows the dialog once and gives its answer.
int KysyKorjaussyy();
