#pragma once
// "Tamlor Marvikin sijainti": the multi-bank program (an executable file the
// user chose) and the folder where it and this program exchange files,
// kept in "mpsijain.oma" of the user's own folder. Both are the main
// user's (asetukset.h): greyed for a named user, whose OK keeps them.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

class frmTamlorMarvikinSijainti : public Lomake {
    Q_OBJECT
public:
    explicit frmTamlorMarvikinSijainti(QWidget* parent = nullptr);

    QLineEdit *txtPolkuNimi, *txtVaihtokansio;
    QPushButton *cmdSelaa, *cmdSelaaKansio, *cmdOK, *cmdPeruuta;

public slots:
    void cmdOk_Click();
    void cmdPeruuta_Click();
    void cmdSelaa_Click();
    void cmdSelaaKansio_Click();
};

// The window's settings file in the per-user folder ("mpsijain.oma").
QString MarvikinSijaintiTiedosto();
// The saved program path ("" when none), and the exchange folder with a
// closing "/" (by default "tamlormp/" in the data root).
QString MarvikinSijainti();
QString MarvikinVaihtokansio();
