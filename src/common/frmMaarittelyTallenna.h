#pragma once
// "Tallenna määrittely": the name under which a window's values are saved as
// a named definition, typed or chosen among the saved ones. OK hides the
// dialog (gPeruttu 0) so the caller reads lstNimi; Peruuta unloads it
// (gPeruttu -1). The flow around it is se_TallennaMaarittely.
#include "platform/forms/lomake.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmMaarittelyTallenna : public Lomake {
    Q_OBJECT
public:
    explicit frmMaarittelyTallenna(QWidget* parent = nullptr);

    QLabel* lblOhje;
    QComboBox* lstNimi;
    QPushButton* cmdOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
