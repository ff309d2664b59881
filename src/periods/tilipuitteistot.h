#pragma once
// The viewer of model charts and frames, as the period windows use it: the
// caller presets the chart source and the frame, names the two exit buttons
// (or hides the second), and reads both back after the viewer closes. The
// chart layer's viewer window sets the function at start-up; until then the
// buttons that open it are disabled.
#include <QString>
#include <functional>

struct Tilipuitteistokatselu {
    QString tilikartta;       // lblTilikartta: a period database or a chart file
    QString runko;            // lblRunko: a frame file
    QString otaKayttoonTeksti;// caption of cmdPoistuOtaKayttoon ("" keeps it)
    QString eiKayttoonTeksti; // caption of cmdPoistuEiKayttoon ("" keeps it)
    bool eiKayttoonNakyvissa = true;
};

using Tilipuitteistojenkatselija = std::function<void(Tilipuitteistokatselu&)>;
void AsetaTilipuitteistojenKatselija(Tilipuitteistojenkatselija k);
bool OnTilipuitteistojenKatselija();
// Shows the viewer modally at 100, 100 and returns with both captions as the
// user left them; false when no viewer is set.
bool KatseleTilipuitteistoja(Tilipuitteistokatselu& k);
