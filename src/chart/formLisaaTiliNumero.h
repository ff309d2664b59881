#pragma once
// "Lisää tili": the number of a new account for the chart editor. OK accepts
// a number of the account-number rule that the chart does not hold, sets
// gTilejaLisatty to -1 and hides; Peruuta hides.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Tietokanta;

class formLisaaTiliNumero : public Lomake {
    Q_OBJECT
public:
    explicit formLisaaTiliNumero(QWidget* parent = nullptr);
    // The database whose chart the number must be free in.
    void AsetaTietokanta(Tietokanta* db) { db_ = db; }
    QLabel* lablTilinumero;
    QLineEdit* textTilinumero;
    QPushButton *cmndOK, *cmndPeruuta;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();

private:
    Tietokanta* db_ = nullptr;
};
