#pragma once
// "Konekielisen tiliotteen rajaaminen": the choices of a bank statement
// import, kept in "titoraja.oma" of the company folder. OK hides the window,
// which stays loaded with the choices for the next import.
#include "imports/tito.h"
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmTITOrajaus : public Lomake {
    Q_OBJECT
public:
    explicit frmTITOrajaus(QWidget* parent = nullptr);

    QRadioButton *optKaikki, *optYksi, *optYhteenveto, *optMolemmat;
    QRadioButton *opttositenumerotiliotteennro, *opttositenumerotiliote, *opttositenumerojokatapahtuma;
    QRadioButton *optpankkitiliriville, *optpankkitiliototpanot, *optpankkitilikumusumma;
    QRadioButton *OptTuoTuntematonTili, *OptOhitaTuntematonTili, *OptHuomautaTuntematonTili;
    QComboBox* cboKK;
    QCheckBox *chktitosaldotmuistioon, *chkVisualisoiTITO;
    QLabel* lblTitotd;
    QPushButton *cmdMuistiossa, *cmdVisualisoiTITO, *cmdOk, *cmdPeruuta;

    // The choices as the reader takes them.
    TitoValinnat Valinnat() const;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
    void cmdMuistiossa_Click();
    void cmdVisualisoiTITO_Click();

protected:
    // Closing the window by its frame counts as OK.
    void closeEvent(QCloseEvent* e) override;
};

// The loaded window, or a new one.
frmTITOrajaus* TitoRajausIkkuna();
