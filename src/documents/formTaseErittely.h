#pragma once
// "Tase-erittely": each account's breakdown code in a grid over the
// chart, and the breakdown file written in one of three forms and opened
// in the text viewer, a chosen program or the file type's own program.
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tietue;

// A code the grid accepts: S, T, 2, Y in either case, or empty.
bool KelpaaErittelykoodiksi(const QString& koodi);
// True for a file name the window refuses to write: one ending ".exe" in any
// letter case, or an existing executable file.
bool OnkoOhjelmaTiedosto(const QString& polku);
// The desktop's spreadsheet program found on the path, "" when none.
QString TaulukkolaskentaOhjelma();
// The default file: the company folder, the period database's name up to its
// first "." and "_tase-erittely.doc".
QString OletusErittelyTiedosto();
// The ending of the file a format writes: ".doc" fixed width, ".csv" ";"
// separated, ".txt" TAB separated (the long balance sheet is never written
// with ";").
QString ErittelynTarkenne(bool pitka, bool tasa, bool puolipiste);
// The name with its ending swapped for `tarkenne` when it ends in one of the
// format endings above (any letter case); another ending is the user's and
// stays.
QString ErittelynNimiMuodolle(const QString& nimi, const QString& tarkenne);
// "taseerit.oma" in the data root: the window's state, its program the main
// user's setting ("textTeksturi").
QString TaseErittelynAsetusTiedosto();

class formTaseErittely : public Lomake {
    Q_OBJECT
public:
    explicit formTaseErittely(QWidget* parent = nullptr);
    ~formTaseErittely() override;

    DataGrid* grid;
    QLineEdit* textTiedosto;
    QPushButton* cmdSelaa;
    QLineEdit* textTeksturi;
    QPushButton* cmdSelaaJarkokasOhjelma;
    QPushButton* cmdExcel16;
    QRadioButton* optPitka;
    QRadioButton* optErillaan;
    QRadioButton* optPuolipiste;
    QRadioButton* optTab;
    QRadioButton* optTasa;
    QRadioButton* optAvaaJatkokasittelyohjelmassa;
    QRadioButton* optAvaaMuistiossa;
    QRadioButton* optTallennaVain;
    QCheckBox* chkAlaKysy;
    QCheckBox* chkLeikepTdNimi;
    QPushButton* cmndTeksturiin;
    QPushButton* cmndSulje;

public slots:
    void cmndTeksturiin_Click();
    void cmndSulje_Click();
    void cmdSelaa_Click();
    void cmdSelaaJarkokasOhjelma_Click();
    void cmdExcel16_Click();

private:
    void tallennaAsetukset();
    // The file name's ending to the chosen format's.
    void muotoVaihtui();
    // False when the chosen program could not be started.
    bool jatkokasittely(const QString& polku);
    std::unique_ptr<Tietue> rs_;
    QString taulukkolaskin_;
};
