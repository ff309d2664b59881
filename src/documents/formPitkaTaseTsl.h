#pragma once
// "Tase-erittely - pitkä tase ja tuloslaskelma": the long statement's parts,
// headings and destination.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "pitkat.oma" in the company folder: the three text boxes.
QString PitkatTiedosto();

class formPitkaTaseTsl : public Lomake {
    Q_OBJECT
public:
    explicit formPitkaTaseTsl(QWidget* parent = nullptr);

    QLineEdit* textTslOtsikko;
    QCheckBox* chckTsl;
    QLineEdit* textTaseOtsikko;
    QCheckBox* chckTase;
    QLineEdit* textOtsikko;
    QRadioButton* optPaperi;
    QRadioButton* optRuutu;
    QRadioButton* optLeikeTab;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
