#pragma once
// "Raportointi - SQLTilasto": the company's stored queries, each with a
// title, its SQL, up to three questions whose answers go into the text, and
// what becomes of the answers. A query runs against the open period on a
// read-only connection; the result shows in the grid with the sums of its
// number columns under it, and goes to the clipboard, a CSV or spreadsheet
// file, or the e-mail address lists.
#include "platform/forms/lomake.h"
#include "platform/db/lukukysely.h"

#include <array>
#include <memory>
#include <vector>

class DataGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Tietokanta;
class Tietue;

class frmSQLtilasto : public Lomake {
    Q_OBJECT
public:
    // `tietokanta`: the database the queries run against (the open period).
    explicit frmSQLtilasto(const QString& tietokanta, QWidget* parent = nullptr);
    ~frmSQLtilasto() override;

    QComboBox* cboKysely = nullptr;
    QLineEdit* txtOtsikko = nullptr;
    QPlainTextEdit* txtKysely = nullptr;
    std::array<QLabel*, 3> lblKysymys{};
    std::array<QLineEdit*, 3> txtKysymys{};
    std::array<QLineEdit*, 3> txtVastaus{};
    QGroupBox* fraVastaukset = nullptr;
    QRadioButton* optTallenna = nullptr;
    QRadioButton* optSijoita = nullptr;
    QRadioButton* optSailyta = nullptr;
    QCheckBox* chkKorvaaPuolilainausmerkitHeittomerkeilla = nullptr;
    QPushButton* cmdKorvaaPuolilainausmerkitHeittomerkeilla = nullptr;
    QComboBox* lstFonttiKoko = nullptr;
    QLabel* lblFonttiKoko = nullptr;
    QLabel* lblOhje = nullptr;
    DataGrid* grid = nullptr;
    std::vector<QLabel*> pnlSaranSumma;
    QPushButton* cmdSuorita = nullptr;
    QPushButton* cmdTallenna = nullptr;
    QPushButton* cmdLue = nullptr;
    QPushButton* cmdPoistu = nullptr;
    QPushButton* cmdKentatMuistioon = nullptr;
    // Shown while a query runs: stops it (as Esc and closing the window do).
    QPushButton* cmdKeskeyta = nullptr;
    QLabel* lblAjossa = nullptr;
    QAction* mnuNaytaMaaritykset = nullptr;
    std::array<QAction*, 20> mnuOmaTuloste{};
    std::array<QAction*, 20> mnuOmaLomakeSQL1{};

    // The query number (the list's index).
    int Kysely() const;
    const KyselynTulos& Tulos() const { return tulos_; }
    Tietue* TulosRs() const { return rs_.get(); }
    // Opened to run query n at once in end-user mode (the journal window's ready queries).
    void AjaNumerolla(int n);

public slots:
    void cboKysely_Click();
    void cmdSuorita_Click();
    void TallennaSQLLomake();
    void LueSQLLomake();
    void mnuNaytaMaaritykset_Click();
    void mnuCsvtiedostoksi_Click();
    void mnuVieExceliin_Click();
    void mnuKopioiLeikepoydalle_Click();
    void mnuLeikepoydalleSummineen_Click();
    void mnuLaskeSarakeSummat_Click();
    void mnuKopioiSposti_Click(int index);
    void mnuLista_Click(int index);
    // Edits and prints custom column report k (1..20) of the current query.
    void mnuOmaTuloste_Click(int k);
    // The custom form names of the current query as the captions of its twenty entries.
    void LueOmaLomakeValikot();
    // Opens custom form k (1..20) of the current query on the current result row.
    void mnuOmaLomakeSQL1_Click(int k);
    void cmdKentatMuistioon_Click();
    void PaivitaSarakkeidenSummaluukkujenSijainti();
    // Stops the query that runs (nothing when none does).
    void cmdKeskeyta_Click();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void tila(bool yllapito);
    void summaluukut();
    QString tietokanta_;
    int toiminto_ = 0;   // the number the window was opened to run
    bool lataa_ = false;
    bool tallentaa_ = false;
    // While a query runs the window keeps painting and answers only the stop
    // button, Esc and its close box; the rest of it is disabled.
    bool ajossa_ = false;
    bool keskeyta_ = false;
    bool suljeAjonJalkeen_ = false;
    KyselynTulos ajaKysely(const QString& sql);
    KyselynTulos tulos_;
    std::unique_ptr<Tietokanta> muisti_;
    std::unique_ptr<Tietue> rs_;
};
