#pragma once
// "Aikaleiman työntekijännimen syöttäminen": the worker name this computer
// writes into the work-time stamps ("ttnimi.oma" of the per-user folder).
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmTyontekijanNimi : public Lomake {
    Q_OBJECT
public:
    explicit frmTyontekijanNimi(QWidget* parent = nullptr);

    QLabel* lblNimi;
    QLabel* lblSelitys;
    QLineEdit* txtTyontekijanNimi;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The explanation both worker-name windows show.
QString AikaleimanSelitys();
