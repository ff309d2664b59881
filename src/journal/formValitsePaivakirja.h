#pragma once
// "Avaa vanha päiväkirja": the journal to open. The last two journals open
// at once, an earlier one after a question. OK sets gAvattavaPvkTaulu to the
// chosen display name; Peruuta empties it.
#include "platform/forms/lomake.h"

class QLabel;
class QListWidget;
class QPushButton;

class formValitsePaivakirja : public Lomake {
    Q_OBJECT
public:
    explicit formValitsePaivakirja(QWidget* parent = nullptr);
    // Lists the names and selects the last one.
    void AsetaPaivakirjat(const QStringList& nimet);

    QLabel* lblPaivakirjat;
    QListWidget* listPaivakirjat;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void listPaivakirjat_DblClick();

private:
    void valitse(long vaihe, const QString& rutiini);
};
