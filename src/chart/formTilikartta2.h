#pragma once
// "Tilikartan muokkaus" of the model-chart phase "tka2": a model chart file
// read into the work database "~tkaedit.tmp", edited in the grid and written
// back to a chart file. Every change (a cell, an insert, a delete, a paste,
// the five-digit deletion) marks the chart changed; replacing it or closing
// the editing mode asks whether to save first, and Cancel keeps the chart.
#include "chart/tilikarttakohde.h"
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class Tietokanta;
class Tietue;

// The unsaved-changes mark of the model chart.
extern int gTilikarttaMuutettu;

class formTilikartta2 : public Tyoikkuna, public TilikarttaKohde {
    Q_OBJECT
public:
    explicit formTilikartta2(QWidget* parent = nullptr);
    ~formTilikartta2() override;

    QLabel* lablTilikausi;
    QLabel* lblRivi;
    QLineEdit* txtetsi;
    QPushButton *cmdEdellinen, *cmdSeuraava, *cmdTulosjoukko, *cmdRaportoiALV1014, *cmdTutki;
    QPushButton *cmdEtsiEdellinenALV10, *cmdEtsiSeuraavaALV10, *cmdEnd;
    DataGrid* gridTilikartta;
    QMenu* menuALVkoodit;
    QAction* menuMuokkaaLihavointi;

    Tietue& dataTilikartta() { return *rs_; }
    Tietokanta& Tietokanta_() { return *db_; }

    bool EtsiEnsimmainen(const QString& kentta, const QString& kuvio) override;
    void Lajittele(const QString& kysely) override;

public slots:
    void Form_Load();
    void menuTiedostoUusi_Click();
    void menuTiedostoKopioiWinTka_Click();
    void menuTiedostoLueMallitilikartta_Click();
    void mnuTiedostoTallenna_Click();
    void menuTiedostoTallennaDOS_Click();
    void menuTiedostoLopeta_Click();
    void menuMuokkaaLisaa_Click();
    void menuMuokkaaPoista_Click();
    void menuMuokkaaVertaa_Click();
    void mnuMuokkaaLiita_Click();
    void mnuLiitaLeikepoydaltaKolvari_Click();
    void mnuPoista5NumeroisetTilinumerot_Click();
    void cmdEdellinen_Click();
    void cmdSeuraava_Click();
    void cmdTulosjoukko_Click();
    void cmdRaportoiALV1014_Click();
    void cmdTutki_Click();

private:
    void rakennaValikot();
    void sido(const QString& kysely);
    void paivitaRivi();
    void etsi(bool seuraava);
    // The save question before the chart is replaced or closed; false: cancel.
    bool saakoKorvata();
    bool tallenna(const QString& nykyinen);
    void sarakkeenTarkistus(int sarake, const QVariant& vanha, int& peru);

    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> rs_;
    QString kysely_;
};
