#pragma once
// "Syötä otsikkotiedot": the headings of one statement run. Hidden, not
// unloaded, so "use the default frame without asking" lasts while the
// program runs.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class formTpOtsikot : public Lomake {
    Q_OBJECT
public:
    explicit formTpOtsikot(QWidget* parent = nullptr);

    QLineEdit* textTslOtsikko;
    QLineEdit* textTaseOtsikko;
    QLineEdit* txtSivunOtsikko;
    QCheckBox* chkAlaKysy;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    // Fills the headings as on activation (company name, the period's dates).
    void Form_Activate();

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// Shows the window modally (loading it once); false after Peruuta.
bool KysyTpOtsikot();
// The balance sheet alone: one heading box (the income statement's when the
// balance sheet prints first, else the balance sheet's) captioned "Tase";
// the window's boxes and captions are restored however it ends. False after
// Peruuta.
bool KysyTpTaseOtsikko(QString& taseOtsikko);
