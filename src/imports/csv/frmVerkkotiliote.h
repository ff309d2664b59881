#pragma once
// "Liitä verkkotiliote nettiselaimesta": statement text copied from an online
// bank appended to the journal, with the bank account's ledger account, the
// text rules, the replacement pairs and the choices of the three layouts.
#include "imports/csv/verkkotiliotekomento.h"
#include "platform/forms/lomake.h"

#include <array>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmVerkkotiliote : public Lomake {
    Q_OBJECT
public:
    explicit frmVerkkotiliote(QWidget* parent = nullptr);

    QRadioButton* optTilinumeroTunnistaen;
    std::array<QRadioButton*, 6> optTilinumeronTunnistus{};
    std::array<QLineEdit*, 6> txtPankkitilinumeroksi{}, txtPankkiTiliOn{};
    std::array<QLineEdit*, 15> txtSelite{}, txtTili{};
    std::array<QLineEdit*, 14> txtKorvaaMerkkijono{}, txtKorvaaMerkkijonolla{};
    QRadioButton *optErisnimi, *optPieniksi, *optIsoiksi, *optEiMuunneta, *optKirjPvm, *optArvoPvm;
    QRadioButton *optEilaskunnumeroa, *optKokoViitenumero, *optViitenumeronMerkista, *optViitenumeronLopusta,
        *optViiteilmantarkistetta, *optOPcsv6, *optOPcsv5;
    QLineEdit *txtViitenumeronAlusta, *txtViitenumeronAlustaMerkkia, *txtViitenumeronLopustaMerkkia, *txtTositelaji,
        *txtKustannuspaikka, *txtVuosi;
    QPlainTextEdit* txtLp;
    QPushButton *cmdLiitaOp, *cmdLiitaOpCSV, *cmdLiitaVerkkotiliote, *cmdLiitaLp, *cmdTyhA, *cmdMaaritaPankit, *Command1;

    // The window's choices as the readers take them.
    verkkotiliote::Asetukset Asetukset() const;
    void Liita(verkkotiliote::Asettelu asettelu);

protected:
    void hideEvent(QHideEvent* e) override;
};

// The bank account table's lookup (machine-form account → ledger account,
// "?pt?" when unknown), installed by the bank-statement imports; without one
// every account is unknown.
void AsetaPankkitilinEtsija(std::function<QString(const QString&)> etsija);

// Shows the window modally over the open journal.
void NaytaVerkkotiliote();
