#pragma once
// "Tilinavaus": the opening balances of the open period keyed account by
// account in a grid over the chart, with the debit and credit totals and
// their difference beside it. Only the two amount columns take the cursor;
// "*" in an amount cell makes the row absorb the whole difference. The
// imports, the balance file and the printouts are reached from its menus.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class Kirjanpitoistunto;
class QAction;
class QLabel;
class QPushButton;
class Tietue;
struct Muutos;

class formTilinavaus : public Tyoikkuna {
    Q_OBJECT
public:
    formTilinavaus();
    explicit formTilinavaus(Kirjanpitoistunto& istunto, QWidget* parent = nullptr);
    ~formTilinavaus() override;

    // Recomputes the totals and shows them in the three panels.
    void PaivitaDKyhteensa();

    DataGrid* gridTilinavaus;
    QLabel* lablTilikausi;
    QLabel* panlDebetYht;
    QLabel* panlKreditYht;
    QLabel* panlDKero;
    QPushButton* cmndJatka;
    QAction* menuJatka;
    QAction* menuMuokkaaLihavointi;

public slots:
    void menuJatka_Click();
    void menuMuokkaaLihavointi_Click();
    void mnuTilikohtainenTase_Click();

private:
    void sido();
    void rakennaValikot();
    void nappain(int& koodi, int vaihto);
    void ennenPaivitysta(int sarake, const QVariant& vanha, int& peru);
    void muuttui(const Muutos& m);

    Kirjanpitoistunto& istunto_;
    std::unique_ptr<Tietue> rs_;
    bool omaKirjoitus_ = false;
};

// The opening-balance routines and the account check by name.
void RekisteroiTilinavaus();
