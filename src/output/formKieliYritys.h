#pragma once
// "Tulosteiden kielen valinta": the printout language of the company, one of
// the languages the header line of "kielipap.csv" names (Finnish first). OK
// writes KIELI into the company's "kielipap.oma" and the window state into
// "kielipap2.oma"; a new language reloads the printout dictionary, the same
// one only takes the two translation options.
#include "platform/forms/lomake.h"

class QCheckBox;
class QListWidget;
class QPushButton;

class formKieliYritys : public Lomake {
    Q_OBJECT
public:
    explicit formKieliYritys(QWidget* parent = nullptr);

    QListWidget* listKieli = nullptr;
    QCheckBox* chkTK = nullptr;
    QCheckBox* chkTR = nullptr;
    QPushButton* cmndOK = nullptr;
    QPushButton* cmndPeruuta = nullptr;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// The menu item of the printout language is offered only when the data root
// holds the printout dictionary.
bool KielipapSanakirjaOlemassa();
