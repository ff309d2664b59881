#pragma once
// "Tuo viitesuoritukset (KTL) päiväkirjaan": the file, the booking choices
// and filters of a reference-payment import ("ktl-tuo.oma"), the import,
// the listing of a file's accounts and ids, and the file in the viewer.
#include "platform/forms/lomake.h"

#include "imports/ktl.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKtl : public Lomake {
    Q_OBJECT
public:
    // A path given by the opener wins over the saved one.
    explicit frmKtl(const QString& polku = QString(), QWidget* parent = nullptr);
    ~frmKtl() override;

    QLineEdit* txtKtlTd;
    QPushButton* cmdValitseTiedosto;
    QLineEdit* txttositelaji;
    QLineEdit* txtkustannuspaikka;
    QLineEdit* txtTuottotili;
    QRadioButton* optPankkitili;
    QRadioButton* optValitili;
    QLineEdit* txtValitili;
    QRadioButton* optKirjauspv;
    QRadioButton* optMaksuPv;
    QRadioButton* optYhteinenTosno;
    QRadioButton* optOmaTosno;
    QRadioButton* opt7bit;
    QRadioButton* optEiaakkosmuuntoa;
    QRadioButton* optEilaskunnumeroa;
    QRadioButton* optKokoViitenumero;
    QRadioButton* optViitenumeronMerkista;
    QLineEdit* txtViitenumeronAlusta;
    QLineEdit* txtViitenumeronAlustaMerkkia;
    QRadioButton* optViitenumeronLopusta;
    QLineEdit* txtViitenumeronLopustaMerkkia;
    QRadioButton* optViiteilmantarkistetta;
    QCheckBox* chkRajaaTilinomistajanTunnus;
    QLineEdit* txtRajaaTilinomistajanTunnus;
    QCheckBox* chkRajaaValittajanTunnus;
    QLineEdit* txtRajaaValittajanTunnus;
    QCheckBox* chkRajaaVainMaaritettyihinTileihin;
    QCheckBox* chkRajaaKK;
    QLineEdit* txtRajaaKK;
    QCheckBox* chkRajaaViitenumeronMerkista;
    QLineEdit* txtRajaaViitenumeronMerkista;
    QLineEdit* txtRajaaViitteeseen;
    QPushButton* cmdTuoKtl;
    QPushButton* cmdKtlMuistioon;
    QPushButton* cmdPoimiTilit;
    QPushButton* cmdMaaritaPankktilit;
    QPushButton* cmdPoistu;

    KtlValinnat Valinnat() const;

public slots:
    void cmdTuoKtl_Click();
    void cmdValitseTiedosto_Click();
    void cmdKtlMuistioon_Click();
    void cmdPoimiTilit_Click();
    void cmdMaaritaPankktilit_Click();
    void cmdPoistu_Click();

private:
    bool tiedostoLoytyy();
};
