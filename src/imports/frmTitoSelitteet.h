#pragma once
// "Kirjausselitteet konekielisen tiliotteen kirjaamiseksi": the booking
// rules of 20 transaction codes ("titokood.oma").
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmTitoSelitteet : public Lomake {
    Q_OBJECT
public:
    static constexpr int kRiveja = 20;
    explicit frmTitoSelitteet(QWidget* parent = nullptr);

    QLineEdit* txtKoodi[kRiveja];
    QLineEdit* txtSelite[kRiveja];
    QLineEdit* txtSelite1[kRiveja];
    QLineEdit* txtSelite2[kRiveja];
    QLineEdit* txtLaji[kRiveja];
    QLineEdit* txtTili[kRiveja];
    QLabel* lbl[kRiveja];
    QLabel* lblAlaSelite;
    QPushButton* cmdOk;
    QPushButton* cmdPeruuta;
    // False when the file could not be read (told already): the window is not shown.
    bool luettu = false;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
