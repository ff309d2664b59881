#pragma once
// "Lisää ALV-tilejä": the rates of a period database's chart with the new
// rate to create from each, the method and its options; OK runs the chosen
// method (alv255, alvtilit5, alvtilitvapaa). frmLisaaALVtilitKysy shows the
// accounts of the next-free-number method for confirmation.
#include "platform/forms/lomake.h"
#include "taxaccount/alv255.h"
#include "taxaccount/alvtilitvapaa.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The rows of the rate grid for the period database: the chart's rate
// tails, largest first, 24 proposed as 25,5. Asks the two questions of an
// existing 25,5 % rate (the second with the list "~alv255tilit.txt");
// false when the window is not to be shown (no rates: told; a No answer).
bool ValmisteleALVtilienLisaysRivit(const QString& qop, std::vector<AlvKantaRivi>& rivit);

class frmLisaaALVtilit : public Lomake {
    Q_OBJECT
public:
    frmLisaaALVtilit(const QString& qop, const std::vector<AlvKantaRivi>& rivit, QWidget* parent = nullptr);
    QLineEdit *txtQop, *txtWtr, *txtNumero;
    QTableWidget* grd;
    QRadioButton *optTapa1uusi, *opt5Vanha, *opt5uusi, *optLuotettavasti;
    QCheckBox *chkTestiTapa1uusi, *chkNaytaMuistiossaTulos, *chkPoistaTilinnimestaALVkanta, *chkTeevarmuuskopio;
    QLabel *lblWtrTieto, *lblInfo;
    QPushButton *cmdOK, *cmdPeruuta, *cmdPoistuLisaamatta, *cmdVarmuuskopioiVanhatAlvitKansioon,
        *cmdVarmuuskopioiTilikausitietokanta, *cmdVarmuuskopioiYritys, *cmdEnd;
    std::vector<AlvKantaRivi> Rivit() const;

public slots:
    void cmdOK_Click();
    void txtQop_Change();
    void SalliOkPainike();
};

class frmLisaaALVtilitKysy : public Lomake {
    Q_OBJECT
public:
    // `paperille`: the title proposed for the paper copy.
    frmLisaaALVtilitKysy(const QString& otsikko, const std::vector<VapaaAlvTili>& lista, const QString& paperille = QString(),
                         QWidget* parent = nullptr);
    QTableWidget* grd;
    QPushButton *cmdOK, *cmdPeruuta, *cmdPaperille, *cmdClipille;
    // The rows at OK: a row made from an account keeps its copied fields.
    std::vector<VapaaAlvTili> Lista() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<VapaaAlvTili> lista_;
};

// The named action "ValmisteleALVtilienLisays".
void ValmisteleALVtilienLisays(const QString& qop);
