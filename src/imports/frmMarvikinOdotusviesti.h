#pragma once
// "Odota: Siirretään tietoa Tamlor Marvikilla": shown while the
// multi-bank program works, with its path and the parameters it was given.
#include "platform/forms/lomake.h"

class QLabel;

class frmMarvikinOdotusviesti : public Lomake {
    Q_OBJECT
public:
    explicit frmMarvikinOdotusviesti(QWidget* parent = nullptr);
    QLabel *lblMarvikinSijainti, *lblParametrit;
};

// Fills the window: the caption tells this program and its version.
void se_OdotusviestinTiedot(frmMarvikinOdotusviesti* w, const QString& parametrit, const QString& sijainti);
