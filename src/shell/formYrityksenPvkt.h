#pragma once
// The journal chooser at period open: one of the period's journals, or a new
// one by a typed name; "O&hita" opens the period without a journal.
#include "platform/forms/lomake.h"

class QComboBox;
class QLabel;
class QPushButton;

class formYrityksenPvkt : public Lomake {
    Q_OBJECT
public:
    explicit formYrityksenPvkt(QWidget* parent = nullptr);
    QLabel* lablVanhatPaivakirjat;
    QComboBox* combPaivakirjat;
    QPushButton* cmndOK;
    QPushButton* cmndOhita;
    QPushButton* cmndPeruuta;
    QPushButton* cmdTauko;

public slots:
    void cmndOK_Click();
    void cmndOhita_Click();
    void cmndPeruuta_Click();
    void reject() override;

private:
    void ok(long vaihe, const QString& rutiini);
};

// Fills and shows the chooser for the period in gTilikausiTietokanta.
void KysyVanhaaTaiUuttaPaivakirjaa();
