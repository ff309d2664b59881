#pragma once
// "Virhelokin tarkastelu": the error log for the user and for support. The
// list shows one summary per report, newest first; the text box one report at
// a time (the scroll bar reaches every report); "&20 uusinta" shows a digest
// of the newest twenty. The shown text can be copied and printed, and the
// whole log deleted. The log is read once, when the window loads. A named
// user's window lists and deletes only his reports (virheloki.h).
#include "common/virheloki.h"
#include "platform/forms/lomake.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

class frmVirheLokinTarkastelu : public Lomake {
    Q_OBJECT
public:
    explicit frmVirheLokinTarkastelu(QWidget* parent = nullptr);

    QListWidget* lst;
    QScrollBar* hs;
    QPlainTextEdit* Text1;
    QLabel* lbl;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command1;
    QPushButton* cmdTulosta;
    QPushButton* cmdSulje;

    void TaytaVirhelista();
    void NaytaVirheraportti(int n);
    int Raportteja() const { return int(raportit_.size()); }

public slots:
    void lst_Click();
    void hs_Change(int arvo);
    void Command2_Click();
    void Command1_Click();
    void cmdTulosta_Click();
    void Command4_Click();
    void cmdSulje_Click();

private:
    QList<Virheraportti> raportit_;
};
