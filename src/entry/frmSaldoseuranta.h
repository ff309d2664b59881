#pragma once
// The balance follow-up window "Saldoseuranta": the user's account list of
// "saldseur.oma" with each account's name and closing balance.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QFrame;
class Tietokanta;
class Tietue;

class frmSaldoseuranta : public Tyoikkuna {
    Q_OBJECT
public:
    explicit frmSaldoseuranta(QWidget* parent = nullptr);
    ~frmSaldoseuranta() override;
    QFrame* pnl;
    DataGrid* grdSaldoseuranta;
    Tietue* datSaldoseuranta() const { return rs_.get(); }
    QString Lahde() const { return lahde_; }

    // Opens the file, binds the grid, refreshes and shows the window.
    void Alusta();
    // Writes names and balances and shows them.
    void Paivita();
    void LisaaEteen();
    void PoistaRivi();
    void KopioiLeikepoydalle();
    void LiitaLeikepoydalta();
    void Lajittele(int sarake);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void sido(const QString& lahde);
    void muotoile();
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> rs_;
    QString lahde_;
};

void AlustaSaldoseuranta();
void PaivitaSaldoseuranta();
