#pragma once
// The small settings windows of the statement printouts: the source of the
// comparison column headings, the statement font-size step, the sizes of the
// other printouts, page numbers, the currency line and the page numbers of
// the other printouts' footers.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Otsikot tilinpäätöstulosteisiin" ("tpotsiko.oma").
class formTpSaraOtsikot : public Lomake {
    Q_OBJECT
public:
    explicit formTpSaraOtsikot(QWidget* parent = nullptr);
    QRadioButton* optTilikaudenNimesta;
    QRadioButton* optViimeksiKaytetyt;
    QCheckBox* chkHuomautaJosPvmEiTunnistu;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// "Tuloslaskelman ja taseen kirjasinkoko" ("fonttsl.oma").
class formTsltaseFontti : public Lomake {
    Q_OBJECT
public:
    explicit formTsltaseFontti(QWidget* parent = nullptr);
    QListWidget* listMuutos;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// "Kirjasinkoon määrityksiä" ("fontmuu.oma").
class frmFonttiMuita : public Lomake {
    Q_OBJECT
public:
    explicit frmFonttiMuita(QWidget* parent = nullptr);
    QLineEdit* txtSivunumero;
    QLineEdit* txtToslajiOtsPvkssa;
    QLineEdit* txtPaakirjanTiliotsikot;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};

// "Tuloslaskelman ja taseen tulostus": page numbers ("sivunume.oma",
// "sivualku.oma").
class formSivunumerot : public Lomake {
    Q_OBJECT
public:
    explicit formSivunumerot(QWidget* parent = nullptr);
    QRadioButton* optEi;
    QRadioButton* optKylla;
    QLineEdit* textEkanSivunNumero;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// "Rahayksikkö paperitulosteisiin" ("rahaots.oma").
class formRahaots : public Lomake {
    Q_OBJECT
public:
    explicit formRahaots(QWidget* parent = nullptr);
    QRadioButton* optEi;
    QRadioButton* optKylla;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// "Sivunumeron tulostuminen" ("sivukaik.oma").
class frmMaaritaSivunumero : public Lomake {
    Q_OBJECT
public:
    explicit frmMaaritaSivunumero(QWidget* parent = nullptr);
    QCheckBox* chkEiSivunumeroa;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;
public slots:
    void cmdOK_Click();
};
