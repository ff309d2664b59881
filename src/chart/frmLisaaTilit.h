#pragma once
// The two bulk account import windows of the company list: the accounts
// and VAT rates to add from an account-addition database
// (frmLisaaTilitTietokannasta, "Lisää tilejä tietokannasta") or from two
// CSV files (frmLisaaTilitCsvToQop, "Lisää tilejä csv-tiedostosta"), the
// target period databases, and "&Aloita !", which runs the bulk run of
// tilienlisays and unloads the window.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tietokanta;
class Tietue;
struct Lisayskohde;

// The target choice both windows share.
class TilienLisaysIkkuna : public Lomake {
    Q_OBJECT
public:
    TilienLisaysIkkuna(const QString& nimi, const QString& otsikko, const QString& asetukset, QWidget* parent);

    QRadioButton *optYhteen, *optKaikkiin, *optTeksti;
    QLineEdit *txtYhteenQop, *txtKaikkiinHakemisto, *txtTekstiHakemisto, *txtTekstiTeksti;
    QPushButton *cmdSelaaYhteenQop, *cmdSelaaKaikkiin, *cmdSelaaTeksti, *cmdAloita, *cmdPeruuta;

public slots:
    virtual void cmdAloita_Click() = 0;

protected:
    // Steps 1-3 of the load: caption, saved values, folder defaults.
    void lataaAsetukset();
    QWidget* kohdeKehys();
    Lisayskohde kohde() const;
    // The window's state file, named by the constructor, in the per-user
    // folder of whoever runs the window: the folders and databases one user
    // chose are not what another user's window opens with and his run then
    // writes into (a file of that name at the data root's top is not read).
    QString asetukset_;
};

class frmLisaaTilitTietokannasta : public TilienLisaysIkkuna {
    Q_OBJECT
public:
    explicit frmLisaaTilitTietokannasta(QWidget* parent = nullptr);
    ~frmLisaaTilitTietokannasta() override;

    QLineEdit* txtDb;
    QPushButton *cmdAvaaDb, *cmdLuoDb, *cmdTallennaDb;
    DataGrid *grdTilit, *grdAlv;
    QPushButton *cmdEteenTili, *cmdPoistaTili, *cmdKopioiTili, *cmdLiitaTili;
    QPushButton *cmdEteenAlv, *cmdPoistaAlv, *cmdKopioiAlv, *cmdLiitaAlv;
    // The source shown in the grids ("" none) and whether it is read only.
    QString NaytettyLahde() const { return lahde_; }
    bool VainLuku() const { return vainLuku_; }

public slots:
    void cmdAloita_Click() override;
    void cmdAvaaDb_Click();
    void cmdLuoDb_Click();
    void cmdTallennaDb_Click();
    void txtDb_Change();
    void Poista(DataGrid* grid);

private:
    void rakennaRuudukko(DataGrid*& grid, const QString& nimi, QPushButton*& eteen, QPushButton*& poista,
                         QPushButton*& kopioi, QPushButton*& liita, class QBoxLayout* asettelu);
    void sulje();
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> datTilit, datAlv;
    QString lahde_;
    bool vainLuku_ = false;
};

class frmLisaaTilitCsvToQop : public TilienLisaysIkkuna {
    Q_OBJECT
public:
    explicit frmLisaaTilitCsvToQop(QWidget* parent = nullptr);
    QLineEdit *txtCsv, *txtCsvAlvKannat;
    QPushButton *cmdSelaaCsv, *cmdSelaaCsvAlvKannat;

public slots:
    void cmdAloita_Click() override;
};
