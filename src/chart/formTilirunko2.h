#pragma once
// The model frame's window of the model-chart phase "tka2": the frame editor
// without the period's menus; "&Sulje" returns to the company list.
#include "chart/formTilirunko.h"

class formTilirunko2 : public TilirunkoIkkuna {
    Q_OBJECT
public:
    explicit formTilirunko2(QWidget* parent = nullptr);

public slots:
    void Form_Load();
    void menuTiedostoSulje_Click();
};
