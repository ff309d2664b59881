#pragma once
// "Tilin tapahtumat valitulta jaksolta": the accounts, months and options of
// the account transaction listing, and its run to the clipboard or the
// screen. In the balance-sheet breakdown (tase-erittely) mode ("Tase-erittelyt") the
// account list and title are kept in files of their own.
#include "ledger/tapjakso.h"
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Kirjanpitoistunto;

class formTapJakso : public Lomake {
    Q_OBJECT
public:
    // `taseErittely`: the by-account balance-sheet breakdown (tase-erittely) mode.
    formTapJakso(Kirjanpitoistunto& istunto, bool taseErittely, QWidget* parent = nullptr);

    QLabel* lablTilinumerot = nullptr;
    QLabel* lablVinkki = nullptr;
    QLineEdit* textTilinumerot = nullptr;
    QLabel* lblTilinumero = nullptr;
    QLineEdit* textOtsikko = nullptr;
    QComboBox* listKuusta = nullptr; // item data: the journal's serial
    QComboBox* listKuuhun = nullptr;
    QComboBox* lstAlatunnisteenKorkeus = nullptr;
    QCheckBox* chkSailytaEdKerranTilinumerot = nullptr;
    QCheckBox* chkEkakuuVikakuuksi = nullptr;
    QCheckBox* chkKumulatiivinenSaldo = nullptr;
    QCheckBox* chkSivunvaihtoTilienValissa = nullptr;
    QCheckBox* chkPelkatSaldotkin = nullptr;
    QCheckBox* chkNollasaldoiset = nullptr;
    QCheckBox* chkVainEkaOtsikko = nullptr;
    QGroupBox* framTulostetaan = nullptr;
    QRadioButton* optPaperi = nullptr;
    QRadioButton* optLeikeTab = nullptr;
    QRadioButton* optRuutu = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

    // The panel's account: shown, and put in the list unless the list is kept.
    void AsetaPaneelinTili(const QString& tili);
    TapJaksoValinta Valinta() const;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void chkPelkatSaldotkin_Click();
    void chkEkakuuVikakuuksi_Click();
    void lablTilinumerot_Click();

private:
    Kirjanpitoistunto& istunto_;
    bool taseErittely_;
};
