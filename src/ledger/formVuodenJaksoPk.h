#pragma once
// "Pääkirja koko tilikaudelta": the months and the destination of the ledger
// of chosen months, kept in "vuodpvk.oma" of the company folder.
#include "ledger/vuodenpk.h"
#include "platform/forms/lomake.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Tietokanta;

class formVuodenJaksoPk : public Lomake {
    Q_OBJECT
public:
    // Lists the journals of the database.
    explicit formVuodenJaksoPk(Tietokanta& db, QWidget* parent = nullptr);

    QLabel* lablJakso = nullptr;
    QLabel* lablKuusta = nullptr;
    QLabel* lablKuuhun = nullptr;
    QComboBox* listKuusta = nullptr;
    QComboBox* listKuuhun = nullptr;
    QComboBox* listKuut = nullptr; // the table names, index for index with the two lists
    QGroupBox* Frame3D1 = nullptr;
    QRadioButton* optPaperi = nullptr;
    QRadioButton* optRuudulle = nullptr;
    QRadioButton* optLevyTab = nullptr;
    QRadioButton* optLevyHtml = nullptr;
    QCheckBox* chkTulostaKuukausittaisetSaldot = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

    // The chosen months and options.
    VuodenPkValinta Valinta() const;

    void AlustaKuustaKuuhun(Tietokanta& db);

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
