#pragma once
// "Hae päiväkirjasta": a small window beside the journal window that moves
// the journal's current row to the next or previous row containing a text in
// any of the checked columns, and may select the found row or every
// matching row in the journal grid. Its choices live in the company's
// "kelluvahaku.oma", saved when it closes and by "Tallenna valinnat".
#include "platform/forms/lomake.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmKelluvaHaku : public Tyoikkuna {
    Q_OBJECT
public:
    explicit frmKelluvaHaku(QWidget* parent = nullptr);

    QLineEdit* txtEtsi = nullptr;
    std::array<QPushButton*, 2> cmdSeuraava{};
    std::array<QCheckBox*, 10> chkKentta{};
    QCheckBox* chkEiTrim = nullptr;
    QCheckBox* chkKorosta = nullptr;
    QCheckBox* chkKorostaKaikki = nullptr;
    QCheckBox* chkPvkAktiivinen = nullptr;
    QPushButton* cmdAsetukset = nullptr;
    QPushButton* cmdPiilotaAsetukset = nullptr;
    QPushButton* cmdTallennaFormi = nullptr;

public slots:
    // 0 forward, 1 backward.
    void cmdSeuraava_Click(int index);
    void cmdTallennaFormi_Click();
    void cmdAsetukset_Click();
    void cmdPiilotaAsetukset_Click();

protected:
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
};

// Opens the window or puts the focus into its search box.
void NaytaKelluvaHaku();
