#pragma once
// The tax-account window: the statement of the company's tax account with
// its closing balance and the balance on a day, the VAT per journal, the
// employer payments per run, and the two tables the user keeps (own payments
// and the tax administration's charges), each with its outputs. The window
// reads the routines' results; the build is VerotiliDb_Alusta.
#include "platform/forms/lomake.h"
#include "taxaccount/verotililaskelma.h"

#include <memory>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SSPanel;
class Tietokanta;
class Tietue;

class frmVerotili : public Lomake {
    Q_OBJECT
public:
    explicit frmVerotili(QWidget* parent = nullptr);
    ~frmVerotili() override;

    // Restores the settings, fills the defaults and builds the statement.
    // False when the company has no business identity code (told, nothing opened).
    bool Form_Load();

    QLineEdit* txtAlkupaiva;
    QLineEdit* txtKPkansio;
    QLineEdit* txtPLkansio;
    QPushButton* cmdSelaaKPkansio;
    QPushButton* cmdSelaaPLkansio;
    QRadioButton* optAlvKuukausi;
    QRadioButton* optAlvNeljannesvuosi;
    QRadioButton* optAlvVuosi;
    QRadioButton* optTasKuukausi;
    QRadioButton* optTasNeljannesvuosi;
    QPushButton* cmdPaivita;
    DataGrid* grd;
    DataGrid* grdAlv;
    DataGrid* grdTas;
    DataGrid* grdItseMaksetut;
    DataGrid* grdVerohallinnonMaaraamat;
    SSPanel* pnlLoppusaldo;
    QLineEdit* txtSaldoPaiva;
    SSPanel* pnlPaivaSaldo;
    QPushButton* cmdMaksulappu;
    QPushButton* cmdSulje;

    QString TietokannanPolku() const { return polku_; }
    QString AsetustenPolku() const { return asetukset_; }

public slots:
    void cmdPaivita_Click();
    void cmdSulje_Click();
    // The close box and Esc: as Sulje, a refused row keeps the window open.
    void reject() override;
    void cmdMaksulappu_Click();

private:
    // Builds the statement and shows it; false when a folder was refused
    // (the statement is then not bound to the grids).
    bool Paivita();
    void Sido();
    void Irrota();
    VerotiliSyotteet Syotteet() const;
    void Tulosteet(QWidget* isanta, class QGridLayout* asettelu, int rivi, int taulu);

    QString polku_, asetukset_;
    std::unique_ptr<Tietokanta> vt_;
    std::unique_ptr<Tietue> dat_, datAlv_, datTas_, datItseMaksetut_, datVerohallinnonMaaraamat_;
};
