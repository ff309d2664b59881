#pragma once
// "ALV-alarajahuojennus": the relief figures per year in "alvalara.oma";
// the relief is computed from the turnover and the tax by the year's rules
// unless the user keys it himself.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class Tietokanta;
class Tietue;

class frmALValarajahuojennus : public Lomake {
    Q_OBJECT
public:
    explicit frmALValarajahuojennus(QWidget* parent = nullptr);
    ~frmALValarajahuojennus() override;

    DataGrid* grd;
    QRadioButton* optLaske;
    QRadioButton* optKasin;
    QPushButton* cmdVerohOhje;
    QPushButton* cmdLaskuri;
    QPushButton* cmdOhjesivu;
    QPushButton* cmdOK;
    QLabel* Label1;

public slots:
    void grd_AfterColEdit(int sarake);
    void cmdOk_Click();

private:
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> dat_;
};
