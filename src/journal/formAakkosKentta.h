#pragma once
// "Päiväkirjan aakkostus": the sort choice of a journal-layout table, two
// fields and their directions, left in gJarjestysKentta1/2 and
// gJarjestys1/2 ("ASC" or "DESC"); gPeruttu -1 after Peruuta.
#include "platform/forms/lomake.h"

#include <QStringList>

class QComboBox;
class QPushButton;
class QRadioButton;

extern QString gJarjestysKentta1;
extern QString gJarjestysKentta2;
extern QString gJarjestys1;
extern QString gJarjestys2;

class formAakkosKentta : public Lomake {
    Q_OBJECT
public:
    // `kentat`: the field names in field order.
    explicit formAakkosKentta(const QStringList& kentat, QWidget* parent = nullptr);
    QComboBox *listKentta, *listKentta2;
    QRadioButton *optAsc, *optDesc, *optAsc2, *optDesc2;
    QPushButton *cmndOK, *cmndPeruuta;
    void cmndOK_Click();
};
