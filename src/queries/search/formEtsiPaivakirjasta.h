#pragma once
// "Etsi päiväkirjasta": one or two column-and-text conditions for the
// journal searches. Loaded once and then only hidden and shown, so it keeps
// its last choices (the found-rows headers read its first column and text).
// OK hands the conditions to the caller in the search globals.
#include "platform/forms/lomake.h"
#include "queries/search/hakuehto.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

// The conditions of the last OK: the columns, the texts and "AND"/"OR".
extern QString gHakuKentta;
extern QString gHakuKentta2;
extern QString gHakuehto2;
extern QString gHakuLiitos;
// What filled the found-rows window: "etsi", "koko tilikaudesta",
// "kaikista tilikausista" or "tilin tapahtumat".
extern QString gLoytoLahde;

class formEtsiPaivakirjasta : public Lomake {
    Q_OBJECT
public:
    explicit formEtsiPaivakirjasta(QWidget* parent = nullptr);

    QComboBox* listKentta = nullptr;
    QComboBox* listKentta2 = nullptr;
    QLineEdit* textEtsittava = nullptr;
    QLineEdit* textEtsittava2 = nullptr;
    QRadioButton* optAND = nullptr;
    QRadioButton* optOR = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// A text without its blanks.
QString IlmanValeja(const QString& teksti);

// Clears the globals, shows the dialog under the caption and gives the
// conditions, or nothing when it was cancelled or the first text is empty.
std::optional<Hakuehto> KysyHakuehto(const QString& otsikko);
