#pragma once
// "Aikaleiman työntekijännimen kysymisen määritys": whether the start-up asks
// the worker name anew every time ("ttkysymi.oma" of the per-user folder).
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QPushButton;

class frmTyontekijanNimenKysyminen : public Lomake {
    Q_OBJECT
public:
    explicit frmTyontekijanNimenKysyminen(QWidget* parent = nullptr);

    QLabel* lblSelitys;
    QCheckBox* chkKysyAinaUudelleen;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
