#pragma once
// "Vuosibudjetin jako kuukausiksi": the divisor, the number of journals and
// their names; OK splits the open journal (budjetti.h) and reopens it.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class formBudjetti : public Lomake {
    Q_OBJECT
public:
    explicit formBudjetti(QWidget* parent = nullptr);

    QLineEdit* textJakaja;
    QLineEdit* textKuita;
    QTableWidget* gridPvkNimet;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    QStringList Nimet() const;

public slots:
    void textKuita_Change();
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// The menu's opening: only a period whose newest journal is 01.
void AvaaBudjetinJako();
