#pragma once
// The folding rules of an opening-balance import: the balance-sheet range,
// the result account and six rules "accounts -> target". Its values live in
// "tavatili.oma" of the company folder. gTavaTilitHyvaksytty tells the
// caller how it ended (-1 OK, 0 Peruuta).
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QPushButton;

extern int gTavaTilitHyvaksytty;

class formTavaTilit : public Lomake {
    Q_OBJECT
public:
    explicit formTavaTilit(QWidget* parent = nullptr);
    // DOS mode: row labels "Tili", no hint; else "Tilit" and the hint.
    void AsetaTapa(bool dos);

    QLineEdit* textTaseTilista;
    QLineEdit* textTaseTiliin;
    QLineEdit* textTulosTili;
    QLineEdit* textYksityisTililta[6];
    QLineEdit* textYksityisTilille[6];
    QLabel* lblTilit[6];
    QLabel* lblVihje;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
