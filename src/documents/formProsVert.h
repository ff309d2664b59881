#pragma once
// "Prosenttivertailu": the four column headings of each part, the page
// title and the frame choice of the percentage comparison.
#include "platform/forms/lomake.h"

#include <array>

class QLineEdit;
class QPushButton;

// "prosvert.oma" in the company folder.
QString ProsVertTiedosto();

class formProsVert : public Lomake {
    Q_OBJECT
public:
    explicit formProsVert(QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> textTslOtsikko;
    std::array<QLineEdit*, 4> textTaseOtsikko;
    QLineEdit* txtSivunOtsikko;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
};

// The menu item: the print job with the printer choice first, the window
// only when that succeeds; a cancelled window abandons the job.
void ProsVertValikosta();
