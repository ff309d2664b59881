#pragma once
// "Käyttöliittymän kielen valinta": the screen language, one of the languages
// the header line of "kieliruu.csv" names (Finnish first). OK saves it as
// "KIELI" in "kieliruu.oma" of the data root and reloads the screen
// dictionary when the language changed; windows loaded afterwards come up in
// the new language. Peruuta writes nothing. Either way the window unloads.
#include "platform/forms/lomake.h"

class QLabel;
class QListWidget;
class QPushButton;

class formKieli : public Lomake {
    Q_OBJECT
public:
    explicit formKieli(QWidget* parent = nullptr);

    QLabel* lblKieli;
    QListWidget* listKieli;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};
