#pragma once
// The period list of the chosen company: its periods newest first with how
// far each is set up, opening one into the main window, the new-period
// buttons, the period tools of the menus, and the company notes.
//
// The list lives in a private in-memory database (table `Tilikaudet`)
// bound to the grid through the recordset `dataNaytaTilikaudet`; the list is
// rebuilt by unloading and showing the window again (or Lataa()).
#include "periods/tilikausiluettelo.h"

#include <QWidget>
#include <memory>

class DataGrid;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QVBoxLayout;
class Tietokanta;
class Tietue;
class muistiolaatikko;

class formYritysluettelo : public QWidget {
    Q_OBJECT
public:
    explicit formYritysluettelo(QWidget* parent = nullptr);
    ~formYritysluettelo() override;

    DataGrid* gridYritysluettelo;
    QPushButton* cmndKirjaaYritysta;
    QGroupBox* Frame1;
    QPushButton* cmndUusiYritys;
    QPushButton* cmndYhtiomuodosta;
    QPushButton* cmndLuoMuunFirmanPerusteella;
    QPushButton* cmndPikaluonti;
    QPushButton* cmdPerustiedot;
    QPushButton* cmdKatseleTilikarttoja;
    QPushButton* cmdTauko;
    QPushButton* cmdKeskitaIkkuna;
    muistiolaatikko* muistio;
    QMenuBar* valikot;

    // The recordset of the list (table Tilikaudet); nullptr with no periods.
    Tietue* dataNaytaTilikaudet() const;
    // Builds the list again.
    void Lataa();
    // The selected row's seven texts; false when no row is selected.
    bool ValittuRivi(TilikausiRivi& r) const;
    // Selects the row of a file name.
    void ValitseTiedosto(const QString& tiedosto);
    int Rivimaara() const;
    // Company name shown on every row after the basic information changed.
    void PaivitaYritysnimi(const QString& nimi);

public slots:
    void cmndKirjaaYritysta_Click();
    void gridYritysluettelo_DblClick();
    void cmndUusiYritys_Click();
    void cmndYhtiomuodosta_Click();
    void cmndLuoMuunFirmanPerusteella_Click();
    void cmndPikaluonti_Click();
    void cmdPerustiedot_Click();
    void cmdKatseleTilikarttoja_Click();
    void cmdKeskitaIkkuna_Click();
    void menuTiedostoLopeta_Click();
    void menuYritysVaihdaYritys_Click();
    void mnuPoistaTilikausi_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void luoValikot();
    void tallennaPaikka();
    void avaa(int sarake, bool napilla);
    std::unique_ptr<Tietokanta> lista_;
    std::unique_ptr<Tietue> rs_;
    int keskityslaskuri_ = 0;
    QString tag_;
};

// Shows the period list of the current company (made when not loaded,
// rebuilt when it is); the named action "formYritysluettelo".
void NaytaTilikausiluettelo();
// Registers the period windows' named actions.
void RekisteroiTilikausitoiminnot();
