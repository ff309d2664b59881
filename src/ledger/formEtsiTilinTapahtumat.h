#pragma once
// "Etsi tilin tapahtumat": the account number and the span of a search for
// its rows. The search itself belongs to its caller, which reads the span
// from the hidden window after "&Etsi"; the account comes back in gHakuehto.
#include "platform/forms/lomake.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Kirjanpitoistunto;

// The account number of the latest accepted search (empty: cancelled).
extern QString gHakuehto;

class formEtsiTilinTapahtumat : public Lomake {
    Q_OBJECT
public:
    // `pvkTaulu`: the open journal (its serial tells whether a previous one exists).
    explicit formEtsiTilinTapahtumat(const QString& pvkTaulu, QWidget* parent = nullptr);

    QLineEdit* textTilinumero = nullptr;
    QGroupBox* fraMista = nullptr;
    QRadioButton* optTastaPaivakirjasta = nullptr;
    QRadioButton* optEdellisestaPaivakirjasta = nullptr;
    QRadioButton* optKokoTilikaudesta = nullptr;
    QRadioButton* optViimeTilikaudesta = nullptr;
    QRadioButton* optKaikistaTilikausista = nullptr;
    QLineEdit* textViimeTilikausi = nullptr;
    QPushButton* cmdSelaa = nullptr;
    QPushButton* cmndEtsi = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmdSelaa_Click();
    void cmndEtsi_Click();
    void cmndPeruuta_Click();

private:
    QString pvkTaulu_;
};
