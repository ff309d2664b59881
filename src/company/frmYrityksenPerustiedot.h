#pragma once
// The company's basic facts ("perus.oma") and its reference-number table
// ("viiteal.oma"). Tag: "yrityksen perustaminen" (creating a company; no
// Peruuta), "tilikaudet-ikkunasta" (from the period list) or empty (menu).
#include "platform/forms/lomake.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class DataGrid;
class Tietokanta;
class Tietue;
struct Perustiedot;
struct ViiteRivi;

class frmYrityksenPerustiedot : public Lomake {
    Q_OBJECT
public:
    explicit frmYrityksenPerustiedot(const QString& tag = QString(), QWidget* parent = nullptr);
    ~frmYrityksenPerustiedot() override;

    QLabel* lblOtsikko[20];
    QLineEdit* txtTieto[20];
    QLabel* lblMultiOtsikko[5];
    QPlainTextEdit* txtMultiTieto[5];
    QCheckBox* chkTulostaYtunnus;
    DataGrid* grdViite;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
    QPushButton* cmdPaperille;
    QPushButton* cmdLeikepoydalle;
    QPushButton* cmdIBANiksi;

    Perustiedot Tiedot() const;
    QList<ViiteRivi> Viitteet() const;

public slots:
    void cmdOK_Click();
    void cmdPaperille_Click();
    void cmdLeikepoydalle_Click();
    void cmdIBANiksi_Click();

private:
    std::unique_ptr<Tietokanta> viiteKanta_;
    std::unique_ptr<Tietue> datViite_;
};
