#pragma once
// "Tilikartan muokkaus": the chart of the open period in an editable grid,
// the working window of work phase "tka". Rows are stored as the grid leaves
// them; the window checks each edited cell, adds and deletes accounts, finds
// duplicate numbers, writes VAT codes from its menu, and replaces the chart
// from a model chart file, another period or nothing.
#include "chart/tilikarttakohde.h"
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class Kirjanpitoistunto;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Tietue;
struct Muutos;

class formTilikartta : public Tyoikkuna, public TilikarttaKohde {
    Q_OBJECT
public:
    explicit formTilikartta(Kirjanpitoistunto& istunto, QWidget* parent = nullptr);
    formTilikartta();
    ~formTilikartta() override;

    QLabel* lablTilikausi;
    QLabel* Label1;
    QPushButton* cmndJatka;
    QPushButton* cmndVinkkiTaseErittelyyn;
    QPushButton* cmdEtsiEdellinenALV10;
    QPushButton* cmdEtsiSeuraavaALV10;
    QPushButton* cmdEnd;
    DataGrid* gridTilikartta;
    QMenu* menuALVkoodit;
    QAction* menuMuokkaaLihavointi;
    QAction* menuJatka;

    Tietue& dataTilikartta() { return *rs_; }
    QString RecordSource() const { return kysely_; }
    // Continue mode of the new-period wizard: "Jatka!" shown, work phases hidden.
    void AsetaJatkotila(bool paalla);

    bool EtsiEnsimmainen(const QString& kentta, const QString& kuvio) override;
    void Lajittele(const QString& kysely) override;

public slots:
    void Form_Load();
    void menuMuokkaaLisaa_Click();
    void menuMuokkaaPoista_Click();
    void menuMuokkaaVertaa_Click();
    void menuMuokkaaLihavointi_Click();
    void menuMuokkaaEtsi_Click();
    void menuMuokkaaLajittele_Click();
    void menuTiedostoUusi_Click();
    void menuTiedostoKopioiWinTka_Click();
    void menuTiedostoLueMallitilikartta_Click();
    void menuTiedostoTallennaDOS_Click();
    void menuTiedTulPaperille_Click();
    void menuTiedTulLeikeTab_Click();
    void mnuEtsiSeuraavaALV10_Click();
    void mnuEtsiEdellinenALV10_Click();
    void mnuKopioiLeikepALV10_Click();
    void mnuMuokkaaLiita_Click();
    void mnuLiitaLeikepoydaltaKolvari_Click();
    void menuJatka_Click();
    void cmndVinkkiTaseErittelyyn_Click();
    void EiOle();

private:
    void rakennaValikot();
    void sido(const QString& kysely, bool uusiRivi);
    void sarakkeenTarkistus(int sarake, const QVariant& vanha, int& peru);
    void nappain(int& koodi, int vaihto);
    void kirjoitaAlvKoodi(const QString& koodi);
    void muuttui(const Muutos& m);
    void etsi10(bool seuraava);
    bool korvataanko(const QString& kysymys);

    Kirjanpitoistunto& istunto_;
    std::unique_ptr<Tietue> rs_;
    QString kysely_;
    bool ladattu_ = false;
};

// "Vinkki tase-erittelyn määrittelyyn": the six lines on the balance-sheet breakdown modes.
class formVinkkiTaseErittelyyn : public Lomake {
    Q_OBJECT
public:
    explicit formVinkkiTaseErittelyyn(QWidget* parent = nullptr);
};
void NaytaVinkkiTaseErittelyyn();

// The recommended layout of the chart phase: the VAT rate window and the
// frame window on the right half, the chart on the left.
void TkaIkkunatSuositusasetelmaan();
