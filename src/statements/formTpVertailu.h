#pragma once
// "Tilinpäätöstulosteet": up to five periods of the company side by side
// with up to three comparison columns, headings, destination and options;
// named set-ups ("tp_" + name + ".oma"). OK checks the input, stores the
// window's settings files, asks the output file and the frame and runs the
// statement.
#include "platform/forms/lomake.h"
#include "statements/tpvertailu.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the dialog asks of the statement document's frame.
struct TpAsiakirjaKehys {
    std::function<bool()> muuttujatNakyvissa;  // the fields show their variables
    std::function<void()> naytaMuuttujat;      // switches values and variables
};
class formTpVertailu;
// The documents layer fills the frame "fraTilinpaatos" (its ten fields are
// already in it) with the rest of its controls and lays it out. Without it
// the document destination stays disabled.
using TpAsiakirjaKehyksenTekija = std::function<TpAsiakirjaKehys(formTpVertailu&, QGroupBox& kehys)>;
void AsetaTpAsiakirjaKehys(TpAsiakirjaKehyksenTekija tekija);

class formTpVertailu : public Lomake {
    Q_OBJECT
public:
    // `kaksiRinnan`: the preset of this period and the previous one side by side.
    explicit formTpVertailu(bool kaksiRinnan = false, QWidget* parent = nullptr);

    std::array<QComboBox*, 5> listYritys{}, listTilikausi{}, listKuusta{}, listKuuhun{};
    std::array<QComboBox*, 3> listTyyppi{};
    std::array<QLineEdit*, 3> textKausiA{}, textKausiB{};
    std::array<QLineEdit*, 8> textTslOtsikko{}, textTaseOtsikko{}, textJarjestys{};
    QLineEdit* textSanaYhteensa;
    QLineEdit* txtSivunOtsikko;
    QCheckBox* chekSivunumerot;
    QLineEdit* textEkanSivunNumero;
    QCheckBox* chkVainTsl;
    QCheckBox* chkVainTase;
    QCheckBox* chkGrafiikka;
    QCheckBox* chkAlaKysy;
    QRadioButton* optTileittainKaikki;
    QRadioButton* optTileittainSaldolliset;
    QRadioButton* optEiTileittain;
    QRadioButton* optPaperi;
    QLineEdit* txtKpl;
    QRadioButton* optRuutu;
    QRadioButton* optLeikeTab;
    QRadioButton* optLevyTasa;
    QRadioButton* optWord;
    QRadioButton* optTilinpaatos;
    QRadioButton* optConsolas;
    QRadioButton* optYksisarainen;
    QRadioButton* optMonisarainen;
    // The statement document's frame and its fields (kept in "tptulos.oma" by their tags).
    QGroupBox* fraTilinpaatos;
    QLineEdit* txtTilikausi;
    QLineEdit* txtTilikausied;
    QLineEdit* txtTasePvm;
    QLineEdit* txtTasePvmEd;
    QLineEdit* txtTilikAlkaa;
    QLineEdit* txtTilikPaattyy;
    QLineEdit* txtTpSailytettava;
    QLineEdit* txtTositteetSailytettava;
    QLineEdit* txtTpPohja;
    QLineEdit* txtTpNimelle;
    QPushButton* cmdLueMaarittely;
    QPushButton* cmdTallennaMaarittely;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    // The columns and choices as the run reads them.
    TpVertailuMaaritys Maaritys() const;
    // The check of the input; shows the collected messages and returns false.
    bool OnkoSyoteOK();
    void AsetaListTilikausi(int i);
    void AsetaKuustaKuuhun(int i);
    void AsetaPvmOtsikot(int i);

    bool MuuttujatNakyvissa() const;

    // The text file written by the last OK ("" for paper, clipboard and the grid).
    QString TekstiTiedosto() const { return tekstiTiedosto_; }

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void cmdLueMaarittely_Click();
    void cmdTallennaMaarittely_Click();
    void cmdNaytaMuuttujat_Click();

private:
    void listTyyppi_Click(int i);
    void textKausiA_Change(int i);
    void KaksiRinnan();
    void AsetaKohteenKoko();
    // Empties a restored template or output name that names no file of the
    // open company (tallennetutpolut.h).
    void HylkaaVieraatAsiakirjapolut();
    TpAsiakirjaKehys kehys_;
    bool alustetaan_ = false;
    bool palautetaan_ = false;
    QSize ennenKehysta_;  // the window's size before the document frame was shown
    QString tekstiTiedosto_;
};

// The files of the window in the company folder.
QString TpVertTiedosto();      // "tpvert.oma"
QString TpKuutTiedosto();      // "tpkuut.oma"
QString TpTulosTiedosto();     // "tptulos.oma"
