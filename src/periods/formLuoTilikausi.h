#pragma once
// "Perustetaan uusi tilikausi vanhan perusteella": a new period from an
// earlier one (the selected period, or any period chosen in a file dialog).
#include "periods/uusitilikausi.h"
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class formLuoTilikausi : public Lomake {
    Q_OBJECT
public:
    explicit formLuoTilikausi(QWidget* parent = nullptr);
    QLineEdit *textYrityksenNimi, *textTilikausi, *textTiedostonNimi, *textVanhaRunko, *textUusiRunko, *textEkanPvknNimi;
    QLineEdit *textTaseTilista, *textTaseTiliin, *textTulosTili;
    QLineEdit* textTilit[6];
    QLineEdit* textTilille[6];
    QRadioButton *optiTavaNyt, *optiTavaMyohemmin;
    QLabel* lablHakemisto;
    QPushButton *cmndLuo, *cmndPeruuta, *cmndSelaaVanhaRunko, *cmdKatseleTilipuitteistoja;

    // The dialog's values as a creation order.
    UusiKausi Kausi() const;
    // Fills the proposals from the source database and its file name.
    void Ehdota(const QString& lahdeTiedostonimi);
    // True after "&Luo!" made the period.
    bool Luotu() const { return luotu_; }

public slots:
    void cmndLuo_Click();
    void cmndSelaaVanhaRunko_Click();
    void cmdKatseleTilipuitteistoja_Click();

private:
    bool luotu_ = false;
};

// "<file>:n &perusteella": the selected period of the list as the source.
void LuoPikaisesti(const QString& valittuTiedosto);
// "&Muun yrityksen perusteella": a period chosen in a file dialog.
void LuoMuunFirmanPerusteella();
// After a creation: hands the new period over to the main window, which
// creates its first journal.
void LuovutaUusiTilikausi(const QString& polku, const QString& ekaPaivakirja);
