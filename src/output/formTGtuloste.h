#pragma once
// "TrueGridTuloste": a bare grid window across the main window, which the
// statements bind to a table of their own and show (Sido).
#include "platform/db/tietue.h"
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;

class formTGtuloste : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formTGtuloste(QWidget* parent = nullptr);
    ~formTGtuloste() override;

    // The recordset shown (the data control's); lives with the window.
    std::unique_ptr<Tietue> dataTuloste;
    DataGrid* gridTuloste = nullptr;

    void Sido(std::unique_ptr<Tietue> rs);

public slots:
    void gridTuloste_MouseUp();

protected:
    void resizeEvent(QResizeEvent* e) override;
};
