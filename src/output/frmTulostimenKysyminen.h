#pragma once
// "Tulostimen kysyminen": the program-wide printer choices, kept in
// "kysytulo.oma" of the data root (read by the job start and the printer
// list): whether every paper printout asks the printer, the print system's
// own list, the landscape printer, and the upkeep of the filter file
// "tulostimet.oma". Lines of the file that belong to no control of the
// window (a setting added by hand) are kept when OK rewrites it.
#include "platform/forms/lomake.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmTulostimenKysyminen : public Lomake {
    Q_OBJECT
public:
    explicit frmTulostimenKysyminen(QWidget* parent = nullptr);

    QLabel* lblRajaa = nullptr;
    QCheckBox* chkKysyTulostin = nullptr;
    QCheckBox* chkHaeTulostimetAPIlla = nullptr;
    QCheckBox* chkVaakaKirjoitin = nullptr;
    QComboBox* cboVaakaKirjoitin = nullptr;
    QList<QPushButton*> cmdRajaaTulostimet;
    QLabel* lblPika = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;

public slots:
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdRajaaTulostimet_Click(int indeksi);
};
