#pragma once
// "Lisää tili" (a whole account, modeless, opened by the journal window)
// and "Muuta tilin tietoja" (name, VAT code, breakdown mode (tase-erittely) and
// explanation flag of one account; the number is read only). Both pick VAT
// codes from the shared menu, check the code, and write through the session,
// whose announcement the account panels follow.
#include "platform/forms/lomake.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class Kirjanpitoistunto;

// The five breakdown (tase-erittely) options and the explanation flag both windows share.
struct TaseErittelyValinnat {
    QRadioButton *optY, *optEi, *opt2, *optT, *optS;
    QCheckBox* chkSelitepakko;
    QString Tila() const;                 // "S", "T", "2", "Y" or ""
    void AsetaTila(const QString& tila);  // upper-cased; anything else is optEi
};

class formLisaaTili : public Lomake, public TaseErittelyValinnat {
    Q_OBJECT
public:
    explicit formLisaaTili(QWidget* parent = nullptr);
    QLineEdit *textTilinumero, *textALVkoodi, *textTilinnimi;
    QPushButton *cmdPoimiALVkoodi, *cmndOK, *cmndPeruuta;
    QMenu* menuALVkoodit;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

class formVaihdaTilinNimi : public Lomake, public TaseErittelyValinnat {
    Q_OBJECT
public:
    explicit formVaihdaTilinNimi(QWidget* parent = nullptr);
    QLabel* lablTilinumero;
    QLineEdit *textTilinNimi, *textALVtunnus;
    QPushButton *cmdPoimiALVkoodi, *cmndOK, *cmndPeruuta;
    QMenu* menuALVkoodit;
public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
