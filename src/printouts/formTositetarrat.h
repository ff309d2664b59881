#pragma once
// "Tositetarrat": the voucher range, the type and the label sheet of the
// voucher labels. Hidden, not unloaded, after OK and cancel, so it keeps its values.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formTositetarrat : public Lomake {
    Q_OBJECT
public:
    explicit formTositetarrat(QWidget* parent = nullptr);

    QLineEdit* textTositteesta = nullptr;
    QLineEdit* textTositteeseen = nullptr;
    QLineEdit* textTositelaji = nullptr;
    QLineEdit* textVierekkain = nullptr;
    QLineEdit* textAllekkain = nullptr;
    QLineEdit* textYlaMarg = nullptr;
    QLineEdit* textAlaMarg = nullptr;
    QLineEdit* textVasMarg = nullptr;
    QLineEdit* textOikMarg = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
