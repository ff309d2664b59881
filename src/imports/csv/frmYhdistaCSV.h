#pragma once
// "Yhdistä siirtotiedosto": the column mapping of a CSV merge, one row per
// field (first column, "+", second column and the two preview lines), the
// file and its first lines, the separator, and the hint text.
#include "output/csvyhdistys.h"
#include "platform/forms/lomake.h"

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmYhdistaCSV : public Lomake {
    Q_OBJECT
public:
    explicit frmYhdistaCSV(const CsvYhdistysLomake& kuvaus, QWidget* parent = nullptr);
    // The window's answer: Tag, file, separator and the mapping.
    void Tulos(CsvYhdistysLomake& kuvaus) const;

    QLineEdit* txtTiedosto;
    QPushButton *cmdValitse, *cmdTestaa, *cmdAloita, *cmdPeruuta, *Command1, *cmdNaytaVinkki;
    QComboBox *cboErotin, *cboSkandit;
    QLabel *lblFields, *lblEsim, *lblVinkki;
    QFrame* SSPanel1;
    QPlainTextEdit* txtSisalto;
    std::vector<QLabel*> lblKentta, lblMalli, lblMalli2;
    std::vector<QLineEdit*> txtLiita, txtLiita2;
    QString tag;

    void Testaa();
    void Aloita();

private:
    QString Erotin() const;
};

// Installs the window into the CSV merge.
void AsennaCsvYhdistysIkkuna();
