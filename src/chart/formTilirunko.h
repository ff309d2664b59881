#pragma once
// "Tilinpäätösrungon muokkaus": the statement frame as a four-column table
// edited cell by cell, with the commands to insert, delete, copy, paste and
// clear rows, to open, save and print frame files and to check the frame
// against the chart.
//
// formTilirunko edits the period's frame (work phases "tpr", "tka" and, minimised,
// "pvk"); formTilirunko2 the model frame (phase "tka2"). Both are thin views
// over their frame object (tilirunko.h): the routines read the object, not
// the window. The shell registers them under these names and places them.
#include "platform/forms/lomake.h"

#include <QTableView>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Tilirunko;

// The frame grid: Tab, Shift+Tab and Enter move from cell to cell.
class RunkoGrid : public QTableView {
    Q_OBJECT
public:
    explicit RunkoGrid(QWidget* parent = nullptr);
    // Writes a cell still being edited into the rows.
    void TallennaKesken();

signals:
    void fokusSaatu();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

class TilirunkoIkkuna : public Tyoikkuna {
    Q_OBJECT
public:
    TilirunkoIkkuna(Tilirunko& runko, bool malli, QWidget* parent);
    ~TilirunkoIkkuna() override;

    QLabel* lablTilirunko;
    QLabel* lablTiedostonNimi;
    RunkoGrid* gridTilirunko;
    QAction* menuMuokkaaLihavointi;

    Tilirunko& runko() { return runko_; }
    // The save question before an action: the action line, Yes/No/Cancel.
    // False when the action is to stop (Cancel, or Yes and the save failed).
    bool KysyTallennus(const QString& toimenpide);

public slots:
    void menuTiedostoAvaa_Click();
    void menuTiedostoTallenna_Click();
    void menuTiedostoTallennaNimella_Click();
    void menuTulRunko_Click();
    void menuMuokkaaLisaa_Click();
    void menuMuokkaaPoista_Click();
    void mnuMuokkaaKopioi_Click();
    void mnuMuokkaaLiita_Click();
    void mnuMuokkaaTyhjenna_Click();
    void menuMuokkaaRistiintarkistus_Click();
    void menuMuokkaaLihavointi_Click();

protected:
    void rakennaTiedostoJaMuokkaa(bool lopetus);
    bool tallenna(QString polku);
    void gridFokus();

    Tilirunko& runko_;
    bool malli_;
    QMenu* menuTiedosto_ = nullptr;
};

class formTilirunko : public TilirunkoIkkuna {
    Q_OBJECT
public:
    explicit formTilirunko(QWidget* parent = nullptr);

    QPushButton* cmndJatka;
    QAction* menuJatka;
    QMenu* menuTyovaihe;
    QAction* menuIkkunaSuositus;

    // Continue mode of the new-period wizard: "Jatka!" shown, work phases hidden.
    void AsetaJatkotila(bool paalla);

public slots:
    void Form_Load();
    void menuJatka_Click();
    void menuTiedostoLopeta_Click();
    // A work-phase item: "oma", "tpr", "tka", "ava" or "pvk".
    void Tyovaihe(const QString& vaihe);
    void menuYritysVaihdaTilikausi_Click();
    void menuYritysVaihda_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
};

// Registers the frame routines that lower layers' menus reach by name
// ("KaannaTilirunkoTaseEnsin", "RistiintarkistaKarttaJaRunko",
// "RistiintarkistaKarttaJaRunko2", "HyppaaTilirunkoon", "PalautaLyhytRunko").
// The shell calls it at start-up.
void RekisteroiTilirungonToiminnot();
