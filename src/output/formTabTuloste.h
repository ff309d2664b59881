#pragma once
// The text printout window: the lines of a text file in a list with a
// fixed-pitch font, across the main window. Its user fills the list
// (AlustaTabTulosteFormi), sets the caption and shows it; the font size the
// user chooses is kept in "ruutfont.oma" of the data root.
#include "platform/forms/lomake.h"

#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class Ruutuajo;
class RuutuajonKeskeytys;
class Tekstinakyma;

// "ruutfont.oma" of the data root.
QString RuutufonttiTiedosto();
// The size an answer of the font-size box gives: above 0.9 and below 20.1;
// nullopt for anything else (an empty answer too).
std::optional<double> TabTulosteenFonttikoko(const QString& vastaus);
// The stored size; 0 when none.
double TallennettuRuutufontti();

class formTabTuloste : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formTabTuloste(QWidget* parent = nullptr);

    // The lines of the listing: only those in view are read.
    Tekstinakyma* listTuloste;
    // The status line: the line of the caret and the count of lines, and
    // while a listing is written that it is ("Tulostetaan...").
    QLabel* lblTiedot;
    // Stops a listing still being written (shown only then), as Esc does.
    QPushButton* cmdKeskeyta;

    // Fills the list from the screen-listing file (AlustaTabTulosteFormi) and
    // takes the stored font size.
    void Tayta();
    // Shows a listing as its worker writes it (Ruutuajo::Seuraa), with the
    // stored font size; "Keskeytä", Esc and closing the window stop the
    // worker.
    void Seuraa(std::shared_ptr<Ruutuajo> ajo);
    // The listing is still being written.
    bool Kesken() const;

public slots:
    void mnSulje_Click();
    void mnuFontti_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fontti();
    void tilarivi();
    std::shared_ptr<Ruutuajo> ajo_;
    RuutuajonKeskeytys* keskeytys_ = nullptr;
    QString viesti_;
};

// Opens the window anew (the one open goes) with the caption (none: its
// own): over the screen-listing file, or following `ajo` as it is written.
void NaytaTabTuloste(const QString& otsikko, std::shared_ptr<Ruutuajo> ajo = nullptr);
