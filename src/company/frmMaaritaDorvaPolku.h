#pragma once
// Settings of the task-tracker link, kept in "dorva.oma" of the data root.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMaaritaDorvaPolku : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaDorvaPolku(QWidget* parent = nullptr);
    QLineEdit* txtDorvaKansio;
    QRadioButton* optKyllaKokoKuukausi;
    QRadioButton* optKyllaVainALV;
    QRadioButton* optEi;
    QLabel* Label1;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
