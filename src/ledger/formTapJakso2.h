#pragma once
// "Tase-erittelyt valituista tapahtumista": the marked rows of chosen
// accounts over chosen months, each account with its total in its natural
// sign, on paper or on the clipboard.
#include "ledger/tapjakso.h"
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Kirjanpitoistunto;

class formTapJakso2 : public Lomake {
    Q_OBJECT
public:
    explicit formTapJakso2(Kirjanpitoistunto& istunto, QWidget* parent = nullptr);

    QLineEdit* textTilinumerot = nullptr;
    QComboBox* listKuusta = nullptr; // item data: the journal's serial
    QComboBox* listKuuhun = nullptr;
    QComboBox* listKentta = nullptr; // item data: the journal field
    QLineEdit* textEtsittava = nullptr;
    QComboBox* lstAlatunnisteenKorkeus = nullptr;
    QCheckBox* chkSivunvaihtoTilienValissa = nullptr;
    QCheckBox* chkVainEkaOtsikko = nullptr;
    QGroupBox* framTulostetaan = nullptr;
    QRadioButton* optPaperi = nullptr;
    QRadioButton* optLeikeTab = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

    TapJaksoValinta Valinta() const;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();

private:
    Kirjanpitoistunto& istunto_;
};
