#pragma once
// The payment slip window: the seven amounts and the payment day for
// checking before the slip is printed. Its openers fill the boxes and the
// day panel and show it modally; it unloads itself after printing.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SSPanel;

class frmVerotiliMaksulappu : public Lomake {
    Q_OBJECT
public:
    explicit frmVerotiliMaksulappu(QWidget* parent = nullptr);

    SSPanel* pnlMaksupaiva;
    QLineEdit* txtSaldoEnnen;
    QLineEdit* txtSaldoAlv;
    QLineEdit* txtSaldoEp;
    QLineEdit* txtSaldoLahde;
    QLineEdit* txtSaldoSotu;
    QLineEdit* txtSaldoOmat;
    QLineEdit* txtSaldoVeroh;
    QLineEdit* txtSaldoYhteensa;
    QCheckBox* chkVuosimenettelyHelmikuunViimeinen;
    QPushButton* cmdTulosta;
    QPushButton* cmdPeruuta;
    QLabel* lblOhje[3];

    QLineEdit* Summa(int i) const;

public slots:
    void cmdTulosta_Click();
    void chkVuosimenettelyHelmikuunViimeinen_Click();

private:
    void Laske();
    void PaivaMuuttui();
};

// Fills the slip from the open journal (its VAT payable and the due date of
// its last row) and shows it modally. An empty journal opens nothing; a last
// row without a valid date is refused with a message.
void MaksulappuVerotilillePaivakirjasta();
