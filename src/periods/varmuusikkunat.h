#pragma once
// The backup windows: the two settings windows of the company list and the
// backup window of the period list and of the offer on leaving.
#include "periods/varmuusarkisto.h"
#include "periods/varmuuskopiointi.h"
#include "platform/forms/lomake.h"

#include <QElapsedTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmMaaritaVarmuus : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaVarmuus(QWidget* parent = nullptr);
    QCheckBox* chkKysyVarmuus;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};

class frmMaaritaAutoVarmuusYhteinen : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaAutoVarmuusYhteinen(QWidget* parent = nullptr);
    QCheckBox* chkTeeAutomaattinenVarmuuskopio;
    QLineEdit* txtHakemistoon;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};

class frmVarmuusYhteinen : public Lomake {
    Q_OBJECT
public:
    explicit frmVarmuusYhteinen(QWidget* parent = nullptr);

    QRadioButton* optKopioimallaHakemistoon;
    QRadioButton* optLevykkeelle;
    // Which period "Tämä tilikausi" is.
    QLabel* lblTamaTilikausi;
    QRadioButton* optSuorittamalla;
    QLineEdit* txtVarmuuspuunPolku;
    QPushButton* cmdSelaaVarmuuspuunPolku;
    QPushButton* cmdTarkistaHakemisto;
    QCheckBox* chkAlaTarkistaHakemistopolkua;
    QGroupBox* fraMita;
    QRadioButton* optTamaTilikausi;
    QRadioButton* optTamaYritys;
    QRadioButton* optKaikkiYritykset;
    QGroupBox* fraMihin;
    QRadioButton* optHake[5];
    QLabel* pnlHake[5];
    QLineEdit* txtArkistonKansio;
    QPushButton* cmdSelaaArkistonKansio;
    QCheckBox* chkTallennaPalleKysymatta;
    QLineEdit* txtOhjelma;
    QLineEdit* txtArgumentit;
    QPushButton* cmdSelaaOhjelma;
    QPushButton* cmdSelaaTiedosto;
    QPushButton* cmdTeeVarmuuskopio;
    QPushButton* cmdTestaa;
    QPushButton* cmdPoistu;
    QPushButton* cmdAvaaResurssienhallinta;
    QPushButton* cmdAvaaResurssienhallintaYritys;

    void AvaaValittu();
    void PaivitaHakePaneelit();
    VarmuusKohde Mita() const;
    Alikansio Mihin() const;
    // The shared first steps of the two run buttons; false when the click ends.
    bool SaakoAjaa();
    void AjaVarmuuskopiointi();
    // Saves the window's choices into "varmuusi.oma"; a failure is reported.
    bool TallennaTila();

public slots:
    void cmdTeeVarmuuskopio_Click();
    void cmdTestaa_Click();
    void cmdTarkistaHakemisto_Click();

private:
    QList<QWidget*> kansioOsat_, arkistoOsat_, ohjelmaOsat_;
};

// The small wait window of a restore from an archive: "Kopioin tiedostoa.
// Odota...", the step under way with how much of how much is done, and a
// bar; "&Keskeytä" in the steps that may stop. It shows at a step's first
// report and hides when the step ends, so no question of the restore comes
// over it. While shown it is application-modal: the user's input reaches
// only it.
class frmOdota : public Lomake {
    Q_OBJECT
public:
    explicit frmOdota(QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* lblVaihe;
    QProgressBar* prgEdistys;
    QPushButton* cmdKeskeyta;
    // One report of the work (ArkistonEdistys); false once the user has
    // stopped. It redraws at most every 100 ms and lets events run then, so
    // the program's windows keep repainting while the work goes on.
    bool Edisty(const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki);
    void cmdKeskeyta_Click();
    // Esc and the close box: a stop where the step may stop.
    void reject() override;

private:
    QElapsedTimer piirretty_;
    bool pysaytetty_ = false;
};

// The period list's restore: the question, the archive chosen, the restore
// with its wait window.
void PalautaPakattuVarmuuskopio();

// Registers the named actions of the backups, the renumbered copy and the
// cost-centre split.
void RekisteroiVarmuustoiminnot();
