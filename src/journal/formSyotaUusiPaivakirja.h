#pragma once
// "Aloita uusi päiväkirja": the name of a new journal, with the existing
// journals listed for information. OK sets gUusiPvkTaulu to the name as
// typed; Peruuta empties it.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class formSyotaUusiPaivakirja : public Lomake {
    Q_OBJECT
public:
    explicit formSyotaUusiPaivakirja(QWidget* parent = nullptr);
    void AsetaPaivakirjat(const QStringList& nimet);

    QLabel* lblUusi;
    QLineEdit* textUusiPaivakirja;
    QLabel* lblVanhat;
    QListWidget* listPaivakirjat;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void listPaivakirjat_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};
