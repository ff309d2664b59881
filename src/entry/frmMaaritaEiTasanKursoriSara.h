#pragma once
// "Kursorin aloituskohta": the column where the cursor starts on the next
// row of a voucher that does not yet balance ("eitasara.oma").
#include "platform/forms/lomake.h"

#include <QList>

class QPushButton;
class QRadioButton;

class frmMaaritaEiTasanKursoriSara : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaEiTasanKursoriSara(QWidget* parent = nullptr);
    QRadioButton *optTeksti, *optKustP, *optLsno, *optSelite1, *optSelite2, *optDebet, *optKredit, *optSumma;
    QPushButton *cmdOK, *cmdPeruuta;
    void cmdOK_Click();

private:
    QList<QPair<QRadioButton*, QString>> vaihtoehdot_;
};
