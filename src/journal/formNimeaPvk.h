#pragma once
// "Vaihda päiväkirjan nimi": the journal to rename and its new name. On
// loading it lists the open period's journals and selects the last one.
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class formNimeaPvk : public Lomake {
    Q_OBJECT
public:
    explicit formNimeaPvk(QWidget* parent = nullptr);

    QLabel* lblPaivakirjat;
    QListWidget* listPaivakirjat;
    QLabel* lblUusiNimi;
    QLineEdit* textUusiNimi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();

protected:
    void focusInEvent(QFocusEvent* e) override;
};
