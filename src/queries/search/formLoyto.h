#pragma once
// "Haun tulokset": the rows a search found, from the search file, in a
// paged grid that looks like the journal grid. A double-click moves the
// journal window to the row; the window prints and copies its rows. The
// grid takes no edits: the rows are a copy, and an edit here would pass by
// the journal window's checks and balance upkeep.
#include "platform/forms/lomake.h"
#include "platform/system/valiaikaistiedosto.h"
#include "printouts/pvksarakkeet.h"
#include "queries/search/haku.h"
#include "queries/search/loytotulosteet.h"

#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class Tietokanta;
class Tietue;

class formLoyto : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formLoyto(QWidget* parent = nullptr);
    ~formLoyto() override;

    // Takes the search run's own file and shows its rows; `kuvaus` describes
    // the search for the printouts. With no row the caption is "Ei löydetty"
    // (or the window's caption with `eiLoydetty` appended when that is given),
    // else the count and total, or `otsikkolisa` after the window's caption.
    // The window keeps the file by its name while it shows it; a new result
    // shown here removes the previous one, and when the window closes the
    // file stays, given up (the next search removes it).
    void NaytaTulos(OmaValiaikainen tiedosto, const LoydonKuvaus& kuvaus, const QString& otsikkolisa = QString(),
                    const QString& eiLoydetty = QString());

    // Runs a planned search on a worker thread of its own while the window
    // shows which journal it reads and how many rows it has gone through and
    // found; "&Keskeytä" or Esc stops it, and so does closing the window.
    // Done, the rows are shown as by NaytaTulos; stopped, none are shown, the
    // window says so and the run's file is removed; failed, the failure is
    // reported (step `vaihe` of routine `rutiini`), the file removed and the
    // window closed.
    void AloitaHaku(Hakusuunnitelma suunnitelma, OmaValiaikainen tiedosto, const LoydonKuvaus& kuvaus, long vaihe,
                    const QString& rutiini);
    bool Haussa() const { return haku_ != nullptr; }

    // Closes the search file (before a search makes its own).
    void Vapauta();
    // The file of the rows shown; "" before any.
    const QString& HakutiedostonPolku() const { return tiedosto_.Polku(); }

    DataGrid* gridLoyto = nullptr;
    QLabel* lblHaku = nullptr;
    QPushButton* cmdKeskeyta = nullptr;
    Tietue* Tulos() const { return rs_.get(); }
    Tietokanta* Hakutiedosto() const { return db_.get(); }

public slots:
    void gridLoyto_DblClick();
    void menuTulostaPaperi_Click();
    void menuTulostaLeikeTab_Click();
    void cmdKeskeyta_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Hakuajo;
    void valikot();
    void hakuEtenee();
    void hakuLoppui(bool kokonaan);
    void lopetaHaku();
    std::unique_ptr<Hakuajo> haku_;
    OmaValiaikainen tiedosto_;
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> rs_;
    PvkSarakkeet sarakkeet_{};
    LoydonKuvaus kuvaus_;
};
