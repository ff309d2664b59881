#pragma once
// "TITO tiedoston käsittely": after an import the user keeps, deletes,
// archives or moves the statement file. The choice is kept in
// "titopois.oma" of the company folder.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTitoPoisto : public Lomake {
    Q_OBJECT
public:
    // `polku`: the statement file just imported.
    explicit frmTitoPoisto(const QString& polku, QWidget* parent = nullptr);

    QLabel *lblTitotd, *lblArkistonimi;
    QRadioButton *optArkistoi, *optSiirra, *optTuhoa, *optSailyta;
    QLineEdit* txtUusiNimi;
    QPushButton *cmdSelaa, *cmdOk, *cmdPeruuta;

public slots:
    void cmdSelaa_Click();
    void cmdOk_Click();
    void cmdPeruuta_Click();
};
