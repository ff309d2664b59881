#pragma once
// "Arvonlisäverokannat": the VAT rate table in a grid. formAlvPros shows the
// open period's ALVkannat (created and seeded when missing or empty) through
// the session's connection; formAlvPros2 the model chart's work copy, which
// it never seeds. Rows are written as they leave the grid; the session hears
// of every stored or deleted row, and the window reads the table again when
// another routine announces a change to it.
#include "platform/forms/lomake.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class DataGrid;
class Kirjanpitoistunto;
class QFrame;
class Tietokanta;
class Tietue;

// Cell normalising when the focus leaves the grid: a code whose number is
// not 0 becomes its whole part ("25.7" → "25"), else empty; a per cent
// becomes "########0.00" with the decimal comma.
QString AlvKoodiSolusta(const QString& teksti);
QString AlvProsenttiSolusta(const QString& teksti);

// Where the activated rate window goes when its height is under 410 twips
// (all in twips): 6960 × 6765 at top 100, beside a journal window wider
// than 6000 (at its width less 400) when the whole window fits in the main
// window's width there, else at the left edge (100).
// nullopt when the window keeps its place.
std::optional<QRectF> AlvIkkunanPalautus(double korkeus, double pvkLeveys, double paaLeveys);

class formAlvPros : public Tyoikkuna {
    Q_OBJECT
public:
    // `malli`: the model chart's work copy (formAlvPros2).
    explicit formAlvPros(bool malli = false, QWidget* parent = nullptr);
    ~formAlvPros() override;

    bool Malli() const { return malli_; }
    DataGrid* gridAlvPros = nullptr;
    QFrame* Panel3D1 = nullptr;
    Tietue* dataAlvPros() const { return rs_.get(); }

    // "&Poista": the current row at once; the cursor to the next row, or the
    // last when past the end. No row is no error; another failure is reported.
    void mnuMuokkaaPoista_Click();
    // The grid's validate: normalises the current cell.
    void gridAlvPros_Validate(int& cancel);
    // Reads the table again (another routine changed it).
    void Paivita();
    void Aktivoitu();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Ilmoita();
    void RakennaValikot();

    bool malli_ = false;
    bool ilmoittaa_ = false;
    std::unique_ptr<Tietokanta> omaDb_;
    std::unique_ptr<Tietue> rs_;
    Kirjanpitoistunto* istunto_ = nullptr;
};
