#pragma once
// "Lisää useampi tili": up to 22 new accounts at once, typically the
// construction-service VAT accounts or the numbers found missing from the
// chart when journal rows were pasted. The caller sets gTilejaLisatty to 0,
// may fill the rows, shows the window modally and, when gTilejaLisatty is -1
// afterwards, stores LisattavatTilit() with LisaaTilitKarttaan. The window
// only checks: a number box or name box at fault turns light red.
#include "chart/tilikartta.h"
#include "platform/forms/lomake.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class formLisaaUseampiTili : public Lomake {
    Q_OBJECT
public:
    static constexpr int kRiveja = 22;
    static constexpr int kSuunnitellutRivit = 7;

    explicit formLisaaUseampiTili(QWidget* parent = nullptr);

    // Row k is element k of each array.
    QList<QLineEdit*> textTilinumero, textALVkoodi, textTilinNimi;
    QList<QCheckBox*> chkSelitepakko;
    QList<QComboBox*> cboTaseerittelyyn;
    QLabel *lblTilinumero, *lblALVkoodi, *lblTilinNimi, *lblSelitepakko, *lblTaseerittelyyn;
    QLabel *lblPuuttuvatTilit, *lblAlaOhje;
    QLineEdit* txtPuuttuvatTilit;
    QPushButton *cmdLisaa, *cmdTarkista, *cmdPeruuta, *cboTyhjenna, *cmdAsetaRakPtilit;
    QPushButton *cmdTallennaOletusarvoiksi, *cmdLueOletusarvot, *cmdAvaaRakP, *cmdAvaaKausiveroilmoitus, *cmdEnd;

    // Checks every row; true when the rows may be added.
    bool TarkistaTilit();
    // Rows 0 to 3 get the construction-service accounts.
    void AsetaRakPTilit();
    void TyhjennaLuukut();
    // The rows with a number, cleaned as they are stored: VAT code in upper
    // case, mode the first character of the list's item.
    QList<TilinTiedot> LisattavatTilit() const;
    int NimenMaksimipituus() const { return nimenPituus_; }

public slots:
    void Form_Load();
    void cmdLisaa_Click();
    void cmdTarkista_Click();
    void cmdPeruuta_Click();
    void cboTyhjenna_Click();
    void cmdAsetaRakPtilit_Click();
    void cmdTallennaOletusarvoiksi_Click();
    void cmdLueOletusarvot_Click();
    void cmdAvaaRakP_Click();
    void cmdAvaaKausiveroilmoitus_Click();
    void textTilinNimi_Change(int indeksi);

private:
    void luoRivi(int k);

    QWidget* rivit_;
    QGridLayout* ruudukko_;
    int nimenPituus_ = 30;
};

// The defaults file of the window, "lisusti.oma" in the data root.
QString LisaaUseampiTiliOletukset();
