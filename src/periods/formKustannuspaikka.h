#pragma once
// "Kustannuspaikkaerittely": which part of the cost-centre field names the
// cost centre when the open period is split.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class formKustannuspaikka : public Lomake {
    Q_OBJECT
public:
    explicit formKustannuspaikka(QWidget* parent = nullptr);
    QLineEdit* textMerkista;
    QLineEdit* textMerkkia;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// "" when the start (1 .. koko) and the length (1 ..) are whole numbers in
// plain form, else the message.
QString ErittelynSyoteVirhe(const QString& merkista, const QString& merkkia, int koko);
