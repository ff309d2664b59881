#pragma once
// The chart search "Etsi" and sort "Lajittele" dialogs: modeless, hidden
// (not unloaded) by OK and Peruuta, so the last text and option stay. Their
// target follows the work phase (tilikarttakohde.h).
#include "platform/forms/lomake.h"

class QLineEdit;
class QRadioButton;
class QPushButton;

class formEtsiTilikartasta : public Lomake {
    Q_OBJECT
public:
    explicit formEtsiTilikartasta(QWidget* parent = nullptr);
    QLineEdit* textEtsittava;
    QRadioButton *optTilinumero, *optTilinnimi, *optALVtunnus;
    QPushButton *cmndOK, *cmndPeruuta;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click() { hide(); }

protected:
    // Each opening puts the cursor in the text, the last search selected, so
    // what is typed at once is the new search.
    void showEvent(QShowEvent* e) override;
};

class formLajitteleTilikartta : public Lomake {
    Q_OBJECT
public:
    explicit formLajitteleTilikartta(QWidget* parent = nullptr);
    QRadioButton *optiTilinumero, *optiTilinnimi, *optiALVtunnus;
    QPushButton *cmndOK, *cmndPeruuta;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click() { hide(); }
};
