#pragma once
// "Sarakkeiden järjestys päiväkirjan paperitulosteessa": the company's own
// column order of the paper journal, kept in "pvksarat.oma".
#include "platform/forms/lomake.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmPvkSarajarjestys : public Lomake {
    Q_OBJECT
public:
    explicit frmPvkSarajarjestys(QWidget* parent = nullptr);

    std::array<QLineEdit*, 10> txtJarjestys{};
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
