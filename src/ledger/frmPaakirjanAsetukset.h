#pragma once
// "Pääkirjan asetukset": whether the ledger rows carry their amount in a
// debit or a credit column instead of with a sign. Kept in "paakidk.oma" of
// the company folder; only OK writes it.
#include "platform/forms/lomake.h"

class QCheckBox;
class QPushButton;

class frmPaakirjanAsetukset : public Lomake {
    Q_OBJECT
public:
    explicit frmPaakirjanAsetukset(QWidget* parent = nullptr);

    QCheckBox* chkHalutaanDK = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
