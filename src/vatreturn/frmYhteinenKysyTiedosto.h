#pragma once
// The target dialog of a return file: the sending copy's full path, the
// company-folder copy's name and the options of the return, kept in
// "ilmoitin.oma" of the company folder when the user goes on.
#include "platform/forms/lomake.h"
#include "vatreturn/tyviajo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmYhteinenKysyTiedosto : public Lomake {
    Q_OBJECT
public:
    explicit frmYhteinenKysyTiedosto(QWidget* parent = nullptr);
    KausiveroValinnat Valinnat() const;

    QLabel* lblOhje;
    QLabel* lblTiedosto;
    QLineEdit* txtTiedosto;
    QPushButton* cmdSelaa;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* lblFirmanPolku;
    QLineEdit* txtTiedostoVarmKop;
    QCheckBox* chkALValarajahuojennus;
    QComboBox* cboALValarajahuojennus;
    QCheckBox* chkMaksuperusteinenAlv;
    QCheckBox* chkTiedostonimiLeikepoydalle;
    QCheckBox* chkKaynnistaIlmoitin;
    QGroupBox* Frame1;
    QRadioButton* opt2017;
    QRadioButton* opt2016;
    QLabel* Label3;
    QPushButton* cmdJatka;
    QPushButton* cmdPeruuta;

public slots:
    void chkALValarajahuojennus_Click();
    void cmdSelaa_Click();
    void cmdJatka_Click();
    void cmdPeruuta_Click();
};

// The dialog of the electronic return, filled with the proposals; nullopt
// when cancelled.
std::optional<TyviKohteet> KysyTyviKohteet(const TyviEhdotus& ehdotus);
// The same dialog for the monthly monitoring return: the sending path and
// the copy's name; nullopt when cancelled.
std::optional<std::pair<QString, QString>> KysyValvontaKohteet(const TyviEhdotus& ehdotus);
