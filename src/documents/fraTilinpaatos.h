#pragma once
// The frame "Tilinpäätös" of the comparison dialog "Tilinpäätöstulosteet":
// the template and save-as paths, the statement document's fields, the
// equity pick-up from the charts of the dialog's first two periods, the
// dividends, the signatories and the switch between values and variables.
// Its controls live in the dialog's frame, so the dialog's settings keep
// them by name; the work is done by the routines of "tpasiakirja".
#include "documents/tpasiakirja.h"
#include "statements/formTpVertailu.h"

#include <QMap>
#include <QObject>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tietokanta;

class fraTilinpaatos : public QObject {
    Q_OBJECT
public:
    // Fills `kehys` (which holds the dialog's ten fields) and lays it out.
    fraTilinpaatos(formTpVertailu& ikkuna, QGroupBox& kehys);

    // The hook the documents layer gives the dialog.
    static TpAsiakirjaKehys Tee(formTpVertailu& ikkuna, QGroupBox& kehys);

    int MuuttujaTila() const { return tila_; }

    QLineEdit* txtOsakePaaomaTili;
    QLineEdit* txtEdTilikTulosTili;
    QLineEdit* txtOsingonjakotili;
    QLineEdit* txtSuurinTaseenTili;
    QLabel* lblOsakePaaomaTili;
    QLabel* lblEdTilikTulosTili;
    QLabel* lblOsingonjakotili;
    QLabel* lblSuurinTaseenTili;
    QLabel* lblTpAllekirjoittajat;
    std::array<QLineEdit*, 8> txtAllekirjoittaja{}, txtAllekirjoittajanAsema{};
    std::array<QLabel*, 8> lblAllekirjoittajanAsema{};
    QLineEdit* txtOsakkeitaKpl;
    QLineEdit* txtOsinkoPerOsake;
    QLineEdit* txtOsinkoYhteensa;
    QPushButton* cmdNaytaMuuttujat;

public slots:
    void cmdPoimiSaldot_Click();
    void cmdPoimiSaldot2_Click() { cmdPoimiSaldot_Click(); }
    void cmdPoimiTilienNimet_Click();
    void cmdNaytaTilikartta_Click();
    void cmdNaytaMuuttujat_Click();
    void cmdLaskeOsinkoPerOsake_Click();
    void cmdLaskeOsinkoYht_Click();
    void lblAllekirjoittajanAsema_Click(int i);
    void cmdSelaaTpPohja_Click();
    void cmdSelaaTpNimelle_Click();
    void cmdMuokkaaTpPohjaa_Click();

protected:
    bool eventFilter(QObject* olio, QEvent* e) override;

private:
    // The period database of the dialog's period list i (0 this period, 1 the
    // previous); shows "Tilikautta ei löydy: " and gives nullptr when the
    // list names no known period or its database does not open.
    std::unique_ptr<Tietokanta> KaudenKanta(int i);
    TpSaldotilit Tilit() const;
    QMap<QString, QString> Kentat() const;
    void AsetaKentat(const QMap<QString, QString>& kentat);

    formTpVertailu& ikkuna_;
    QGroupBox& kehys_;
    int tila_ = 0;
    QMap<QString, QString> talteen_;
};
