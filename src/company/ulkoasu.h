#pragma once
// The look of grids and text boxes, kept program-wide in one-line files of
// the data root: "backcolo.oma" (back colour as a whole number in the stored
// blue-green-red order 0x00BBGGRR; a non-number reads as 0), "fontname.oma",
// "fontsize.oma", "fontbold.oma" and "fontital.oma" (bold or italic only for
// exactly "True").
#include <QColor>
#include <QString>

class QWidget;

struct Ulkoasu {
    QColor tausta = Qt::white;
    QColor teksti = Qt::black;
    int jakajaTyyli = 2;  // 4 for the grey 12632256, else 2
    QString fontti = QStringLiteral("MS Sans Serif");
    double koko = 8;
    bool lihava = false;
    bool kursiivi = false;
    qint64 taustaArvo = 16777215;  // as stored
};

Ulkoasu LueUlkoasu();
// A stored colour number and a QColor.
QColor VariLuvusta(qint64 arvo);
qint64 LukuVarista(const QColor& vari);

// Applies the look to every grid, or every text box, of the window.
void AsetaRuudukkojenUlkoasu(QWidget* ikkuna);
void AsetaTekstikenttienUlkoasu(QWidget* ikkuna);
