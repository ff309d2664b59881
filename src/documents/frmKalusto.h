#pragma once
// "Tase-erittely: lisäykset ja vähennykset": the asset accounts of the
// fixed-asset schedule, the search of their rows and the marking of the
// depreciation rows among them.
#include "documents/kalusto.h"
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "kalusto.oma" in the company folder.
QString KalustoTiedosto();

class frmKalusto : public Lomake {
    Q_OBJECT
public:
    explicit frmKalusto(QWidget* parent = nullptr);

    QLineEdit* txtOtsikko;
    QLineEdit* txtTilinumero;
    QRadioButton* optTavaPaivakirjana;
    QRadioButton* optTavaKartassa;
    QRadioButton* optPaperille;
    QRadioButton* optRuudulle;
    QPushButton* cmdEtsiPoistot;
    QTableWidget* grdPoistot;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

    // The candidate rows of the last search, in the grid's order.
    const std::vector<KalustoRivi>& Ehdokkaat() const { return ehdokkaat_; }

public slots:
    // False when the ranges did not parse or hold no chart account.
    bool EtsiPoistot();
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    std::vector<KalustoRivi> ehdokkaat_;
    Tilikentta valit_;
    bool haettu_ = false;
};
