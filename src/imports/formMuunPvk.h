#pragma once
// "Muun päiväkirjan yhdistäminen": a fixed-width journal file, its field
// layout (start and length of each of the eleven fields), a test view of
// its first four lines, named layouts ("mu_" + name + ".oma") and the import.
#include "platform/forms/lomake.h"

#include "imports/muunpvk.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class formMuunPvk : public Lomake {
    Q_OBJECT
public:
    explicit formMuunPvk(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* textTiedosto;
    QPushButton* cmdSelaa;
    QLabel* lblKentta;
    QLabel* lblMerkista;
    QLabel* lblMerkkia;
    QLabel* Label2[kPvkKenttia];
    QLineEdit* textMerkista[kPvkKenttia];
    QLineEdit* textMerkkia[kPvkKenttia];
    QLabel* lblTieto[4][kPvkKenttia];  // lblTieto, lblTieto2, lblTieto3, lblTieto4
    QCheckBox* chkMuunna;
    QCheckBox* chkMuunnaUTF8;
    QPushButton* cmdTestaa;
    QPushButton* cmdTallennaMaarittely;
    QPushButton* cmdLueMaarittely;
    QLabel* lblMaarittely;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

    // The layout of the boxes and check boxes.
    MuunPvkAsettelu Asettelu() const;

public slots:
    void cmdSelaa_Click();
    void cmdTestaa_Click();
    void cmdOk_Click();
    void cmdTallennaMaarittely_Click();
    void cmdLueMaarittely_Click();
    void cmdPeruuta_Click();
    void testaa();

private:
    bool tiedostoLoytyy();
};
