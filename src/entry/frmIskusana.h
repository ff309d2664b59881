#pragma once
// "Iskusanat tilinumeron etsimiseksi": the company's account keywords in a
// grid (rows stored as they are edited), copied to and pasted from the
// clipboard, and printed.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QPushButton;
class Tietue;

class frmIskusana : public Lomake {
    Q_OBJECT
public:
    explicit frmIskusana(QWidget* parent = nullptr);
    ~frmIskusana() override;
    DataGrid* grdIskusana;
    QPushButton *cmdLeikepoydalta, *cmdLeikepoydalle, *cmdPaperille, *cmdSulje;
    Tietue* datIskusana() const { return datIskusana_.get(); }

private:
    std::unique_ptr<Tietue> datIskusana_;
};
