#pragma once
// "Kirjausmakrot": the entry macros of the open period in a grid, with the
// menus to copy, clear and edit them; a double click, Shift+Ctrl with a key
// or a Shift-drag onto the journal runs a macro there. Loaded minimised
// with the journal phase; the close box only minimises it.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QLabel;
class Tietue;

class formKirjausmakrot : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formKirjausmakrot(QWidget* parent = nullptr);
    ~formKirjausmakrot() override;
    QLabel* Label1;
    DataGrid* gridKirjausmakrot;
    Tietue* dataKirjausmakrot() const { return data_.get(); }
    void Paivita();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Tietue> data_;
    void ajaMakro(QChar merkki);
};

// "Lunttilista": ready-written explanations; a double click puts one into the
// journal's Selite1, a Shift-drag drops one anywhere on the journal grid.
class formKirjausluntit : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formKirjausluntit(QWidget* parent = nullptr);
    ~formKirjausluntit() override;
    DataGrid* gridLuntit;
    QLabel* lblDrag;
    Tietue* dataLuntit() const { return data_.get(); }
    void Paivita();
    // The caption while a text is dragged: the caption + " [text]".
    void AsetaRaahattava(const QString& teksti);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Tietue> data_;
    QString otsikko_;
};

// The macro key action of the journal grid ("AjaKirjausmakroNappaimella",
// "shift+ctrl+A") and the copy-to-favourites action.
void RekisteroiKirjaustyokalut();
