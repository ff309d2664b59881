#pragma once
// "Liitä leikepöydältä": where rows from the clipboard go in the open
// journal. gLiitaValiin is -1 for "before the current row", 0 for "at the
// end"; gPeruttu -1 when nothing is pasted.
#include "platform/forms/lomake.h"

class QLabel;
class QPushButton;

extern int gLiitaValiin;

class frmClipiltaMinne : public Lomake {
    Q_OBJECT
public:
    explicit frmClipiltaMinne(QWidget* parent = nullptr);
    QLabel* lblOhje;
    QPushButton *cmdValiin, *cmdLoppuun, *cmdPeruuta;
};
