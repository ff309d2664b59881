#pragma once
// "Pankkitilien tilinumerot konekielisen tiliotteen kirjaamiseksi": the
// company's 27 bank accounts and their ledger accounts ("titopank.oma").
#include "platform/forms/lomake.h"

#include "imports/titopankit.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmTitoPankit : public Lomake {
    Q_OBJECT
public:
    explicit frmTitoPankit(QWidget* parent = nullptr);

    QLineEdit* txtPankki[kTitoPankkeja];
    QLineEdit* txtTili[kTitoPankkeja];
    QLabel* lbl[kTitoPankkeja];
    QPushButton* cmdOk;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
    // Leaving a bank-account box: blanks away, a Finnish IBAN to its
    // domestic part, and a question when the number does not check.
    void txtPankki_LostFocus(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
