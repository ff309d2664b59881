#pragma once
// "Tilin tapahtumat": the open journal's rows of one account with the
// cumulative balance after each, the totals in the caption, and a jump to the
// journal row on a double-click. Built anew at each opening; it takes no edits.
#include "ledger/tilintapahtumat.h"
#include "ledger/tilintapahtumattulosteet.h"
#include "platform/forms/lomake.h"
#include "printouts/pvksarakkeet.h"

class QTableView;

#include <memory>

class formTilinTapahtumat : public Tyoikkuna {
    Q_OBJECT
public:
    formTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili, const PvkSarakkeet& s,
                        QWidget* parent = nullptr);

    QTableView* gridTapahtumat = nullptr;
    const TilinTapahtumat& Tapahtumat() const { return *tapahtumat_; }

    // The rows' file ("" when it could not be made).
    QString TapahtumatiedostonPolku() const { return tiedosto_ ? tiedosto_->Polku() : QString(); }

    // The window's columns for its printouts.
    TilinTapSarakkeet Sarakkeet() const { return sarakkeet_; }

public slots:
    // Moves the journal window to the row and gives it the focus.
    void gridTapahtumat_DblClick(int rivi);

private:
    // Rows the window shows when it opens.
    static constexpr int kNakyvatRivit = 20;
    // Opens as wide as the visible columns and the caption with its totals
    // need, kNakyvatRivit rows high, never larger than the screen holds.
    void AsetaAvauskoko();

    Kirjanpitoistunto& istunto_;
    // Shared with the writer of the rows' file, which may still run.
    std::shared_ptr<TilinTapahtumat> tapahtumat_ = std::make_shared<TilinTapahtumat>();
    TilinTapSarakkeet sarakkeet_;
    // The rows' file in the company folder, removed when the window goes.
    std::unique_ptr<Tapahtumatiedosto> tiedosto_;
};
