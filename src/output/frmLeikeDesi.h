#pragma once
// "Määritä leikepöytä- ja levytulosteiden desimaalierotin": the decimal sign
// of TAB-separated clipboard and file outputs and a set of program options
// that other windows read, kept in "leikedes.oma" of the data root. Readers
// take a value from the file (LomakkeenValintaruutu / LomakkeenValintanappi)
// with the design state below as its default, or from the loaded window
// (Lataa<frmLeikeDesi>()), whose Load restores the file.
//
// Design state: optPilkku chosen, opt82ei chosen, chkTarkPvm, chkPvmEta and
// chkJohdonGraafit ticked, the other boxes clear.
//
// A caller that changed an option stores it at once by setting the caption
// of lblExecute (AsetaCaption): its change does what OK does.
#include "platform/forms/lomake.h"

#include <QLabel>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A hidden label whose caption change is a trigger.
class Laukaisin : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void AsetaCaption(const QString& teksti);
signals:
    void Change();
};

class frmLeikeDesi : public Lomake {
    Q_OBJECT
public:
    explicit frmLeikeDesi(QWidget* parent = nullptr);

    QGroupBox* fraDesimaali = nullptr;
    QRadioButton* optPiste = nullptr;
    QRadioButton* optPilkku = nullptr;
    QCheckBox* chkTarkPvm = nullptr;
    QCheckBox* chkPvmEta = nullptr;
    QCheckBox* chkEscPeruuttaa = nullptr;
    QCheckBox* chkDKeroSelkona = nullptr;
    QCheckBox* chkDKEroonSelite = nullptr;
    QCheckBox* chkMuistiinpanotMDIChild = nullptr;
    QCheckBox* chkPiilotaMuistiinpanot = nullptr;
    QCheckBox* chkJohdonGraafit = nullptr;
    QGroupBox* fra82 = nullptr;
    QRadioButton* opt82keybdevent = nullptr;
    QRadioButton* opt82kerran = nullptr;
    QRadioButton* opt822xnumlock = nullptr;
    QRadioButton* opt82omilleRiveille = nullptr;
    QRadioButton* opt82ei = nullptr;
    QCheckBox* chkDKEroToisessakinPaikassa = nullptr;
    QPlainTextEdit* txtMuistio = nullptr;
    Laukaisin* lblExecute = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void lblExecute_Change();
};

// The window's state file.
QString LeikeDesiTiedosto();

// The voucher date checks of the journal ("chkTarkPvm": a typed date must be
// a date; "chkPvmEta": at most three months from today): on unless the user
// switched them off, as "leikedes.oma" holds them.
bool PvmMuotoTarkistetaan();
bool PvmEtaisyysTarkistetaan();
// Switches one of the checks off for good, as the user answered Peruuta to
// its question: the options window is loaded, the box cleared and the window
// stores its settings, so the check stays off after a restart until the user
// ticks the box again. `valintaruutu` is "chkTarkPvm" or "chkPvmEta".
void KytkePvmTarkistusPois(const QString& valintaruutu);
