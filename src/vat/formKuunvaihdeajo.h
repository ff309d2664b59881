#pragma once
// "Kuunvaihdeajo": the month-end run's choices (order and copies of the
// twelve printouts, the statement frame and headings, the cover title and the
// company facts on it, the previous month's negative VAT) remembered in
// "kuunvaih.oma"; the run itself is AjaKuunvaihdeajo (kuunvaihdeajo.h).
// Opened modally from the journal window's print menu (action
// "formKuunvaihdeajo"); every button closes it, and each showing starts from
// the saved choices.
#include "platform/forms/lomake.h"
#include "vat/kuunvaihdeajo.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Kirjanpitoistunto;

class formKuunvaihdeajo : public Lomake {
    Q_OBJECT
public:
    explicit formKuunvaihdeajo(Kirjanpitoistunto& istunto, QWidget* parent = nullptr);

    std::array<QLineEdit*, kKvTulosteita> textJarj{};
    std::array<QLineEdit*, kKvTulosteita> textKpl{};
    std::array<QLabel*, kKvTulosteita> lblTuloste{};
    QLineEdit* textTilirunko;
    QPushButton* cmndSelaa;
    QLineEdit* textOtsikko;
    QLineEdit* txtSivunOtsikko;
    QLineEdit* textTslOtsikko;
    QLineEdit* textTaseOtsikko;
    QLineEdit* txtPvSivunOtsikko;
    std::array<QLineEdit*, 4> textPvTslOtsikko{};
    std::array<QLineEdit*, 4> textPvTaseOtsikko{};
    QLineEdit* txtEdNegAlv;
    std::array<QLineEdit*, kKvPerustietoja + 1> txtTieto{};
    std::array<QCheckBox*, kKvPerustietoja + 1> chkTulostetaanPerustieto{};
    std::array<QLabel*, kKvPerustietoja + 1> lblOtsikko{};
    QCheckBox* chkEiAlvLaskelmaaEnnenKansilehtea;
    QCheckBox* chkTarkistaTilit;
    QCheckBox* chkEiTositelajiPaivakirjaa;
    QPushButton* cmndOK;
    QPushButton* cmdIlmanKansilehtea;
    QPushButton* cmdKansilehti;
    QPushButton* cmndPeruuta;

    // The choices as the run reads them.
    KuunvaihdeajonValinnat Valinnat() const;
public slots:
    void cmndOK_Click();
    void cmdIlmanKansilehtea_Click();
    void cmdKansilehti_Click();
    void cmndPeruuta_Click();
    void cmndSelaa_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Aja(bool kansilehti);
    // The values that every showing sets (load and activate).
    void Alusta();
    Kirjanpitoistunto& istunto_;
};

// The print menu's handler: the print job named "YYYY-MM-tulostenippu" while
// the window is shown modally, then the former name back.
void NaytaKuunvaihdeajo();
// Registers the action "formKuunvaihdeajo".
void RekisteroiKuunvaihdeajo();
