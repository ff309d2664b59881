#pragma once
// "Tiliöintitosite": the title, the voucher range and the type of a posting
// voucher. Hidden, not unloaded, after OK and cancel, so it keeps its values.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formTiliointitosite : public Lomake {
    Q_OBJECT
public:
    explicit formTiliointitosite(QWidget* parent = nullptr);

    QLineEdit* textOtsikko = nullptr;
    QLineEdit* textTositteesta = nullptr;
    QLineEdit* textTositteeseen = nullptr;
    QLineEdit* textTositelaji = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
