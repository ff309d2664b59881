#pragma once
// "Omalomaketulostin": edits a custom form of a stored query (the template,
// font, margin, rounding, sheet and printer settings) and prints its cards,
// one per row of the query's result.
#include "platform/forms/lomake.h"
#include "platform/db/lukukysely.h"
#include "queries/sql/omalomake.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmOmalomake : public Lomake {
    Q_OBJECT
public:
    // `rivi`: the row current in the query window; `tunnus`: "sql<n>-<k>".
    frmOmalomake(const KyselynTulos& tulos, int rivi, const QString& tunnus, QWidget* parent = nullptr);

    QLabel* lblTiedosto = nullptr;
    QLineEdit* txtOtsikko = nullptr;
    QPlainTextEdit* txtLomsov = nullptr;
    QLineEdit* txtFonttikoko = nullptr;
    QLineEdit* txtVasMarg = nullptr;
    QCheckBox* chkLukitse = nullptr;
    QRadioButton* opt2Desim = nullptr;
    QRadioButton* optAlaPyorista = nullptr;
    QRadioButton* optTasavalinen = nullptr;
    QRadioButton* optSuhteutettu = nullptr;
    QRadioButton* optYksiPerArkkiTauko = nullptr;
    QRadioButton* OptTayteen = nullptr;
    QRadioButton* optMontaArkille = nullptr;
    QRadioButton* optYksiPerArkki = nullptr;
    QRadioButton* optOletustulostin = nullptr;
    QRadioButton* optTulostin = nullptr;
    QComboBox* cboTulostin = nullptr;
    QListWidget* lstKentat = nullptr;
    std::array<QPushButton*, 4> cmdTulosta{};
    QPushButton* cmdLisaaKaikki = nullptr;
    QPushButton* cmdLisaaYksi = nullptr;
    QPushButton* cmdTallenna = nullptr;
    QPushButton* cmdPoistu = nullptr;

    // The settings as the window shows them.
    OmalomakeAsetukset Asetukset() const;
    QString Tiedosto() const;

public slots:
    void cmdTulosta_Click(int index);
    void cmdLisaaKaikki_Click();
    void cmdLisaaYksi_Click();
    void me_tallennaformi();
    void chkLukitse_Click();
    void me_Lukitse(bool lukitse);

private:
    void valmistele();
    void fontti();
    KyselynTulos tulos_;
    int rivi_ = 0;
    bool valmistellaan_ = false;   // the lock's handling waits while the window is prepared
};
