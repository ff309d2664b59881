#pragma once
// "Yhdistä päiväkirja": which journal of the chosen period is merged, where
// and with which numbering and currency conversion. Loaded once and then
// only hidden; its values live in "yhdpvkfrm.oma".
#include "platform/forms/lomake.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class formYhdistaPaivakirja : public Lomake {
    Q_OBJECT
public:
    explicit formYhdistaPaivakirja(QWidget* parent = nullptr);

    QListWidget* listPaivakirjat;
    QCheckBox* chkTosnoMuutetaan;
    QLineEdit* txtTosnoAlkaa;
    QGroupBox* Frame1;
    QRadioButton* optLoppuun;
    QRadioButton* optValiin;
    QGroupBox* frameRyMuunto;
    QRadioButton* optSE;
    QRadioButton* optME;
    QRadioButton* optEM;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    // The display name chosen by OK; "" after Peruuta.
    QString valittu;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void listPaivakirjat_DblClick(QListWidgetItem*);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Activate();
};
