#pragma once
// The scripted keyer of the journal window tests: plays key strings in the
// key sender's notation ("1.12.2026{TAB}", "{ENTER 2}", "+{TAB}") as key
// events into the focused widget (the grid's cell editor while one is open),
// one key at a time, each handled before the next. Checks that the open
// journal's month columns equal a recompute from its rows.
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/nappainlahetys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

class Nappailija {
public:
    explicit Nappailija(DataGrid* grid) : grid_(grid) {}

    void operator()(const QString& jono)
    {
        bool ok = false;
        const QList<Nappain> nappaimet = JasennaNappainjono(jono, &ok);
        ASSERT_TRUE(ok) << jono.toStdString();
        for (const Nappain& n : nappaimet) {
            QWidget* kohde = grid_->Editori() ? static_cast<QWidget*>(grid_->Editori()) : grid_;
            QKeyEvent alas(QEvent::KeyPress, n.koodi, n.muuntimet, n.teksti);
            QApplication::sendEvent(kohde, &alas);
            kohde = grid_->Editori() ? static_cast<QWidget*>(grid_->Editori()) : grid_;
            QKeyEvent ylos(QEvent::KeyRelease, n.koodi, n.muuntimet, n.teksti);
            QApplication::sendEvent(kohde, &ylos);
        }
    }

private:
    DataGrid* grid_;
};

// A real click on a cell of the grid, brought into view first.
inline void NapsautaSolua(DataGrid* grid, int rivi, int sarake)
{
    grid->scrollTo(grid->model()->index(rivi, sarake));
    const QRect solu = grid->visualRect(grid->model()->index(rivi, sarake));
    ASSERT_FALSE(solu.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, solu.center());
}

// The open journal's month columns against the sums of its rows, per account
// and side, in cents.
inline void TarkistaKuukausisaldot(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const QString taulu = Lainaa(istunto.PvkTaulu());
    for (const auto& [kentta, puoli] : {std::pair{istunto.DebetKentta(), QStringLiteral("Debet")},
                                        std::pair{istunto.KreditKentta(), QStringLiteral("Kredit")}}) {
        const auto rivit = db.Rivit(
            QStringLiteral("SELECT k.Tilinumero, ROUND(IFNULL(k.%1, 0) * 100), "
                           "(SELECT ROUND(IFNULL(SUM(ROUND(IFNULL(p.Summa, 0) * 100)), 0)) FROM %2 p "
                           "WHERE TRIM(p.%3) = TRIM(k.Tilinumero)) FROM Tilikartta k")
                .arg(Lainaa(kentta), taulu, puoli));
        for (const QVariantList& r : rivit)
            EXPECT_EQ(r.value(1).toLongLong(), r.value(2).toLongLong())
                << puoli.toStdString() << " " << r.value(0).toString().toStdString();
    }
}
