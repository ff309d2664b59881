#pragma once
// The dictionary import window: merges a language of another dictionary
// file into the dictionary named in lblNykyinen.
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKieliTuonti : public Lomake {
    Q_OBJECT
public:
    explicit frmKieliTuonti(QWidget* parent = nullptr);
    // Sets the current dictionary and reads its languages.
    void AsetaNykyinen(const QString& polku);

    QLabel* lblNykyinen;
    QLineEdit* txtTuotava;
    QPushButton* cmdValitse;
    QPushButton* cmdPaivita;
    QPushButton* cmdAvaa[4] = {};
    QGroupBox* fraTuo;
    QComboBox* cboTuotava;
    QComboBox* cboTaydennettava;
    QRadioButton* optKorvaa;
    QRadioButton* optTaydenna;
    QRadioButton* optUusiKieli;
    QCheckBox* chkEiUusia;
    QPushButton* cmdTuo;
    QPushButton* cmdAvaaNettisivu;
    QPushButton* cmdPoistu;

public slots:
    void lblNykyinen_Change();
    void cmdValitse_Click();
    void cmdPaivita_Click();
    void cmdAvaa_Click(int indeksi);
    void cmdTuo_Click();
};
