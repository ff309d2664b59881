#pragma once
// The company notes: one free text per company in "muistio.oma" of the
// company folder (the text box txtMuistio in form-state format). frmMuistio
// is a window of its own with buttons; frmMuistioMDIChild a child of the main
// window with the same commands in its menu. Both save when they close.
#include "platform/forms/lomake.h"

class QPlainTextEdit;
class QPushButton;

class MuistiinpanoIkkuna : public Tyoikkuna {
    Q_OBJECT
public:
    explicit MuistiinpanoIkkuna(const QString& nimi, QWidget* parent = nullptr);
    QPlainTextEdit* txtMuistio;
    bool Tallenna();
    void Kopioi();
    // The clipboard's text: in place of the notes, or after them.
    void Liita(bool lisaa);

protected:
    void closeEvent(QCloseEvent* e) override;
};

class frmMuistio : public MuistiinpanoIkkuna {
    Q_OBJECT
public:
    explicit frmMuistio(QWidget* parent = nullptr);
    QPushButton* cmdTallenna;
    QPushButton* cmdKopioi;
    QPushButton* cmdLiita;
    QPushButton* cmdSulje;
};

class frmMuistioMDIChild : public MuistiinpanoIkkuna {
    Q_OBJECT
public:
    explicit frmMuistioMDIChild(QWidget* parent = nullptr);
};
