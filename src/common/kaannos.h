#pragma once
// Translation of screen texts, printout texts and whole windows into the
// chosen language. Until the dictionaries are read these give the Finnish
// text as it stands.
#include <QString>

class QWidget;

// A message or screen text in the screen language.
QString KielelleRuu(const QString& teksti);
// A printout text in the printout language.
QString KielellePap(const QString& teksti);
// Translates the captions of a window's controls in place.
void KielelleFormi(QWidget* ikkuna);
