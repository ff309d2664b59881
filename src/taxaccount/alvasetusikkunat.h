#pragma once
// The VAT option dialogs of the journal window's "&ALV" menu. Each keeps one
// option of the open company in the company folder; "&OK" stores and closes,
// "&Peruuta" closes without storing. Neither touches gPeruttu. A store that
// fails is shown and the dialog stays open.
#include "platform/forms/lomake.h"

// The common ground of the dialogs: Esc and the close box close without
// storing and leave gPeruttu alone.
class AlvAsetusLomake : public Lomake {
    Q_OBJECT
public:
    using Lomake::Lomake;
public slots:
    void reject() override;
};

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formNetto : public AlvAsetusLomake {
    Q_OBJECT
public:
    explicit formNetto(QWidget* parent = nullptr);
    QRadioButton* optNettoPaalla;
    QRadioButton* optNettoPoissa;
    QRadioButton* optEnsi;
    QRadioButton* optTilinnimi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

class formBruttoSelite : public AlvAsetusLomake {
    Q_OBJECT
public:
    explicit formBruttoSelite(QWidget* parent = nullptr);
    QCheckBox* chkOsittaisAlv;
    QLineEdit* txtOsittaisAlv;
    QRadioButton* optSelite1;
    QRadioButton* optSelite2;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

class frmALVtositelaji : public AlvAsetusLomake {
    Q_OBJECT
public:
    explicit frmALVtositelaji(QWidget* parent = nullptr);
    QLineEdit* txtTositelaji;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};

class formALVvelvollinen : public AlvAsetusLomake {
    Q_OBJECT
public:
    explicit formALVvelvollinen(QWidget* parent = nullptr);
    QRadioButton* optKylla;
    QRadioButton* optEi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

class formALVedtilik : public AlvAsetusLomake {
    Q_OBJECT
public:
    explicit formALVedtilik(QWidget* parent = nullptr);
    QCheckBox* chckNegMukaan;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};
