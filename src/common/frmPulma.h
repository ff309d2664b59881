#pragma once
// The problem dialog of the error logger: the problem text with its hints,
// the stage text and the help query, with buttons to print or copy the
// report, search the web help, install the update package, get remote
// support or end the program at once. It is loaded on the first report and
// then only hidden and shown again.
#include "platform/forms/lomake.h"

#include <functional>

class QLabel;
class QPushButton;

class frmPulma : public Lomake {
    Q_OBJECT
public:
    explicit frmPulma(QWidget* parent = nullptr);

    QLabel* lblPulma = nullptr;    // problem text and hints
    QLabel* lblVaihe = nullptr;    // stage text
    QLabel* lblurl = nullptr;      // help query
    QLabel* lblAppPath = nullptr;  // data root and working folder
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTulosta = nullptr;
    QPushButton* cmdLeikepoydalle = nullptr;
    QPushButton* cmdNettineuvot = nullptr;
    QPushButton* cmdAsenna6 = nullptr;
    QPushButton* cmdRizaziv = nullptr;
    QPushButton* cmdLopeta = nullptr;

    // True after cmdLopeta: the report on screen is not logged.
    bool Lopetettiin() const { return lopetettiin_; }
    void AloitaRaportti() { lopetettiin_ = false; }

    // The report as the clipboard gets it.
    QString LeikepoydanTeksti() const;
    // The report as it is printed (the problem label follows as a second item).
    QString TulosteenTeksti() const;

public slots:
    void cmdOK_Click();
    void cmdTulosta_Click();
    void cmdLeikepoydalle_Click();
    void cmdNettineuvot_Click();
    void cmdAsenna6_Click();
    void cmdRizaziv_Click();
    void cmdLopeta_Click();

private:
    bool lopetettiin_ = false;
};

// Shows frmPulma for a report. The default shows it modally and waits; a
// test installs its own, which gets the loaded dialog with its texts and
// "presses" its buttons before it returns (the dialog counts as closed then).
// Returns the previous one; an empty function restores the default.
using PulmaIkkunanNayttaja = std::function<void(frmPulma&)>;
PulmaIkkunanNayttaja AsetaPulmaIkkunanNayttaja(PulmaIkkunanNayttaja nayttaja);

// What cmdLopeta does after hiding the dialog: by default ends the program at
// once, without the exit routine. Tests install their own. Returns the previous.
using OhjelmanLopetus = std::function<void()>;
OhjelmanLopetus AsetaOhjelmanLopetus(OhjelmanLopetus lopetus);
