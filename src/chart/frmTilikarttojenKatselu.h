#pragma once
// "Tilipuitteistojen katselu": a chart (a period database's chart in a
// read-only grid, or a chart file as a list) and a frame file as a list,
// shown before the caller takes them as the base of new books. Setting a
// path into lblTilikartta or lblRunko shows it; after the window is hidden
// the caller reads the chosen paths (empty: nothing chosen).
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class Tietokanta;
class Tietue;

class frmTilikarttojenKatselu : public Lomake {
    Q_OBJECT
public:
    explicit frmTilikarttojenKatselu(QWidget* parent = nullptr);
    ~frmTilikarttojenKatselu() override;

    QLabel* lblTilikartta;
    QLabel* lblRunko;
    QListWidget* lstTka;
    QWidget* pnlQop;
    DataGrid* grdQop;
    QListWidget* lstRunko;
    QPushButton *cmdAvaaKartta, *cmdAvaaRunko, *cmdPoistuOtaKayttoon, *cmdPoistuEiKayttoon;

    // The caller's access: set shows, the getters give the choice.
    void AsetaTilikartta(const QString& polku);
    void AsetaRunko(const QString& polku);
    QString Tilikartta() const;
    QString Runko() const;

public slots:
    void cmdAvaaKartta_Click();
    void cmdAvaaRunko_Click();
    void cmdPoistuOtaKayttoon_Click();
    void cmdPoistuEiKayttoon_Click();

private:
    void lblTilikartta_Change();
    void lblRunko_Change();
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> rs_;
};
