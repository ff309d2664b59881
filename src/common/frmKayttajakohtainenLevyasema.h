#pragma once
// "Määritä käyttäjäkohtainen levyasema": the user options. Where the per-user
// folder lies (home folder, a volume's root folder or a folder with %VAR%
// names), which program shows text files, whether Chrome opens web addresses,
// and the cloud settings button. The values live in "tamlorts.oma" of the
// data root; routines read them through kayttajakohtainen.h.
#include "platform/forms/lomake.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmKayttajakohtainenLevyasema : public Lomake {
    Q_OBJECT
public:
    explicit frmKayttajakohtainenLevyasema(QWidget* parent = nullptr);

    QLabel* lblOhje1;
    QLabel* lblOhje2;
    QGroupBox* fraLevyasema;
    QRadioButton* optC;
    QRadioButton* optMuu;
    QListWidget* lstLevyasema;
    QRadioButton* optHakemistopolku;
    QComboBox* cboHakemistopolku;
    QLabel* lblHakemistopolku;
    QPushButton* cmdTestaaHakemistoPolku;
    QGroupBox* fraMuistio;
    QLabel* lblMuistio;
    QRadioButton* optNotepad;
    QRadioButton* optTamlorMuistio2;
    QPushButton* cmdKaynnistaTamlorMuistio;
    QPushButton* Command1;
    QRadioButton* optMuistionSijaanOhjelma;
    QLineEdit* txtMuistionSijaanOhjelma;
    QPushButton* cmdSelaaSijaanOhjelma;
    QPushButton* cmdKaynnistaSijaanOhjelma;
    QRadioButton* optTamlorVidivazevud;
    QPushButton* cmdAvaaTamlorVidivazevud;
    QRadioButton* optEiValittu;
    QCheckBox* chkKaytaChromea;
    QGroupBox* fraHiirenRulla;
    QCheckBox* chkTutkiHiirenRulla;
    QPushButton* cmdAvaaNettisivuHiirenRullasta;
    QCheckBox* chkLukitseRuudukkojenRivikorkeus;
    QCheckBox* chkTutkiVarattu;
    QCheckBox* chkMuistaSeurJaksIkkPaikka;
    QPushButton* cmdAsetaMCPilvi;
    QPushButton* cmdEnd;
    QList<QPushButton*> cmdPilviTesti;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

    // The root folders of the mounted volumes, "/" first.
    static QStringList Levyasemat();

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdTestaaHakemistoPolku_Click();
    void cmdAsetaMCPilvi_Click();
    void cmdSelaaSijaanOhjelma_Click();
    void cmdKaynnistaSijaanOhjelma_Click();
    void cmdKaynnistaTamlorMuistio_Click();
    void optTamlorMuistio2_Click();
    void cmdAvaaTamlorVidivazevud_Click();
    void Command1_Click();
    void cmdAvaaNettisivuHiirenRullasta_Click();

private:
    void NaytaPilviAsetettu();
    void eiloytynytTamlorMuistiota();
    // Saves the window into the options file (TallennaKayttajaasetukset); a
    // failure is shown. True when written.
    bool tallenna();
};
