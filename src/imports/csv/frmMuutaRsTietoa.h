#pragma once
// "Muuta tietoa": one field of many journal rows changed by one of 31
// methods, all rows or those meeting one condition, with a test run that
// shows every change first.
#include "platform/forms/lomake.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMuutaRsTietoa : public Lomake {
    Q_OBJECT
public:
    explicit frmMuutaRsTietoa(QWidget* parent = nullptr);
    ~frmMuutaRsTietoa() override;

    QComboBox *cboMuutettava, *lstKentta, *lstOperaattori;
    QRadioButton *optPsKaikki, *optPsEhto;
    QLineEdit* txtEhto;
    std::array<QRadioButton*, 31> optMuokkaa{};
    QLineEdit *txtNumerosta, *txtNumerostaViitteeksi, *txtVakioTeksti, *txtAlustaPoisMerkkia,
        *txtAlussaSailytetaan, *txtLopustaPoisMerkkia, *txtMerkkiinPois, *txtMerkistaPois, *txtKerroin,
        *txtAlkuunTeksti, *txtLoppuunTeksti, *txtKorvattava, *txtKorvaava, *txtEANnumerosta;
    QComboBox *cboKopioidaanKentasta, *cboKerrotaanTiedolla, *cboYhdista1, *cboYhdista2, *cboLaske1, *cboLaske2,
        *cboLaskeY1, *cboLaskeY2;
    QCheckBox* chkTeevarmuuskopio;
    QPushButton *cmdTeeVarmuuskopioNyt, *cmdAloita, *cmdTestaa, *cmdPeruuta;

    // The edit: 0 a real run, 2 a test run.
    void muokkaa(int tapa);

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QString Kuvaus(int tapa) const;
    bool varmuuskopioi(bool kysy);
};

// Shows the window (not modal) over the open journal.
void NaytaMuutaRsTietoa();
