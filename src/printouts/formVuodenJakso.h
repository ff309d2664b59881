#pragma once
// "Päiväkirja koko tilikaudelta": the first and the last journal of a run
// and where its journal goes (web page, TAB file or paper). OK and Peruuta
// hide the window; it stays loaded for its reader.
#include "platform/forms/lomake.h"
#include "printouts/jaksopvk.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class Tietokanta;

class formVuodenJakso : public Lomake {
    Q_OBJECT
public:
    explicit formVuodenJakso(QWidget* parent = nullptr);

    QComboBox* listKuut;    // the full journal names, not shown
    QComboBox* listKuusta;
    QComboBox* listKuuhun;
    QRadioButton* opthtml;
    QRadioButton* optLevyTab;
    QRadioButton* optPaperi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    // Fills the month lists from the period's journals, first and last chosen (step 632).
    void AlustaKuustaKuuhun(Tietokanta& db);
    // The range as chosen.
    VuodenJakso Jakso() const;
};

// The menu item "Päi&väkirja valituilta kuukausilta...": the window afresh,
// then paper, the TAB file or the web page (opened in the browser).
void VuodenPaivakirjaPaperille();
