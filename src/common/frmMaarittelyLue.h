#pragma once
// "Lue määrittely": the saved definition to take into use. OK hides the
// dialog (gPeruttu 0) so the caller reads lstNimi; Peruuta unloads it
// (gPeruttu -1). The flow around it is se_LueMaarittely.
#include "platform/forms/lomake.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmMaarittelyLue : public Lomake {
    Q_OBJECT
public:
    explicit frmMaarittelyLue(QWidget* parent = nullptr);

    QLabel* lblOhje;
    QListWidget* lstNimi;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
