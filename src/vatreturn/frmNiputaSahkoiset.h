#pragma once
// "Niputa sähköiset ilmoitukset": joins the return files of a folder into
// one bundle for sending, moves the joined files aside and shows the bundle.
// The choices are kept in "nipilm.oma" of the runner's per-user folder: the
// folder whose files a join reads and moves away is chosen by whoever runs
// it, never by a file another user may have left at the data root's top.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmNiputaSahkoiset : public Lomake {
    Q_OBJECT
public:
    explicit frmNiputaSahkoiset(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtKansio;
    QPushButton* cmdSelaa;
    QLabel* Label2;
    QListWidget* lstTiedostot;
    QPushButton* cmdMuokkaa;
    QPushButton* cmdPoista;
    QLabel* Label3;
    QLineEdit* txtNipputiedosto;
    QPushButton* cmdSelaaNipputiedosto;
    QLabel* Label4;
    QLineEdit* txtPoistoKansio;
    QPushButton* Command1;
    QCheckBox* chkTiedostonimiLeikepoydalle;
    QCheckBox* chkKaynnistaIlmoitin;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdKansio_Change();
    void cmdSelaa_Click();
    void Command1_Click();
    void cmdSelaaNipputiedosto_Click();
    void cmdMuokkaa_Click();
    void cmdPoista_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
