#pragma once
// The broker's transactions report to the clipboard as journal rows, with
// the account table per currency and role, and the dividend listings.
#include "platform/forms/lomake.h"

#include <QHash>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmYhdistaNordnet : public Lomake {
    Q_OBJECT
public:
    explicit frmYhdistaNordnet(QWidget* parent = nullptr);

    QHash<QString, QLineEdit*> tilit;  // "EUR", "USDosto", … (the boxes txtEUR, txtUSDosto, …)
    QLineEdit* txtTd;
    QPushButton *Command2, *cmdMuunna, *cmdPeruuta;
    QPushButton* cmd70lom[2];
    QCheckBox *chkJatto, *chkEiNollariveja;
    QPlainTextEdit* txtTulos;

    void cmdMuunna_Click();
    void cmd70lom_Click(int indeksi);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    bool Sisalto(QString& sisalto);
};
