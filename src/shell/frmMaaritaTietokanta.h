#pragma once
// The column widths of new journals ("pvkKentLev.oma" of the data root):
// the defaults or one of four width sets; read at the next start.
#include "platform/forms/lomake.h"



class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMaaritaTietokanta : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaTietokanta(QWidget* parent = nullptr);
    QRadioButton* optPerus;
    QRadioButton* opt[5];  // 1..4
    QLabel* lbl[5];        // 1..4
    QLabel* lblOhje;
    QPushButton* cmdOk;
    QPushButton* cmdPeruuta;
    QPushButton* cmdEnd;

public slots:
    void cmdOk_Click();
    void Lihavoi();
};
