#pragma once
// "ALV-laskelma": where the VAT calculation goes (paper, screen or a file),
// whether the posting chain is shown, and how the periodic return is marked
// (relief and its reason, cash basis, first or replacement return, the payer
// message). The choices are kept in "alvmninne.oma" of the company; every
// load starts as a first return.
#include "platform/forms/lomake.h"
#include "vat/kausivero2010.h"
#include "vatreturn/tyviajo.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formALVminne : public Lomake {
    Q_OBJECT
public:
    explicit formALVminne(QWidget* parent = nullptr);

    // "paperille", "ruudulle" or "levylle" with the file, and the chain switch.
    AlvLaskelmaKohde Kohde() const;
    // The marking of the return as the outputs read it.
    KausiveroValinnat Valinnat() const;

    QGroupBox* SSFrame1;
    QRadioButton* optPaperille;
    QRadioButton* optRuudulle;
    QRadioButton* optLevylle;
    QLineEdit* textTiedosto;
    QPushButton* cmndSelaa;
    QCheckBox* chkKirjausketju;
    QCheckBox* chkALValarajahuojennus;
    QComboBox* cboALValarajahuojennus;
    QCheckBox* chkMaksuperusteinenAlv;
    QCheckBox* chkAvaaAlvMuistioon;
    QGroupBox* Frame2;
    QRadioButton* opt2016;
    QRadioButton* opt2017;
    QGroupBox* fraKorjaus;
    QRadioButton* optAlkuperainen;
    QRadioButton* optLaskuvirhe;
    QRadioButton* optVerotarkastus;
    QRadioButton* optOikeuskaytannonMuutos;
    QRadioButton* optLaintulkintavirhe;
    QLabel* lblKorjaus;
    QPushButton* cmdAvaaNettisivuOAV;
    QPushButton* cmndKylla;
    QPushButton* cmndEi;
    QPushButton* cmdEnd;

public slots:
    void Malli_Click();
    void chkALValarajahuojennus_Click();
    void textTiedosto_Change();
    void cmndSelaa_Click();
    void cmndKylla_Click();
    void cmndEi_Click();
    void cmdAvaaNettisivuOAV_Click();
    void cmdEnd_Click();
};

// The five entries of the relief reason list (field 336), the first "none".
QStringList AlvHuojennusSyyt();
// "alvmninne.oma" of the open company.
QString AlvMinneTiedosto();
// The loaded window, or a new one loaded hidden with its saved choices.
formALVminne& AlvMinne();
// Shows the window (the loaded one keeps what was chosen in this run);
// nullopt after "&Ei".
std::optional<AlvLaskelmaKohde> KysyAlvLaskelmanKohde();
