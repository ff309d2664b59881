#pragma once
// "Kopioi tilikausi ja muunna tilinumerot": the paths of the copy, the
// conversion table and the model chart, and which chart the copy gets.
#include "periods/tilinumeromuunnos.h"
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

class frmKolvariKopioiTilikausi : public Lomake {
    Q_OBJECT
public:
    explicit frmKolvariKopioiTilikausi(QWidget* parent = nullptr);

    QLineEdit* txtAlkuperainen;
    QLineEdit* txtUusi;
    QLineEdit* txtMuunnosCSV;
    QLineEdit* txtTilikartta;
    QRadioButton* optSailytaVanhaTilikartta;
    QRadioButton* optTilikartaksiYhdistelma;
    QRadioButton* optTilikartaksiQZ;
    QRadioButton* optTilikartaksiCSV;
    QRadioButton* optKaytaQZtilinnimia;
    QRadioButton* optSailytaTilinNimet;
    QCheckBox* chkTallennaTaydennettyCSV;
    QPushButton* cmdMuunna;
    QPushButton* cmdPoistu;
    QString lblAction;

    MuunnosAsetukset Asetukset() const;

public slots:
    void cmdMuunna_Click();
};
