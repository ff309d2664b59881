#pragma once
// "Kustannuspaikkojen tuloslaskelmat ja taseet": the cost centres (chosen in
// the order they are blackened), the range of journals, the frame, the
// headings, the options and the destination of the cost-centre statements.
#include "platform/forms/lomake.h"
#include "statements/kustpajo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmKustpVertailu : public Lomake {
    Q_OBJECT
public:
    frmKustpVertailu(const QStringList& paikat, QWidget* parent = nullptr);

    QLabel* lblOhje;
    QListWidget* grdValinta;
    QPushButton* cmdMustaaKaikki;
    QPushButton* cmdValkaiseKaikki;
    QComboBox* lstKuusta;
    QComboBox* lstKuuhun;
    QLineEdit* txtTilirunko;
    QPushButton* cmdSelaaTilirunko;
    QLineEdit* txtOtsikko;
    QLineEdit* txtOtsTuloslaskelma;
    QLineEdit* txtOtsTase;
    QLineEdit* txtYhteensaSana;
    QCheckBox* chkTileittain;
    QCheckBox* chkVainTuloslaskelma;
    QCheckBox* chkEiGraafeja;
    QRadioButton* optPaperille;
    QRadioButton* optRuutuMuistio;
    QRadioButton* optLeikeTab;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

    // The chosen cost centres in the order they were chosen.
    QStringList Valitut() const;
    KustpVertailuValinnat Valinnat() const;
    void MustaaKaikki();
    void AsetaPvmOtsikotKustP();

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    void AsetaKuut();
    std::vector<int> jarjestys_;
};

QString KustpVerTiedosto();   // "kustpver.oma"

// The menu's run: the centres in use, the dialog, the statement.
void KustpNopea();
